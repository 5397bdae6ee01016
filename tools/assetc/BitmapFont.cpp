// Pango layouts per character, painted with Cairo: shadow, edge, then the fill on top.
#include "assetc/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <pango/pangocairo.h>

#include "assetc/TextSetter.h"

namespace assetc {

namespace {

// Turns the recipe's characters into ascending code points without repeats, so a character listed
// twice is drawn once. The text must be valid UTF-8, because the GLib calls that walk it do not
// check.
std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::vector<uint32_t> codepoints;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
        codepoints.push_back(g_utf8_get_char(p));
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return codepoints;
}

std::string encodeUtf8(uint32_t codepoint)
{
    // A code point takes at most six bytes here, so the zeros left in the buffer end the string.
    char bytes[8] = {};
    g_unichar_to_utf8(codepoint, bytes);
    return bytes;
}

// What the glyph of a character shows: itself, or the text the recipe draws in its place.
std::string shapeOf(const FontRecipe& recipe, uint32_t codepoint)
{
    const std::string character = encodeUtf8(codepoint);
    const auto found = recipe.drawAs.find(character);
    return found == recipe.drawAs.end() ? character : found->second;
}

void setSource(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// One character as painted, before packing trims it. The origins remember where the pen stood, so
// render() can work out the offsets once the transparent margin is gone.
struct DrawnGlyph {
    Image image;
    int originX = 0; // the pen's place in the image
    int originY = 0; // the line top's place in the image
    // How far the pen moves on, with the recipe's tracking already added.
    int advance = 0;
    // Set for characters without ink, such as a space: they keep their advance but get no image
    // and no place on the page.
    bool blank = false;
};

// Paints one laid-out character in three passes on a surface just large enough for its ink,
// outline and shadow, then copies the pixels into an Image. `baseline` is the distance from the
// line top shared by the whole font.
DrawnGlyph drawGlyph(const FontRecipe& recipe, PangoLayout* layout, int baseline)
{
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    DrawnGlyph glyph;
    glyph.advance = logical.width + recipe.tracking;
    if (ink.width <= 0 || ink.height <= 0) {
        glyph.blank = true;
        return glyph;
    }
    // Leaves room on all sides for the outline and the farther shadow shift, plus 2 spare pixels.
    // An outline of 2.5 and shadow shifts of 0 and 4 give 3 + 4 + 2 = 9.
    const int margin =
        static_cast<int>(std::ceil(recipe.outline)) +
        static_cast<int>(std::ceil(std::max(std::abs(recipe.shadowX), std::abs(recipe.shadowY)))) + 2;
    const int width = ink.width + 2 * margin;
    const int height = ink.height + 2 * margin;
    // Moves the pen so that the ink starts exactly at the margin, even if it reaches left of the
    // pen: with ink.x = -1 and margin 9 the pen stands at 10, and the ink starts at 9.
    glyph.originX = margin - ink.x;
    glyph.originY = margin - ink.y;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke is centred on the path, so half of its width falls inside the letter, where the
    // fill covers it. Doubling the width leaves the full outline visible outside.
    cairo_set_line_width(cr, 2 * recipe.outline);
    // Pango adds its outlines at the current point, so the move sets the line's top left corner;
    // starting a new path drops what an earlier pass left.
    auto tracePath = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, glyph.originX + dx, glyph.originY + dy);
        pango_cairo_layout_path(cr, layout);
    };
    if (recipe.shadowColor.a > 0) {
        tracePath(recipe.shadowX, recipe.shadowY);
        setSource(cr, recipe.shadowColor);
        // The preserving stroke keeps the path for the fill that follows; a plain stroke would
        // clear it and leave a hollow shadow.
        if (recipe.outline > 0)
            cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    tracePath(0, 0);
    if (recipe.outline > 0) {
        setSource(cr, recipe.outlineColor);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs over the cap height, top to baseline, the same for every glyph.
    const double top = glyph.originY + baseline - recipe.size * 0.72;
    const double bottom = glyph.originY + baseline;
    // Beyond its two ends a Cairo gradient continues with the end colours, so accents above the
    // cap height take the top colour and descenders the bottom one.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgba& a = recipe.fillTop;
    const Rgba& b = recipe.fillBottom;
    cairo_pattern_add_color_stop_rgba(fill, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(surface);

    glyph.image = Image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the stride comes from Cairo and is not worked out as width times 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint8_t* out = glyph.image.at(x, y);
            // ARGB32 is a native 32-bit value with alpha in the top byte, so shifting gives the
            // right channel on either byte order. The colours are already multiplied by alpha and
            // stay that way.
            out[0] = static_cast<uint8_t>(row[x] >> 16);
            out[1] = static_cast<uint8_t>(row[x] >> 8);
            out[2] = static_cast<uint8_t>(row[x]);
            out[3] = static_cast<uint8_t>(row[x] >> 24);
        }
    }
    // Has to come after the copy, because `data` points into memory the surface owns.
    cairo_surface_destroy(surface);
    return glyph;
}

// Names a character's frame on the sheet; "A" becomes U+000041. render() uses the name again to
// find where the frame was placed, so both uses must go through this function.
std::string glyphName(uint32_t codepoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%06X", codepoint);
    return name;
}

} // namespace

