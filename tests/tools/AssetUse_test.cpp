// Every packaged asset is used: the check walks build/package/assets (the assets target
// makes it) and fails on a file, or a frame inside a sheet, that nothing names. Names
// come from the game's code and from the packaged files that name others (layouts, data,
// particles, fonts, sheets). A format pattern such as "img/cells/v1/jewel_%d.png" names
// every file it matches. A new way of naming an asset is one more row in kForms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = KORVANE_SOURCE_DIR;
const fs::path kPackageDir = fs::path(KORVANE_BINARY_DIR) / "package" / "assets";

// The endings a name of an asset has.
constexpr const char* kAssetEnding = R"(\.(png|jpg|plist|csb|mp3|fnt|json|bin|txt|xml))";

// Where names are written and how one is picked out. `root` is under the sources when
// `inSources`, else under the package; `files` matches the file names read; group 1 of
// `name` is the name.
struct ReferenceForm {
    bool inSources;
    const char* root;
    const char* files;
    const char* name;
};

constexpr ReferenceForm kForms[] = {
    // The game's string literals, printf patterns included.
    {true, "Classes", R"(.*\.(cpp|h))", R"re("([^"\\]*)")re"},
    {true, "engine", R"(.*\.(cpp|h))", R"re("([^"\\]*)")re"},
    // Layouts and data files: any JSON string (sheets, frames, fonts, sounds, levels).
    {false, "", R"(.*\.(csb|json))", R"re("([^"\\]*)")re"},
    // Sheets name their texture, particles theirs.
    {false, "", R"(.*\.plist)", R"(<string>([^<]*)</string>)"},
    // Fonts name their pages.
    {false, "", R"(.*\.fnt)", R"re(file="([^"]*)")re"},
};

// Names the game puts together from a word written in another file: the word is group 1
// of `word` in `file`, and `format` ("%s" for the word) makes the name.
struct ComposedForm {
    bool inSources;
    const char* file;
    const char* word;
    const char* format;
};

constexpr ComposedForm kComposedForms[] = {
    // Each language's string table is named after its entry in the language list.
    {false, "db/language_support.json", R"re("type":\s*"([^"]+)")re", "db/language/%s.xml"},
    // The classic piece table is a remote value; the host's default names it.
    {true, "host/src/com/korvane/game/host-defaults.properties", R"(remote\.Types_cfg=(\S+))", "db/%s.json"},
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name as a pattern over package paths: printf conversions match what they print.
std::regex namePattern(const std::string& name)
{
    static const std::regex conversion(R"(%0?[0-9]*d|%s)");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    auto last = name.cbegin();
    for (std::sregex_iterator it(name.begin(), name.end(), conversion), end; it != end; ++it) {
        std::string plain(last, name.cbegin() + it->position());
        pattern += std::regex_replace(plain, special, R"(\$&)");
        pattern += it->str() == "%s" ? "[^/]*" : "[0-9]+";
        last = name.cbegin() + it->position() + it->length();
    }
    pattern += std::regex_replace(std::string(last, name.cend()), special, R"(\$&)");
    return std::regex(pattern);
}

struct Names {
    std::set<std::string> plain;
    std::vector<std::regex> patterns;

    void add(const std::string& name)
    {
        if (name.find('%') == std::string::npos)
            plain.insert(name);
        else
            patterns.push_back(namePattern(name));
    }

    // A path is named by a name of it whole or of a tail of it after a '/'.
    bool names(const std::string& path) const
    {
        for (size_t start = 0; start != std::string::npos;) {
            std::string tail = path.substr(start);
            if (plain.count(tail))
                return true;
            for (const auto& pattern : patterns)
                if (std::regex_match(tail, pattern))
                    return true;
            size_t slash = path.find('/', start);
            start = slash == std::string::npos ? slash : slash + 1;
        }
        return false;
    }
};

Names collectNames()
{
    static const std::regex assetName(std::string(".*") + kAssetEnding);
    std::set<std::string> found;
    for (const auto& form : kForms) {
        fs::path root = (form.inSources ? kSourceDir : kPackageDir) / form.root;
        std::regex files(form.files), name(form.name);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), files))
                continue;
            std::string text = readFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
                std::string value = (*it)[1].str();
                if (std::regex_match(value, assetName))
                    found.insert(value);
            }
        }
    }
    for (const auto& form : kComposedForms) {
        fs::path file = (form.inSources ? kSourceDir : kPackageDir) / form.file;
        std::string text = readFile(file);
        std::regex word(form.word);
        const std::string format = form.format;
        const size_t at = format.find("%s");
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
            found.insert(format.substr(0, at) + (*it)[1].str() + format.substr(at + 2));
    }
    Names names;
    for (const auto& value : found)
        names.add(value);
    return names;
}

// The frames of a sheet, or nothing for a plist that is no sheet (a particle).
std::vector<std::string> sheetFrames(const fs::path& plist)
{
    std::string text = readFile(plist);
    std::vector<std::string> frames;
    if (text.find("<key>frames</key>") == std::string::npos)
        return frames;
    static const std::regex frame(R"(<key>([^<]*\.png)</key>)");
    for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it)
        frames.push_back((*it)[1].str());
    return frames;
}

std::vector<std::string> unusedAssets()
{
    Names names = collectNames();
    std::vector<std::string> unused;
    for (const auto& entry : fs::recursive_directory_iterator(kPackageDir)) {
        if (!entry.is_regular_file())
            continue;
        std::string rel = entry.path().lexically_relative(kPackageDir).generic_string();
        std::vector<std::string> frames;
        if (entry.path().extension() == ".plist")
            frames = sheetFrames(entry.path());
        std::vector<std::string> unusedFrames;
        for (const auto& frame : frames)
            if (!names.names(frame))
                unusedFrames.push_back(rel + ": " + frame);
        // A sheet is used when it or one of its frames is named.
        bool used = names.names(rel) || unusedFrames.size() < frames.size();
        if (!used)
            unused.push_back(rel);
        else
            unused.insert(unused.end(), unusedFrames.begin(), unusedFrames.end());
    }
    std::sort(unused.begin(), unused.end());
    return unused;
}

TEST(AssetUse, NamePatternsMatchWhatTheyPrint)
{
    struct Case {
        const char* name;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"img/cells/v1/jewel_%d.png", "img/cells/v1/jewel_12.png", true},
        {"img/cells/v1/jewel_%d.png", "img/cells/v1/jewel_1_di.png", false},
        {"img/shop/shop_bg%02d.png", "img/shop/shop_bg03.png", true},
        {"lan_event%d_title_%s.png", "lan_event2_title_english.png", true},
        {"lan_event%d_title_%s.png", "lan_event2_title_x/y.png", false},
        {"audio/click.mp3", "audio/clickx.mp3", false},
        {"a.b.png", "aXb.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_match(c.path, namePattern(c.name)), c.matches) << c.name << " " << c.path;

    Names names;
    names.add("textures/bg/board.png");
    EXPECT_TRUE(names.names("textures/bg/board.png"));
    EXPECT_FALSE(names.names("textures/bg/oboard.png"));
    names.add("title.png");
    names.add("img/shop/shop_item%02d.png");
    EXPECT_TRUE(names.names("textures/shop/img/shop/shop_item07.png"));
    EXPECT_TRUE(names.names("atlas/title.png")); // a font page beside its font
}

TEST(AssetUse, EveryPackagedAssetIsNamed)
{
    ASSERT_TRUE(fs::is_directory(kPackageDir))
        << "no package at " << kPackageDir << " (the assets target builds it)";
    std::vector<std::string> unused = unusedAssets();
    std::string list;
    for (const auto& file : unused)
        list += "\n  " + file;
    EXPECT_TRUE(unused.empty()) << unused.size() << " packaged assets nothing names:" << list;
}

} // namespace
