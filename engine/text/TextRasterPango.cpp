// The desktop back end of TextRaster: Pango shapes and lays out the text (bidi, Arabic
// joining, line breaking, per-character font fallback) and Cairo paints it.
//
// Fallback is fontconfig's: before the first layout we add aliases so that the game's
// fonts fall back to Noto for scripts they lack, and so that "Arial", which Arabic and
// Farsi texts ask for, is a font that covers them. The text's language goes to Pango as
// an attribute and puts its own face first among the fallbacks, so that a Japanese text
// gets Japanese glyph forms of the characters it shares with Chinese; a text of a
// right-to-left language that holds such letters is laid out as a right-to-left paragraph,
// its alignment mirrored, whatever letter it starts with.
#include "text/TextRaster.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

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
// The sizes a text is laid out at. FreeType refuses a face of some tens of thousands of
// pixels, and Cairo leaks the font it could not make; no glyph larger than the largest
// image can be drawn anyway, so a larger size (a malformed layout's, say) takes this one.
constexpr float kMinFontSize = 1.f;
constexpr float kMaxFontSize = static_cast<float>(kMaxImageSide);
// Pango holds a line's width as an int of 1/1024 units; a wider box (a malformed layout's)
// wraps as this one does, which is far wider than any line that can be drawn.
constexpr float kMaxLineWidth = 1 << 20;

constexpr std::array<float, 3> kVAlignShare{0.f, 0.5f, 1.f}; // by TextVAlign
constexpr std::array<PangoAlignment, 3> kPangoAlign{PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER,
                                                    PANGO_ALIGN_RIGHT}; // by TextHAlign
// The same for a right-to-left paragraph: its start is on the right.
constexpr std::array<PangoAlignment, 3> kPangoAlignRtl{PANGO_ALIGN_RIGHT, PANGO_ALIGN_CENTER,
                                                       PANGO_ALIGN_LEFT};

// The face that a language's characters fall back to first, by the tag's language part and
// region ("zh-tw"); an entry without a region serves every region the table does not name.
struct LanguageFace {
    std::string_view tag;
    const char* family;
};
constexpr std::array<LanguageFace, 9> kLanguageFaces{{
    {"zh-tw", "Noto Sans CJK TC"},
    {"zh-hk", "Noto Sans CJK HK"},
    {"zh-mo", "Noto Sans CJK HK"},
    {"zh", "Noto Sans CJK SC"},
    {"ja", "Noto Sans CJK JP"},
    {"ko", "Noto Sans CJK KR"},
    {"ar", "Noto Sans Arabic"},
    {"fa", "Noto Sans Arabic"},
    {"ur", "Noto Sans Arabic"},
}};

constexpr float kMostNaturalLineHeight = 1.5f;

constexpr std::array<std::string_view, 4> kRightToLeftLanguages{"ar", "fa", "he", "ur"};

// Korean wraps between words, as its readers expect, not between any two syllables.
constexpr std::string_view kWordWrappedLanguage = "ko";

// Forbids line breaks inside each run of non-space characters, so that lines break only at
// spaces (and at line feeds).
void keepWordsWhole(const std::string& text, PangoAttrList* attrs)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \n", at);
        if (start == std::string::npos)
            break;
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
        whole->start_index = static_cast<guint>(start);
        whole->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attrs, whole);
        at = end;
    }
}

// "zh_TW" and "ZH-tw" alike become "zh-tw".
std::string normalTag(std::string_view tag)
{
    std::string out(tag);
    for (char& c : out)
        c = c == '_' ? '-' : static_cast<char>(g_ascii_tolower(c));
    return out;
}

std::string_view languagePart(std::string_view tag)
{
    return tag.substr(0, tag.find('-'));
}

const char* faceFor(const std::string& tag)
{
    for (const LanguageFace& face : kLanguageFaces)
        if (tag == face.tag || tag.starts_with(std::string(face.tag) + "-") ||
            (face.tag.find('-') == std::string_view::npos && languagePart(tag) == face.tag))
            return face.family;
    return nullptr;
}

