// Pango font map, context and description for one face.
#include "assetc/TextSetter.h"

namespace assetc {

// The context is made from the font map, so fontMap_ must stay declared before context_: members
// are initialised in declaration order.
TextSetter::TextSetter(const std::string& face, int weight, double pixelSize)
    : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_)),
      description_(pango_font_description_from_string(face.c_str()))
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    // Pango keeps its own copy of the options, so they can be destroyed right after.
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // Zero or less keeps the weight that was parsed from the face string.
    if (weight > 0)
        pango_font_description_set_weight(description_, static_cast<PangoWeight>(weight));
    // Absolute size is in device units, so no resolution enters; 24 pixels become 24 * 1024 Pango
    // units.
    pango_font_description_set_absolute_size(description_, pixelSize * PANGO_SCALE);
}

TextSetter::~TextSetter()
{
    pango_font_description_free(description_);
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

std::string TextSetter::requestedFamily() const
{
    const char* family = pango_font_description_get_family(description_);
    return family ? family : "";
}

std::string TextSetter::loadedFamily() const
{
    PangoFont* font = pango_font_map_load_font(fontMap_, context_, description_);
    if (!font)
        return {};
    PangoFontDescription* loaded = pango_font_describe(font);
    // The family string belongs to the description, so it is copied before that is freed.
    const char* family = pango_font_description_get_family(loaded);
    std::string name = family ? family : "";
    pango_font_description_free(loaded);
    g_object_unref(font);
    return name;
}

bool TextSetter::installed() const
{
    return g_ascii_strcasecmp(loadedFamily().c_str(), requestedFamily().c_str()) == 0;
}

Layout TextSetter::layout(const std::string& text) const
{
    // The layout takes over the new reference and releases it through ObjectUnref.
    Layout layout(pango_layout_new(context_));
    pango_layout_set_font_description(layout.get(), description_);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

} // namespace assetc
