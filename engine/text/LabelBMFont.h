// LabelBMFont: a text in a bitmap font, a `.fnt` file (BMFont text format) and its page
// images, as the asset compiler makes them. The glyph layout is GlyphLabel's; this class
// supplies the font and can switch it.
#pragma once

#include <string>
#include <vector>

#include "core/RefPtr.h"
#include "render/Texture2D.h"
#include "text/BMFontConfiguration.h"
#include "text/GlyphLabel.h"

namespace k2d {

class LabelBMFont : public GlyphLabel {
public:
    // A label that shows nothing until it is given a font.
    static LabelBMFont* create();
    // Null (one log line) when the font file is missing or malformed.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextHAlign alignment = TextHAlign::Left);

    bool init();
    bool init(const std::string& text, const std::string& fntFile, float width, TextHAlign alignment);

    [[nodiscard]] std::string getDescription() const override { return "LabelBMFont"; }

    // Switches the font; false (one log line), with the current font kept, when the file
    // is missing or malformed.
    bool setBMFontFilePath(const std::string& fntFile);
    [[nodiscard]] const std::string& getBMFontFilePath() const { return fntFile_; }
    [[nodiscard]] const BMFontConfiguration* getConfiguration() const { return font_; }

protected:
    LabelBMFont() = default;

    [[nodiscard]] std::optional<BMFontGlyph> glyphFor(char32_t code) const override;
    [[nodiscard]] float kerningFor(char32_t first, char32_t second) const override;
    [[nodiscard]] float fontLineHeight() const override;
    [[nodiscard]] Texture2D* pageTexture(int page) const override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    std::string fntFile_;
    const BMFontConfiguration* font_ = nullptr;
    std::vector<RefPtr<Texture2D>> pages_;
};

} // namespace k2d
