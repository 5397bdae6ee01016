// The desktop back end of TextRaster: Pango shapes and lays out the text (bidi, Arabic
// joining, line breaking, per-character font fallback) and Cairo paints it.
//
// Fallback is fontconfig's: before the first layout we add aliases so that the game's
// fonts fall back to Noto for scripts they lack, and so that "Arial", which Arabic and
// Farsi texts ask for, is a font that covers them.
#include "text/TextRaster.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/Log.h"

namespace k2d {

namespace {

constexpr const char* kTag = "text";

// Noto Sans for Latin, Greek and Cyrillic, Noto Sans Arabic for Arabic and Farsi,
// Noto Sans CJK for Chinese, Japanese and Korean, after the family that was asked for.
constexpr const char* kFontAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Arial</family>
    <prefer><family>Noto Sans</family><family>Noto Sans Arabic</family><family>Noto Sans CJK SC</family></prefer>
  </alias>
  <alias binding="same">
    <family>Lato</family>
    <accept><family>Noto Sans</family><family>Noto Sans Arabic</family><family>Noto Sans CJK SC</family></accept>
  </alias>
</fontconfig>
)";

// Larger images are refused rather than handed to GL, which would not take them.
constexpr int kMaxImageSide = 4096;

constexpr std::array<float, 3> kVAlignShare{0.f, 0.5f, 1.f}; // by TextVAlign
constexpr std::array<PangoAlignment, 3> kPangoAlign{PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER,
                                                    PANGO_ALIGN_RIGHT}; // by TextHAlign

void installFontAliases()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        logWarn(kTag, "fontconfig did not load; text uses the system's defaults");
        return;
    }
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontAliases), FcTrue))
        logWarn(kTag, "font aliases were refused; fallback is the system's");
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration keeps its own reference
}