bool hasRightToLeftLetters(const std::string& text)
{
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const GUnicodeScript script = g_unichar_get_script(g_utf8_get_char(p));
        if (script == G_UNICODE_SCRIPT_ARABIC || script == G_UNICODE_SCRIPT_HEBREW ||
            script == G_UNICODE_SCRIPT_SYRIAC || script == G_UNICODE_SCRIPT_THAANA)
            return true;
    }
    return false;
}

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
// A right-to-left paragraph comes from a context of that base direction.
class PangoShared {
public:
    static PangoContext* context(bool rightToLeft)
    {
        static PangoShared shared;
        return rightToLeft ? shared.rtl_ : shared.ltr_;
    }

private:
    PangoShared()
    {
        installFontAliases();
        fontMap_ = pango_cairo_font_map_new();
        ltr_ = makeContext(PANGO_DIRECTION_LTR);
        rtl_ = makeContext(PANGO_DIRECTION_RTL);
    }
    ~PangoShared()
    {
        g_object_unref(rtl_);
        g_object_unref(ltr_);
        g_object_unref(fontMap_);
    }

    PangoContext* makeContext(PangoDirection direction)
    {
        PangoContext* context = pango_font_map_create_context(fontMap_);
        pango_context_set_base_dir(context, direction);
        // Unhinted outlines and free glyph positions, so that a layout measured once paints
        // the same at any pixel scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        return context;
    }

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* ltr_ = nullptr;
    PangoContext* rtl_ = nullptr;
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

// The style's size within the sizes the fonts take; one that is no number at all is the least.
float fontSizeOf(const TextStyle& style)
{
    return style.fontSize >= kMinFontSize ? std::min(style.fontSize, kMaxFontSize) : kMinFontSize;
}

FontDescPtr fontFor(const TextStyle& style, const std::string& tag)
{
    FontDescPtr desc(pango_font_description_from_string(style.fontName.empty() ? kDefaultFontName
                                                                               : style.fontName.c_str()));
    pango_font_description_set_absolute_size(desc.get(), fontSizeOf(style) * PANGO_SCALE);
    const char* family = pango_font_description_get_family(desc.get());
    if (const char* face = faceFor(tag); face && family) {
        const std::string families = std::string(family) + "," + face;
        pango_font_description_set_family(desc.get(), families.c_str());
    }
    return desc;
}

// The distance from the first line's baseline to the second's.
float firstBaselineGap(PangoLayout* layout)
{
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    const int first = pango_layout_iter_get_baseline(iter);
    const int second = pango_layout_iter_next_line(iter) ? pango_layout_iter_get_baseline(iter) : first;
    pango_layout_iter_free(iter);
    return static_cast<float>(second - first) / PANGO_SCALE;
}

// Baselines `lineHeight` apart; with none set, as far apart as the font has them, but no
// more than kMostNaturalLineHeight times the size: the Arabic face's line gap would space
// its lines over twice the size apart, while its marks fit well inside that bound. Pango
// scales a line's font height by the spacing factor, so the factor that gives the wanted
// distance is found from the distance that a factor of one gives.
void spaceLines(PangoLayout* layout, float fontSize, float lineHeight)
{
    if (pango_layout_get_line_count(layout) < 2)
        return;
    const float natural = firstBaselineGap(layout);
    const float wanted = lineHeight > 0.f ? lineHeight : std::min(natural, kMostNaturalLineHeight * fontSize);
    if (natural <= 0.f || std::abs(wanted - natural) < 0.01f)
        return;
    pango_layout_set_line_spacing(layout, 1.f);
    const float perUnit = firstBaselineGap(layout);
    pango_layout_set_line_spacing(layout, perUnit > 0.f ? wanted / perUnit : 0.f);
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
    const std::string clean = cleanUtf8(text);
    const std::string tag = normalTag(TextRaster::languageOf(style));
    const bool rightToLeft = std::find(kRightToLeftLanguages.begin(), kRightToLeftLanguages.end(),
                                       languagePart(tag)) != kRightToLeftLanguages.end() &&
                             hasRightToLeftLetters(clean);
    laid.layout.reset(pango_layout_new(PangoShared::context(rightToLeft)));
    PangoLayout* layout = laid.layout.get();
    if (rightToLeft)
        pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_text(layout, clean.c_str(), static_cast<int>(clean.size()));

    const FontDescPtr desc = fontFor(style, tag);
    pango_layout_set_font_description(layout, desc.get());
    PangoAttrList* attrs = pango_attr_list_new();
    if (!tag.empty())
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    if (style.additionalKerning != 0.f)
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(style.additionalKerning * PANGO_SCALE)));
    if (languagePart(tag) == kWordWrappedLanguage)
        keepWordsWhole(clean, attrs);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    const float edge = std::max(style.outline.width, 0.f);
    const Size dims = style.dimensions;
    const float lineWidth = std::max(dims.width - 2 * edge, 1.f);
    if (dims.width > 0.f) {
        pango_layout_set_width(layout, static_cast<int>(std::min(lineWidth, kMaxLineWidth) * PANGO_SCALE));
        // A shrinking label must see a word that is too long; any other breaks it.
        pango_layout_set_wrap(layout, style.overflow == TextOverflow::Shrink ? PANGO_WRAP_WORD
                                                                             : PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout,
                               (rightToLeft ? kPangoAlignRtl : kPangoAlign)[static_cast<int>(style.hAlign)]);

    spaceLines(layout, style.fontSize, style.lineHeight);

    PangoRectangle inkRect, logicalRect;
    pango_layout_get_extents(layout, &inkRect, &logicalRect);
    const Box logical = toBox(logicalRect);

    TextMetrics& m = laid.metrics;
    m.fontSize = style.fontSize;
    m.lineCount = pango_layout_get_line_count(layout);
    m.missingGlyphs = countMissingGlyphs(layout);
    m.rightToLeft = rightToLeft || pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
    constexpr float kSlack = 0.01f;
    m.overflowed = (dims.width > 0.f && logical.w > lineWidth + kSlack) ||
                   (dims.height > 0.f && logical.h > dims.height - 2 * edge + kSlack);
    m.size = {dims.width > 0.f ? dims.width : logical.w + 2 * edge,
              dims.height > 0.f ? dims.height : logical.h + 2 * edge};
    m.textSize = {logical.w + 2 * edge, logical.h + 2 * edge};
    laid.box = {0.f, 0.f, m.size.width, m.size.height};

    // With a width Pango aligns the lines inside it; without, the lines start at the edge.
    laid.originX = dims.width > 0.f ? edge : edge - logical.x;
    const float spare = dims.height > 0.f ? m.size.height - 2 * edge - logical.h : 0.f;
    laid.originY = edge - logical.y + spare * kVAlignShare[static_cast<int>(style.vAlign)];

    Box ink = laid.box;
    if (inkRect.width > 0 && inkRect.height > 0) {
        const Box glyphs = toBox(inkRect).moved(laid.originX, laid.originY).grown(edge);
        m.inkSize = {glyphs.w, glyphs.h};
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
    // Compared before they become ints: a box of a malformed layout may be past any int.
    const float spanX = std::ceil(laid.ink.right() * s) - left;
    const float spanY = std::ceil(laid.ink.bottom() * s) - top;
    if (spanX <= 0.f || spanY <= 0.f)
        return image;
    if (!(spanX <= kMaxImageSide && spanY <= kMaxImageSide)) {
        logWarn(kTag, "text of %.0f x %.0f pixels is too large to draw", spanX, spanY);
        return image;
    }
    const int width = static_cast<int>(spanX);
    const int height = static_cast<int>(spanY);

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
