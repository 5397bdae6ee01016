// LabelAtlas: a text drawn from a character map, one image of equal cells in rows, the
// cell of character c being number c − startChar counted left to right, top to bottom
// (digits in 16 × 20 cells from '0', say). The glyph layout is GlyphLabel's.
#pragma once

#include <string>

#include "core/RefPtr.h"
#include "render/Texture2D.h"
#include "text/GlyphLabel.h"

namespace k2d {

class LabelAtlas : public GlyphLabel {
public:
    // Null (one log line) when the image cannot be had or a cell is empty.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);

    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);

    [[nodiscard]] std::string getDescription() const override { return "LabelAtlas"; }
    [[nodiscard]] const std::string& getCharMapFile() const { return charMapFile_; }

protected:
    LabelAtlas() = default;

    [[nodiscard]] std::optional<BMFontGlyph> glyphFor(char32_t code) const override;
    [[nodiscard]] float fontLineHeight() const override { return static_cast<float>(itemHeight_); }
    [[nodiscard]] Texture2D* pageTexture(int page) const override
    {
        return page == 0 ? texture_.get() : nullptr;
    }

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    std::string charMapFile_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char32_t startChar_ = 0;
    int columns_ = 0;
    int cells_ = 0;
};

} // namespace k2d