// One font map and one context for the whole process; labels only live on the GL thread.
class PangoShared {
public:
    static PangoContext* context()
    {
        static PangoShared shared;
        return shared.context_;
    }

private:
    PangoShared()
    {
        installFontAliases();
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        // Unhinted outlines and free glyph positions, so that a layout measured once paints
        // the same at any pixel scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
    }
    ~PangoShared()
    {
        g_object_unref(context_);
        g_object_unref(fontMap_);
    }

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
void unrefObject(PangoLayout* p)
{
    g_object_unref(p);
}
using LayoutPtr = std::unique_ptr<PangoLayout, Deleter<PangoLayout, unrefObject>>;
using FontDescPtr =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

struct Box {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f; // y down, as Cairo draws
    [[nodiscard]] float right() const { return x + w; }
    [[nodiscard]] float bottom() const { return y + h; }
    [[nodiscard]] Box grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    [[nodiscard]] Box moved(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
    [[nodiscard]] Box united(const Box& o) const
    {
        const float l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

Box toBox(const PangoRectangle& r)
{
    return {static_cast<float>(r.x) / PANGO_SCALE, static_cast<float>(r.y) / PANGO_SCALE,
            static_cast<float>(r.width) / PANGO_SCALE, static_cast<float>(r.height) / PANGO_SCALE};
}

// Pango takes valid UTF-8 only, and a NUL ends a C string anyway.
std::string cleanUtf8(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// A laid-out text and where it sits in its box.
struct Laid {
    LayoutPtr layout;
    TextMetrics metrics;
    Box box; // the metrics box, at (0, 0)
    Box ink; // everything that gets paint, outline and shadow included, in box space
    float originX = 0.f, originY = 0.f; // where the layout's top-left goes in box space
};

FontDescPtr fontFor(const TextStyle& style)
{
    FontDescPtr desc(pango_font_description_from_string(style.fontName.empty() ? kDefaultFontName
                                                                               : style.fontName.c_str()));
    pango_font_description_set_absolute_size(desc.get(), std::max(style.fontSize, 1.f) * PANGO_SCALE);
    return desc;
}

void applyLineHeight(PangoLayout* layout, const PangoFontDescription* desc, float lineHeight)
{
    if (lineHeight <= 0.f)
        return;
    PangoFontMetrics* fm = pango_context_get_metrics(pango_layout_get_context(layout), desc, nullptr);
    const int natural = pango_font_metrics_get_height(fm);
    pango_font_metrics_unref(fm);
    if (natural > 0)
        pango_layout_set_line_spacing(layout, lineHeight * PANGO_SCALE / static_cast<float>(natural));
}

int countMissingGlyphs(PangoLayout* layout)
{
    int missing = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue; // the end of a line
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i)
            if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                ++missing;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return missing;
}

Laid layOut(std::string_view text, const TextStyle& style)
{
    Laid laid;
    laid.layout.reset(pango_layout_new(PangoShared::context()));
    PangoLayout* layout = laid.layout.get();
    const std::string clean = cleanUtf8(text);
    pango_layout_set_text(layout, clean.c_str(), static_cast<int>(clean.size()));

    const FontDescPtr desc = fontFor(style);
    pango_layout_set_font_description(layout, desc.get());
    applyLineHeight(layout, desc.get(), style.lineHeight);
    if (style.additionalKerning != 0.f) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(style.additionalKerning * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }

    const float edge = std::max(style.outline.width, 0.f);
    const Size dims = style.dimensions;
    const float lineWidth = std::max(dims.width - 2 * edge, 1.f);
    if (dims.width > 0.f) {
        pango_layout_set_width(layout, static_cast<int>(lineWidth * PANGO_SCALE));
        // A shrinking label must see a word that is too long; any other breaks it.
        pango_layout_set_wrap(layout, style.overflow == TextOverflow::Shrink ? PANGO_WRAP_WORD
                                                                             : PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, kPangoAlign[static_cast<int>(style.hAlign)]);

    PangoRectangle inkRect, logicalRect;
    pango_layout_get_extents(layout, &inkRect, &logicalRect);
    const Box logical = toBox(logicalRect);

    TextMetrics& m = laid.metrics;
    m.fontSize = style.fontSize;
    m.lineCount = pango_layout_get_line_count(layout);
    m.missingGlyphs = countMissingGlyphs(layout);
    m.rightToLeft = pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
    constexpr float kSlack = 0.01f;
    m.overflowed = (dims.width > 0.f && logical.w > lineWidth + kSlack) ||
                   (dims.height > 0.f && logical.h > dims.height - 2 * edge + kSlack);
    m.size = {dims.width > 0.f ? dims.width : logical.w + 2 * edge,
              dims.height > 0.f ? dims.height : logical.h + 2 * edge};
    laid.box = {0.f, 0.f, m.size.width, m.size.height};

    // With a width Pango aligns the lines inside it; without, the lines start at the edge.
    laid.originX = dims.width > 0.f ? edge : edge - logical.x;
    const float spare = dims.height > 0.f ? m.size.height - 2 * edge - logical.h : 0.f;
    laid.originY = edge - logical.y + spare * kVAlignShare[static_cast<int>(style.vAlign)];

    Box ink = laid.box;
    if (inkRect.width > 0 && inkRect.height > 0) {
        const Box glyphs = toBox(inkRect).moved(laid.originX, laid.originY).grown(edge);
        ink = ink.united(glyphs);
        if (style.shadow.color.a > 0)
            ink = ink.united(
                glyphs.moved(style.shadow.offset.x, -style.shadow.offset.y).grown(style.shadow.blur));
    }
    laid.ink = ink;
    return laid;
}

void setSource(cairo_t* cr, Color4B c)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// The outline is a stroke of twice its width around the glyph outlines, under the fill.
void paintText(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style, bool silhouette)
{
    const Color4B opaque{style.shadow.color.r, style.shadow.color.g, style.shadow.color.b, 255};
    if (style.outline.width > 0.f) {
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_width(cr, 2.0 * style.outline.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setSource(cr, silhouette ? opaque : style.outline.color);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x, y);
    setSource(cr, silhouette ? opaque : style.textColor);
    pango_cairo_show_layout(cr, layout);
}

// Three box passes each way come close to a Gaussian of the same radius.
void blur(cairo_surface_t* surface, int radius)
{
    if (radius <= 0)
        return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<uint32_t> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](int count, int length, int step, int lineStep) {
        for (int l = 0; l < count; ++l) {
            uint32_t* start = px + static_cast<ptrdiff_t>(l) * lineStep;
            for (int i = 0; i < length; ++i)
                line[static_cast<size_t>(i)] = start[static_cast<ptrdiff_t>(i) * step];
            for (int shift = 0; shift < 32; shift += 8) {
                int sum = 0;
                auto at = [&](int i) {
                    return i < 0 || i >= length
                               ? 0
                               : static_cast<int>(line[static_cast<size_t>(i)] >> shift & 255);
                };
                for (int i = -radius; i <= radius; ++i)
                    sum += at(i);
                for (int i = 0; i < length; ++i) {
                    uint32_t& out = start[static_cast<ptrdiff_t>(i) * step];
                    out = (out & ~(255u << shift)) | (static_cast<uint32_t>(sum / (2 * radius + 1)) << shift);
                    sum += at(i + radius + 1) - at(i - radius);
                }
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(h, w, 1, stride);
        pass(w, h, stride, 1);
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

TextMetrics TextRaster::measureAt(std::string_view text, const TextStyle& style)
{
    return layOut(text, style).metrics;
}

TextImage TextRaster::renderAt(std::string_view text, const TextStyle& style, float pixelScale)
{
    Laid laid = layOut(text, style);
    TextImage image;
    image.metrics = laid.metrics;
    image.pixelScale = pixelScale;
    if (text.empty() || text.front() == '\0')
        return image;

    // The image covers the ink, in whole pixels.
    const float s = pixelScale;
    const float left = std::floor(laid.ink.x * s), top = std::floor(laid.ink.y * s);
    const int width = static_cast<int>(std::ceil(laid.ink.right() * s) - left);
    const int height = static_cast<int>(std::ceil(laid.ink.bottom() * s) - top);
    if (width <= 0 || height <= 0)
        return image;
    if (width > kMaxImageSide || height > kMaxImageSide) {
        logWarn(kTag, "text of %d x %d pixels is too large to draw", width, height);
        return image;
    }

    const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const CairoPtr cr(cairo_create(surface.get()));
    auto toUnits = [&](cairo_t* c) {
        cairo_translate(c, -left, -top);
        cairo_scale(c, s, s);
    };

    if (style.shadow.color.a > 0) {
        const SurfacePtr shade(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        {
            const CairoPtr sc(cairo_create(shade.get()));
            toUnits(sc.get());
            paintText(sc.get(), laid.layout.get(), laid.originX, laid.originY, style, true);
        }
        blur(shade.get(), static_cast<int>(std::lround(style.shadow.blur * s)));
        cairo_set_source_surface(cr.get(), shade.get(), style.shadow.offset.x * s,
                                 -style.shadow.offset.y * s);
        cairo_paint_with_alpha(cr.get(), style.shadow.color.a / 255.0);
    }
    toUnits(cr.get());
    paintText(cr.get(), laid.layout.get(), laid.originX, laid.originY, style, false);
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied 0xAARRGGBB words; GL wants R, G, B, A bytes.
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    uint8_t* out = image.pixels.data();
    for (int row = 0; row < height; ++row) {
        const auto* words = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        for (int col = 0; col < width; ++col) {
            const uint32_t v = words[col];
            *out++ = static_cast<uint8_t>(v >> 16);
            *out++ = static_cast<uint8_t>(v >> 8);
            *out++ = static_cast<uint8_t>(v);
            *out++ = static_cast<uint8_t>(v >> 24);
        }
    }
    image.boxOrigin = {-left, static_cast<float>(height) - (laid.box.h * s - top)};
    return image;
}

} // namespace k2d
