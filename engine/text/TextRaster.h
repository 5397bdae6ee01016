// TextRaster: lays out, shapes and paints a system-font text into a premultiplied RGBA
// image. It sits between the Label (which turns the image into a texture) and the
// platform's text engine; the desktop back end is TextRasterPango.cpp, and a phone port
// replaces that file and nothing else.
//
// Sizes are in units, the design's; the image has `pixelScale` pixels a unit, so that text
// is painted at the size it takes on the screen rather than scaled there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "text/TextStyle.h"

namespace k2d {

struct TextMetrics {
    // The box that holds the text and its outline: the dimensions when they are set,
    // otherwise the lines' extent. A Label takes it as its content size.
    Size size;
    // The lines' own extent, outline included, also when the box is fixed: wider or taller
    // than `size` means the text spills out of its box.
    Size textSize;
    // The painted glyphs' extent, outline included: a tall line of a script whose font has
    // a large line gap may pass the box while its ink stays inside.
    Size inkSize;
    float fontSize = 0.f; // the size used, lower than the style's after a shrink
    int lineCount = 0;
    // Characters that no installed font could show (drawn as the unknown-glyph box).
    int missingGlyphs = 0;
    // The first paragraph runs right to left (Arabic, Farsi); its alignment is mirrored.
    bool rightToLeft = false;
    // The lines, before a shrink, did not fit the dimensions.
    bool overflowed = false;
};

struct TextImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    float pixelScale = 1.f;
    std::vector<uint8_t> pixels; // RGBA, premultiplied, top row first
    // Where the metrics box lies in the image, in pixels from its bottom-left corner
    // (y up). Shadows and ink that overhangs the box make the image larger than it.
    Vec2 boxOrigin;
    TextMetrics metrics;

    [[nodiscard]] bool empty() const { return pixels.empty(); }
};

class TextRaster {
public:
    // The box of the text as render() would paint it, without painting.
    static TextMetrics measure(std::string_view text, const TextStyle& style);
    // Paints the text; an empty text gives an empty image with the metrics set.
    static TextImage render(std::string_view text, const TextStyle& style, float pixelScale = 1.f);
    // Whether the text on one line, outline included, is no wider than width. Ignores the
    // style's dimensions and overflow: it answers for the text at its own font size.
    static bool fitsWidth(std::string_view text, const TextStyle& style, float width);

    // The language of every text whose style names none, as a BCP 47 tag; empty leaves
    // the choice of glyph forms to the system. Set it before the first text is laid out:
    // labels made earlier keep their painting.
    static void setDefaultLanguage(std::string tag);
    [[nodiscard]] static const std::string& defaultLanguage();
    // The style's language, or the default one.
    [[nodiscard]] static const std::string& languageOf(const TextStyle& style);

private:
    // The back end: lay out at exactly this font size, shrinking nothing.
    static TextMetrics measureAt(std::string_view text, const TextStyle& style);
    static TextImage renderAt(std::string_view text, const TextStyle& style, float pixelScale);
    // The style with the font size that makes the text fit its dimensions.
    static TextStyle fitted(std::string_view text, const TextStyle& style);
};

} // namespace k2d