// Draws each character, packs the visible ones on one page, turns their places into glyph entries
// and then measures kerning. A missing family, a character the font lacks, a recipe without
// visible characters or a failed packing ends it with an error naming `file`.
Result<BitmapFont> BitmapFont::render(const FontRecipe& recipe, const std::string& file)
{
    TextSetter setter(recipe.family, recipe.weight, recipe.size);
    // Pango quietly substitutes another font for an unknown family, so this is checked before
    // anything is drawn.
    if (!setter.installed())
        return BuildError{file, "font family '" + recipe.family + "' is not installed (Pango offers '" +
                                    setter.loadedFamily() + "')"};

    BitmapFont font;
    font.face_ = recipe.family;
    font.size_ = static_cast<int>(std::lround(recipe.size));
    font.outline_ = static_cast<int>(std::lround(recipe.outline));
    {
        // One sample text sets the line height and baseline for the whole font. Pango gives the
        // baseline in its own finer units, hence the division by PANGO_SCALE.
        Layout line = setter.layout("Hg");
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(line.get(), &ink, &logical);
        font.lineHeight_ = logical.height;
        font.base_ = pango_layout_get_baseline(line.get()) / PANGO_SCALE;
    }

    const std::vector<uint32_t> codepoints = decodeUtf8(recipe.chars);
    std::map<uint32_t, DrawnGlyph> drawn;
    std::vector<SheetFrame> frames;
    for (uint32_t c : codepoints) {
        Layout layout = setter.layout(shapeOf(recipe, c));
        // Pango would draw a placeholder box for a character it cannot show; counting those turns
        // it into an error.
        if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0)
            return BuildError{file,
                              "font '" + recipe.family + "' has no glyph for '" + shapeOf(recipe, c) + "'"};
        DrawnGlyph glyph = drawGlyph(recipe, layout.get(), font.base_);
        // The image is copied into the frame because the glyph itself is moved into `drawn` next
        // and still needed for its origin and advance.
        if (!glyph.blank)
            frames.push_back({glyphName(c), glyph.image});
        drawn.emplace(c, std::move(glyph));
    }
    if (frames.empty())
        return BuildError{file, "draws no visible character"};
    auto sheet = SpriteSheet::pack(std::move(frames), file);
    if (!sheet)
        return sheet.error();
    // Looks frames up by name, so the result does not rely on the order the packer returns. The
    // pointers refer into `sheet`, which must outlive this map.
    std::map<std::string, const PlacedFrame*> placed;
    for (const PlacedFrame& frame : sheet->frames())
        placed[frame.name] = &frame;

    for (const auto& [c, glyph] : drawn) {
        FontGlyph out{c, {}, 0, 0, glyph.advance};
        if (!glyph.blank) {
            const PlacedFrame& frame = *placed.at(glyphName(c));
            out.rect = frame.rect;
            // Offset from the pen to the trimmed art. With a pen at column 1 and art starting at
            // column 2 the offset is 1; an outline that reaches left of the pen makes it negative.
            out.xOffset = frame.sourceRect.x - glyph.originX;
            out.yOffset = frame.sourceRect.y - glyph.originY;
        }
        // Blank characters are added too, with an empty rect, so that text still advances over
        // them.
        font.glyphs_.push_back(out);
    }
    font.page_ = sheet->page();

    // Kerning: how much a pair set together differs from its two advances.
    for (uint32_t first : codepoints) {
        // Order matters, as "AV" and "VA" may differ, so each ordered pair is laid out, including
        // a character with itself. The work grows with the square of the character count: 100
        // visible characters mean 10000 layouts.
        for (uint32_t second : codepoints) {
            if (drawn.at(first).blank || drawn.at(second).blank)
                continue;
            Layout pair = setter.layout(shapeOf(recipe, first) + shapeOf(recipe, second));
            PangoRectangle ink, logical;
            pango_layout_get_pixel_extents(pair.get(), &ink, &logical);
            // The pair is measured without tracking, so the tracking inside both advances is taken
            // out first. Widths 20 and 18 with tracking 2 are stored as 22 and 20; 42 - 4 = 38,
            // and a pair measuring 36 gives a kerning of -2.
            const int alone = drawn.at(first).advance + drawn.at(second).advance - 2 * recipe.tracking;
            if (logical.width != alone)
                font.kernings_.push_back({first, second, logical.width - alone});
        }
    }
    return font;
}

// Writes the font as BMFont text: info, common and page lines, then the glyphs and the kerning
// pairs, each list preceded by its count. `pageFile` is put in as given, so the caller decides
// whether it is a bare name.
std::string BitmapFont::describe(const std::string& pageFile) const
{
    std::string out;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
        face_.c_str(), size_, SpriteSheet::kGap, SpriteSheet::kGap, outline_);
    out += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                  "greenChnl=0 blueChnl=0\n",
                  lineHeight_, base_, page_.width(), page_.height());
    out += line;
    out += "page id=0 file=\"" + pageFile + "\"\n";
    out += "chars count=" + std::to_string(glyphs_.size()) + "\n";
    // Glyphs come out in ascending code point order, since render() fills the list from a sorted
    // map.
    for (const FontGlyph& g : glyphs_) {
        std::snprintf(
            line, sizeof line,
            "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
            g.codepoint, g.rect.x, g.rect.y, g.rect.width, g.rect.height, g.xOffset, g.yOffset, g.xAdvance);
        out += line;
    }
    out += "kernings count=" + std::to_string(kernings_.size()) + "\n";
    for (const FontKerning& k : kernings_) {
        std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", k.first, k.second,
                      k.amount);
        out += line;
    }
    return out;
}

} // namespace assetc
