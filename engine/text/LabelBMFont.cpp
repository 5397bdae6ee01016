/*
 * Supplies GlyphLabel with glyphs, kerning and page textures from a parsed font file.
 * setBMFontFilePath() swaps in the font and its textures together, and the overrides answer the
 * layout's questions from them. Until a font is set they report no glyphs and a line height of 0.
 */
#include "text/LabelBMFont.h"

#include "render/TextureCache.h"

namespace k2d {

LabelBMFont* LabelBMFont::create()
{
    return makeNode<LabelBMFont>();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlign alignment)
{
    return makeNode<LabelBMFont>(text, fntFile, width, alignment);
}

bool LabelBMFont::init()
{
    if (!GlyphLabel::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, float width, TextHAlign alignment)
{
    // The font comes first, so a failed load ends before the text is laid out, and the setters
    // below measure with real glyphs.
    if (!init() || !setBMFontFilePath(fntFile))
        return false;
    setWidth(width);
    setAlignment(alignment);
    setString(text);
    return true;
}

// Everything is gathered in locals and stored only once all pages have loaded, so on failure the
// label keeps its previous font and layout.
bool LabelBMFont::setBMFontFilePath(const std::string& fntFile)
{
    if (font_ && fntFile == fntFile_)
        return true;
    const BMFontConfiguration* font = BMFontConfiguration::get(fntFile);
    if (!font)
        return false;
    // A page that cannot be read would leave its glyphs blank: no label then. The texture
    // cache has named the page, so the first such page ends the search.
    std::vector<RefPtr<Texture2D>> pages;
    // Textures are stored in the order of the font's page list, since a glyph's page number
    // indexes this vector directly.
    for (const std::string& page : font->pages()) {
        Texture2D* texture = TextureCache::getInstance().addImage(page);
        if (!texture)
            return false;
        pages.emplace_back(texture);
    }
    fntFile_ = fntFile;
    font_ = font;
    pages_ = std::move(pages);
    // Needed even with unchanged text: sizes, quads and the texture pointers in the runs still
    // belong to the previous font.
    relayout();
    return true;
}

std::optional<BMFontGlyph> LabelBMFont::glyphFor(char32_t code) const
{
    const BMFontGlyph* glyph = font_ ? font_->glyph(code) : nullptr;
    return glyph ? std::optional(*glyph) : std::nullopt;
}

float LabelBMFont::kerningFor(char32_t first, char32_t second) const
{
    return font_ ? font_->kerning(first, second) : 0.f;
}

float LabelBMFont::fontLineHeight() const
{
    return font_ ? font_->lineHeight() : 0.f;
}

// A page number outside the loaded pages gives null, so its glyphs take up space but are not
// drawn.
Texture2D* LabelBMFont::pageTexture(int page) const
{
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].get()
                                                               : nullptr;
}

} // namespace k2d
