/*
 * Presents an image of equal cells as a font for GlyphLabel. init() loads the image, derives the
 * grid from its pixel size and then lays the text out; glyphFor() turns a character into its
 * cell's rectangle by arithmetic alone.
 */
#include "text/LabelAtlas.h"

#include "core/Log.h"
#include "render/TextureCache.h"

namespace k2d {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar)
{
    return makeNode<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar)
{
    if (!GlyphLabel::init())
        return false;
    texture_ = TextureCache::getInstance().addImage(charMapFile);
    if (!texture_)
        return false; // the cache said why
    // Integer division drops a partial cell at the edge: an image 100 wide with cells of 16 has 6
    // columns. The size is tested first to avoid dividing by zero.
    columns_ = itemWidth > 0 ? texture_->getPixelsWide() / itemWidth : 0;
    const int rows = itemHeight > 0 ? texture_->getPixelsHigh() / itemHeight : 0;
    if (columns_ <= 0 || rows <= 0 || startChar < 0) {
        logError("text", "character map %s cannot hold cells of %d x %d", charMapFile.c_str(), itemWidth,
                 itemHeight);
        return false;
    }
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = static_cast<char32_t>(startChar);
    cells_ = columns_ * rows;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Set directly, because setString() would skip the layout for a text equal to the current one.
    // relayout() comes last since it reads the grid fields through glyphFor() and
    // fontLineHeight().
    text_ = text;
    relayout();
    return true;
}

std::optional<BMFontGlyph> LabelAtlas::glyphFor(char32_t code) const
{
    // The lower bound is tested first, as the unsigned subtraction would wrap for a smaller code.
    if (code < startChar_ || code - startChar_ >= static_cast<char32_t>(cells_))
        return std::nullopt;
    const auto cell = static_cast<int>(code - startChar_);
    BMFontGlyph glyph;
    // With 10 columns of 16 x 20 cells, cell 13 is column 3 of row 1, at (48, 20). Offset and page
    // keep their zero defaults.
    glyph.rect = Rect(static_cast<float>(cell % columns_ * itemWidth_),
                      static_cast<float>(cell / columns_ * itemHeight_), static_cast<float>(itemWidth_),
                      static_cast<float>(itemHeight_));
    glyph.xAdvance = static_cast<float>(itemWidth_);
    return glyph;
}

} // namespace k2d
