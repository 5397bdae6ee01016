// The part of TextRaster that any back end shares: fitting a text to its box by size.
#include "text/TextRaster.h"

#include <algorithm>
#include <string>
#include <utility>

namespace k2d {

namespace {

// Below this a shrunk text is unreadable anyway; it stops the search.
constexpr float kMinShrinkFontSize = 4.f;
// The search ends when the bracket is narrower than this.
constexpr float kShrinkPrecision = 0.25f;
// Beyond these a scale is a mistake, not a screen.
constexpr float kMinPixelScale = 0.125f;
constexpr float kMaxPixelScale = 8.f;

std::string& defaultTag()
{
    static std::string tag;
    return tag;
}

TextStyle atSize(const TextStyle& style, float fontSize)
{
    TextStyle scaled = style;
    scaled.lineHeight = style.lineHeight * fontSize / style.fontSize;
    scaled.fontSize = fontSize;
    return scaled;
}

} // namespace

TextStyle TextRaster::fitted(std::string_view text, const TextStyle& style)
{
    if (style.overflow != TextOverflow::Shrink || style.fontSize <= kMinShrinkFontSize ||
        !measureAt(text, style).overflowed)
        return style;
    // Bisect between a size that fits (or the floor) and one that does not.
    float fits = kMinShrinkFontSize;
    float overflows = style.fontSize;
    while (overflows - fits > kShrinkPrecision) {
        const float mid = (fits + overflows) * 0.5f;
        if (measureAt(text, atSize(style, mid)).overflowed)
            overflows = mid;
        else
            fits = mid;
    }
    return atSize(style, fits);
}

TextMetrics TextRaster::measure(std::string_view text, const TextStyle& style)
{
    const TextStyle used = fitted(text, style);
    TextMetrics metrics = measureAt(text, used);
    metrics.overflowed = metrics.overflowed || used.fontSize != style.fontSize;
    return metrics;
}

TextImage TextRaster::render(std::string_view text, const TextStyle& style, float pixelScale)
{
    const TextStyle used = fitted(text, style);
    TextImage image = renderAt(text, used, std::clamp(pixelScale, kMinPixelScale, kMaxPixelScale));
    image.metrics.overflowed = image.metrics.overflowed || used.fontSize != style.fontSize;
    return image;
}

bool TextRaster::fitsWidth(std::string_view text, const TextStyle& style, float width)
{
    TextStyle oneLine = style;
    oneLine.dimensions = Size::ZERO;
    oneLine.overflow = TextOverflow::None;
    return measureAt(text, oneLine).size.width <= width;
}

void TextRaster::setDefaultLanguage(std::string tag)
{
    defaultTag() = std::move(tag);
}

const std::string& TextRaster::defaultLanguage()
{
    return defaultTag();
}

const std::string& TextRaster::languageOf(const TextStyle& style)
{
    return style.language.empty() ? defaultTag() : style.language;
}

} // namespace k2d
