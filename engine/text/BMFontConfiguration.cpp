/*
 * Turns the text of a bitmap font description into page paths, glyph records and kerning amounts,
 * and keeps each parsed font for the life of the process. A lookup by path goes to the cache
 * first; on a miss the file is read, cut into lines, and each line into a tag with fields that the
 * parser picks by name. Checks on a single line run as it is read, while those that need the whole
 * file wait until the end. A failed check logs the reason and discards the font, so callers never
 * see a half-filled one.
 */
#include "text/BMFontConfiguration.h"

#include <charconv>
#include <map>
#include <utility>

#include "core/Log.h"
#include "render/AssetFile.h"

namespace k2d {

namespace {

constexpr const char* kTag = "text";
// The last Unicode code point; ids are held to it before they are narrowed to char32_t.
constexpr long kMaxCodePoint = 0x10FFFF;

// One line of the file: a tag and its key=value fields; values may be quoted.
struct FntLine {
    std::string_view tag;
    // Views into the parsed text, valid only while that text lives; whatever the font keeps is
    // copied out.
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    // When a key is repeated on a line, the first one wins.
    [[nodiscard]] std::optional<std::string_view> text(std::string_view key) const
    {
        for (const auto& [k, v] : fields)
            if (k == key)
                return v;
        return std::nullopt;
    }
    // Absent or not a whole integer: nullopt.
    [[nodiscard]] std::optional<long> number(std::string_view key) const
    {
        const auto value = text(key);
        if (!value || value->empty())
            return std::nullopt;
        long n = 0;
        const char* end = value->data() + value->size();
        const auto [ptr, ec] = std::from_chars(value->data(), end, n);
        // The whole value must be consumed: "12" passes, while "12px", "1.5" and a number too
        // large for long do not.
        if (ec != std::errc() || ptr != end)
            return std::nullopt;
        return n;
    }
};

bool isBlank(char c)
{
    // Counting '\r' as blank lets files with Windows line ends parse; otherwise the last number on
    // a line would read as "12\r" and be refused.
    return c == ' ' || c == '\t' || c == '\r';
}

// For example, `page id=0 file="a b.png"` gives the tag "page" and the fields id → 0 and file → a
// b.png. Quotes are dropped, and a backslash has no special meaning inside them.
FntLine splitLine(std::string_view line)
{
    FntLine out;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i]))
            ++i;
    };
    auto word = [&](auto stop) {
        const size_t start = i;
        while (i < line.size() && !stop(line[i]))
            ++i;
        return line.substr(start, i - start);
    };
    skipBlanks();
    out.tag = word([](char c) { return isBlank(c); });
    // Each turn consumes at least one character, a key or a '=', so the loop ends on malformed
    // input too. A key without '=' gets an empty value.
    for (skipBlanks(); i < line.size(); skipBlanks()) {
        const std::string_view key = word([](char c) { return isBlank(c) || c == '='; });
        std::string_view value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                ++i;
                value = word([](char c) { return c == '"'; });
                // With no closing quote this steps one past the end of the line, which the `i <
                // line.size()` tests tolerate.
                ++i; // the closing quote, when there is one
            } else {
                value = word([](char c) { return isBlank(c); });
            }
        }
        out.fields.emplace_back(key, value);
    }
    return out;
}

std::string folderOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    // The slash is kept so that a page's file name can be appended directly: "fonts/a.fnt" gives
    // "fonts/".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

