/*
 * Turns a UTF-8 string into textured quads for a label whose font is supplied by a subclass. A
 * setter that changes a value runs relayout(), which decodes the text, breaks it into lines,
 * places the glyphs, sets the content size and rebuilds the quads grouped by font page. Measuring
 * and placing share one pen walk, so wrapping decides with the same widths that are drawn. draw()
 * only turns the stored runs into commands, and updateColor() rewrites tints without touching the
 * layout.
 */
#include "text/GlyphLabel.h"

#include <algorithm>
#include <array>

#include "render/Renderer.h"

namespace k2d {

namespace {

// Share of a line's spare width that goes to its left. With 40 units spare, the line starts at 0,
// 20 or 40. The enum value is used directly as the index, so the order here must follow the
// enum's.
constexpr std::array<float, 3> kAlignShare{0.f, 0.5f, 1.f}; // by TextHAlign
constexpr char32_t kReplacement = 0xFFFD;

// Bytes that do not form a character become U+FFFD, which fonts here do not carry.
std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes promised by the lead byte's high bits; -1 marks a byte that
        // cannot start a character.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // A sequence cut off by the end of the text is replaced too, which keeps the reads below
        // in bounds. Only one byte is skipped, so decoding picks up again at the very next byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. For C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is U+00E9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += code;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace

void GlyphLabel::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void GlyphLabel::setAdditionalKerning(float kerning)
{
    if (kerning == kerning_)
        return;
    kerning_ = kerning;
    relayout();
}

void GlyphLabel::setAlignment(TextHAlign alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    relayout();
}

void GlyphLabel::setWidth(float width)
{
    if (width == width_)
        return;
    width_ = width;
    relayout();
}

// Advances a pen over the line and returns where it stops. breakLines() passes null to measure
// only, while relayout() passes a vector to collect the placements. A code without a glyph adds no
// advance and does not become the previous character, so its neighbours are kerned as if adjacent.
float GlyphLabel::layLine(std::u32string_view line, std::vector<Placed>* out) const
{
    float pen = 0.f;
    std::optional<char32_t> previous;
    for (const char32_t code : line) {
        const std::optional<BMFontGlyph> glyph = glyphFor(code);
        if (!glyph)
            continue;
        // Spacing goes between glyphs, not after the last one: two advances of 10 with an extra
        // kerning of 2 give 22, not 24.
        if (previous)
            pen += kerningFor(*previous, code) + kerning_;
        if (out)
            out->push_back({*glyph, {pen + glyph->offset.x, glyph->offset.y}});
        pen += glyph->xAdvance;
        previous = code;
    }
    return pen;
}

// Splits at newlines first, then wraps each paragraph at spaces if a width is set. At least one
// line results, so an empty text still takes one line height.
std::vector<std::u32string> GlyphLabel::breakLines(const std::u32string& text) const
{
    std::vector<std::u32string> lines;
    // The <= lets a start equal to the size through once, which yields the empty line of an empty
    // text or after a trailing newline.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        const std::u32string_view paragraph(text.data() + start, end - start);
        start = end + 1;
        if (width_ <= 0.f) {
            lines.emplace_back(paragraph);
            continue;
        }
        // Greedy: a word goes on the line while the line stays within the width; a word
        // wider than the width gets a line of its own.
        std::u32string line;
        for (size_t w = 0; w <= paragraph.size();) {
            size_t space = paragraph.find(U' ', w);
            if (space == std::u32string_view::npos)
                space = paragraph.size();
            const std::u32string_view word = paragraph.substr(w, space - w);
            w = space + 1;
            std::u32string candidate =
                line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
            // The whole candidate is measured again, because kerning around the space counts as
            // well. With a width of 50, "ab" at 30 and "ab cd" at 65, "ab" is closed and "cd"
            // starts the next line. The space at the break is dropped.
            if (line.empty() || layLine(candidate, nullptr) <= width_) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = word;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Rebuilds everything derived from the text, font and settings. Lines are measured before any quad
// is made, since alignment needs the final label width, which without a wrap width is that of the
// widest line.
void GlyphLabel::relayout()
{
    const std::vector<std::u32string> lines = breakLines(decodeUtf8(text_));
    std::vector<std::vector<Placed>> placed(lines.size());
    std::vector<float> widths;
    float widest = 0.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        widths.push_back(layLine(lines[i], &placed[i]));
        widest = std::max(widest, widths.back());
    }
    const float lineHeight = fontLineHeight();
    const Size size(width_ > 0.f ? width_ : widest, lineHeight * static_cast<float>(lines.size()));
    setContentSize(size);

    // Quads in page order, so that each page is one command.
    std::vector<std::pair<int, V2F_C4B_T2F_Quad>> byPage;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float left = (size.width - widths[i]) * kAlignShare[static_cast<size_t>(alignment_)];
        const float top = size.height - lineHeight * static_cast<float>(i);
        for (const Placed& p : placed[i]) {
            const Rect& r = p.glyph.rect;
            if (r.size.width <= 0.f || r.size.height <= 0.f)
                continue; // a space
            const float x0 = left + p.topLeft.x, y1 = top - p.topLeft.y;
            const float x1 = x0 + r.size.width, y0 = y1 - r.size.height;
            V2F_C4B_T2F_Quad quad{};
            quad.bl.vertices = {x0, y0};
            quad.br.vertices = {x1, y0};
            quad.tl.vertices = {x0, y1};
            quad.tr.vertices = {x1, y1};
            // Without a texture the coordinates stay zero, but the quad is kept, so getQuads()
            // still reports the geometry.
            if (const Texture2D* texture = pageTexture(p.glyph.page)) {
                const auto tw = static_cast<float>(texture->getPixelsWide());
                const auto th = static_cast<float>(texture->getPixelsHigh());
                const float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
                const float v0 = r.getMinY() / th, v1 = r.getMaxY() / th; // v grows downwards
                quad.bl.texCoords = {u0, v1};
                quad.br.texCoords = {u1, v1};
                quad.tl.texCoords = {u0, v0};
                quad.tr.texCoords = {u1, v0};
            }
            byPage.emplace_back(p.glyph.page, quad);
        }
    }
    // Stable, so glyphs on the same page keep their reading order and overlapping ones are painted
    // in that order.
    std::stable_sort(byPage.begin(), byPage.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    quads_.clear();
    runs_.clear();
    for (const auto& [page, quad] : byPage) {
        // A run stores an index into quads_ rather than a pointer, because quads_ may still
        // reallocate while it grows here.
        if (runs_.empty() || runs_.back().page != page)
            runs_.push_back({page, pageTexture(page), quads_.size(), 0});
        quads_.push_back(quad);
        ++runs_.back().count;
    }
    // The new quads were zero-initialised and carry no tint until this call.
    updateColor();
}

void GlyphLabel::updateColor()
{
    const Color4B tint = quadColor();
    for (V2F_C4B_T2F_Quad& q : quads_)
        setQuadColor(q, tint);
}

void GlyphLabel::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    // Sized before the loop, so the command addresses handed to the renderer do not move while
    // later ones are filled.
    commands_.resize(runs_.size());
    for (size_t i = 0; i < runs_.size(); ++i) {
        const PageRun& run = runs_[i];
        if (!run.texture)
            continue;
        commands_[i].init(run.texture, program_.get(), blend_, quads_.data() + run.first, run.count,
                          transform);
        renderer.addCommand(&commands_[i]);
    }
}

} // namespace k2d
