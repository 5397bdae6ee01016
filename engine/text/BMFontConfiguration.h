// BMFontConfiguration: one bitmap font as its `.fnt` file (the BMFont text format)
// describes it: line height, base line, the page images and, for every character, its
// rectangle on a page, its offsets and advance, and the kerning pairs.
//
// It sits between the file (read through the engine's file lookup) and LabelBMFont,
// which lays glyphs out with it. Parsed fonts are kept for the whole run: the game has a
// handful and every label of one font shares its configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"

namespace k2d {

struct BMFontGlyph {
    Rect rect;   // on the page image, in pixels, y down from its top-left corner
    Vec2 offset; // from the pen to the rectangle's top-left, y down
    float xAdvance = 0.f;
    int page = 0;
};

class BMFontConfiguration {
public:
    // The configuration of a `.fnt` file, parsed on first use; null (after one log line)
    // when the file is missing or malformed.
    static const BMFontConfiguration* get(const std::string& fntPath);

    // Parses the text of a `.fnt` file; page files are taken relative to fntPath's folder.
    // A malformed text gives nullopt and one log line.
    static std::optional<BMFontConfiguration> parse(std::string_view text, std::string_view fntPath);

    [[nodiscard]] const BMFontGlyph* glyph(char32_t code) const;
    [[nodiscard]] float kerning(char32_t first, char32_t second) const;
    [[nodiscard]] float lineHeight() const { return lineHeight_; }
    [[nodiscard]] float base() const { return base_; }
    [[nodiscard]] const std::vector<std::string>& pages() const { return pages_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    float lineHeight_ = 0.f;
    float base_ = 0.f;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BMFontGlyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_; // first << 32 | second
};

} // namespace k2d