uint64_t pairKey(char32_t first, char32_t second)
{
    // Widened before the shift, since a 32-bit value cannot be shifted by 32. The pair (65, 86)
    // becomes 65 * 2^32 + 86, distinct from (86, 65).
    return static_cast<uint64_t>(first) << 32 | second;
}

} // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, std::string_view fntPath)
{
    BMFontConfiguration font;
    font.path_ = std::string(fntPath);
    const std::string folder = folderOf(fntPath);
    std::map<long, std::string> pageFiles;
    std::optional<long> pageCount;
    bool haveCommon = false;
    int lineNumber = 0;

    auto fail = [&](const char* why) -> std::optional<BMFontConfiguration> {
        logError(kTag, "bitmap font %.*s is malformed (line %d): %s", static_cast<int>(fntPath.size()),
                 fntPath.data(), lineNumber, why);
        return std::nullopt;
    };

    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const FntLine line = splitLine(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;

        // Lines with other tags, and empty lines, fall through every branch and are ignored.
        if (line.tag == "common") {
            const auto lineHeight = line.number("lineHeight");
            const auto base = line.number("base");
            if (!lineHeight || *lineHeight <= 0 || !base)
                return fail("common needs a positive lineHeight and a base");
            font.lineHeight_ = static_cast<float>(*lineHeight);
            font.base_ = static_cast<float>(*base);
            // Optional: without a readable count, the comparison after the loop is skipped.
            pageCount = line.number("pages");
            haveCommon = true;
        } else if (line.tag == "page") {
            const auto id = line.number("id");
            const auto file = line.text("file");
            if (!id || *id < 0 || !file || file->empty())
                return fail("page needs an id and a file");
            pageFiles[*id] = folder + std::string(*file);
        } else if (line.tag == "char") {
            const auto id = line.number("id"), x = line.number("x"), y = line.number("y");
            const auto w = line.number("width"), h = line.number("height"), adv = line.number("xadvance");
            if (!id || !x || !y || !w || !h || !adv)
                return fail("char needs id, x, y, width, height and xadvance as numbers");
            if (*id < 0 || *id > kMaxCodePoint || *x < 0 || *y < 0 || *w < 0 || *h < 0)
                return fail("char has a negative or impossible value");
            BMFontGlyph glyph;
            glyph.rect = Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w),
                              static_cast<float>(*h));
            // Offsets may be negative, and default to 0 when absent or not an integer.
            glyph.offset = {static_cast<float>(line.number("xoffset").value_or(0)),
                            static_cast<float>(line.number("yoffset").value_or(0))};
            glyph.xAdvance = static_cast<float>(*adv);
            // Checked against the pages only after the loop, so char lines may come before page
            // lines.
            glyph.page = static_cast<int>(line.number("page").value_or(0));
            font.glyphs_[static_cast<char32_t>(*id)] = glyph;
        } else if (line.tag == "kerning") {
            const auto first = line.number("first"), second = line.number("second");
            const auto amount = line.number("amount");
            if (!first || !second || !amount || *first < 0 || *first > kMaxCodePoint || *second < 0 ||
                *second > kMaxCodePoint)
                return fail("kerning needs first, second and amount as numbers");
            font.kernings_[pairKey(static_cast<char32_t>(*first), static_cast<char32_t>(*second))] =
                static_cast<float>(*amount);
        }
    }

    lineNumber = 0; // what follows is about the whole file
    if (!haveCommon)
        return fail("no common line");
    if (pageFiles.empty())
        return fail("no page");
    if (pageCount && static_cast<long>(pageFiles.size()) != *pageCount)
        return fail("the page lines do not match the page count");
    // The map yields ids in ascending order, so each must equal the number of pages stored so far:
    // with ids 0 and 2, the second meets a size of 1 and fails.
    for (auto& [id, file] : pageFiles) {
        if (id != static_cast<long>(font.pages_.size()))
            return fail("page ids are not 0, 1, 2 ...");
        font.pages_.push_back(std::move(file));
    }
    if (font.glyphs_.empty())
        return fail("no char");
    for (const auto& [code, glyph] : font.glyphs_)
        if (glyph.page < 0 || glyph.page >= static_cast<int>(font.pages_.size()))
            return fail("a char lies on a page that does not exist");
    return font;
}

const BMFontConfiguration* BMFontConfiguration::get(const std::string& fntPath)
{
    // Labels live on the GL thread, so the cache needs no lock.
    static std::unordered_map<std::string, BMFontConfiguration> cache;
    if (const auto it = cache.find(fntPath); it != cache.end())
        return &it->second;
    std::vector<uint8_t> bytes;
    if (!readAssetFile(fntPath, bytes)) {
        logError(kTag, "bitmap font %s is missing", fntPath.c_str());
        return nullptr;
    }
    std::optional<BMFontConfiguration> font =
        parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fntPath);
    if (!font)
        return nullptr;
    // Entries are never erased and an unordered_map does not move its elements when it grows, so
    // returned pointers stay valid. Failures are not cached: the next request reads the file
    // again.
    return &cache.emplace(fntPath, std::move(*font)).first->second;
}

const BMFontGlyph* BMFontConfiguration::glyph(char32_t code) const
{
    const auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair matters; a pair that is not listed needs no adjustment and gives 0.
float BMFontConfiguration::kerning(char32_t first, char32_t second) const
{
    const auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0.f : it->second;
}

} // namespace k2d
