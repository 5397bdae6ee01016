// TextStyle: everything that decides how a system-font text looks, as plain data.
//
// The Label keeps one and hands it to the rasteriser (TextRaster.h) together with the
// text; a change of any field means a new texture, so the Label compares old and new
// styles before it throws its texture away.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Geometry.h"

namespace k2d {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// What a text does when it is larger than the label's dimensions: None lets it spill
// out, Shrink lowers the font size until it fits.
enum class TextOverflow { None, Shrink };

// The game's own type, the font of every label that names no other.
inline constexpr const char* kDefaultFontName = "Lato Black";

struct TextOutline {
    Color4B color{0, 0, 0, 255};
    float width = 0.f; // units beyond the glyph edge; 0 draws no outline
    constexpr bool operator==(const TextOutline&) const = default;
};

struct TextShadow {
    Color4B color{0, 0, 0, 0}; // fully transparent draws no shadow
    Vec2 offset{2.f, -2.f};    // y up, as everywhere in the engine
    float blur = 0.f;          // radius in units
    constexpr bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
    // A family with optional style words ("Lato Black", "Arial", "sans").
    std::string fontName = kDefaultFontName;
    float fontSize = 24.f; // em size in units
    Color4B textColor{255, 255, 255, 255};
    TextOutline outline;
    TextShadow shadow;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    // Zero width: one line per paragraph; otherwise lines wrap at words inside the width.
    // Zero height: as tall as the lines are.
    Size dimensions;
    float lineHeight = 0.f;        // distance of baselines; 0 keeps the font's own
    float additionalKerning = 0.f; // extra space after every character, may be negative
    TextOverflow overflow = TextOverflow::None;
    // The text's language as a BCP 47 tag ("ja", "zh-tw", "ar"); empty takes the one the
    // game set for every text (TextRaster::setDefaultLanguage). It picks the glyph forms of
    // Chinese, Japanese and Korean and runs Arabic and Farsi right to left.
    std::string language;

    bool operator==(const TextStyle&) const = default;
};

} // namespace k2d
