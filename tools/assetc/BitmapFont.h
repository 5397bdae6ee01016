// A bitmap font drawn from a recipe with Pango and Cairo: every character rendered with its
// shadow, edge and fill, packed on one page, and described in the BMFont text format
// (common line, page, chars with offsets and advances, kernings).
#pragma once

#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/FontRecipe.h"
#include "assetc/SpriteSheet.h"

namespace assetc {

struct FontGlyph {
    uint32_t codepoint = 0;
    PixelRect rect; // on the page; empty for a space
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

struct FontKerning {
    uint32_t first = 0;
    uint32_t second = 0;
    int amount = 0;
};

class BitmapFont {
public:
    static Result<BitmapFont> render(const FontRecipe& recipe, const std::string& file);

    [[nodiscard]] const Image& page() const { return page_; }
    [[nodiscard]] const std::vector<FontGlyph>& glyphs() const { return glyphs_; }
    [[nodiscard]] const std::vector<FontKerning>& kernings() const { return kernings_; }
    [[nodiscard]] int lineHeight() const { return lineHeight_; }
    [[nodiscard]] int base() const { return base_; }
    // The .fnt text; `pageFile` is the page image's name beside it.
    [[nodiscard]] std::string describe(const std::string& pageFile) const;

private:
    std::string face_;
    int size_ = 0;
    int outline_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    Image page_;
    std::vector<FontGlyph> glyphs_;
    std::vector<FontKerning> kernings_;
};

} // namespace assetc
