// GlyphLabel: a text made of glyph rectangles cut from font images, one quad a glyph,
// the base of LabelBMFont (a `.fnt` font) and LabelAtlas (a fixed-size character map).
// It lays the lines out (kerning, extra letter spacing, a wrap width, alignment) and
// draws the quads of each font page as one command, so the batcher makes one draw call
// of a label.
//
// The layout needs no texture: the content size is right without a GL context.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/RenderCommand.h"
#include "render/Texture2D.h"
#include "render/VertexTypes.h"
#include "text/BMFontConfiguration.h"
#include "text/TextNode.h"
#include "text/TextStyle.h"

namespace k2d {

class GlyphLabel : public TextNode {
public:
    void setString(const std::string& text) override;

    // Added to the advance between two characters; may be negative.
    void setAdditionalKerning(float kerning);
    [[nodiscard]] float getAdditionalKerning() const { return kerning_; }
    // Of the lines inside the label's width.
    void setAlignment(TextHAlign alignment);
    [[nodiscard]] TextHAlign getAlignment() const { return alignment_; }
    // A width above 0 wraps lines at spaces and is the label's width; 0 keeps every line whole.
    void setWidth(float width);
    [[nodiscard]] float getWidth() const { return width_; }

    // The quads as laid out, in content space (tests and effects read them).
    [[nodiscard]] const std::vector<V2F_C4B_T2F_Quad>& getQuads() const { return quads_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    GlyphLabel() = default;

    // The font, as the subclass knows it. A character without a glyph is left out.
    [[nodiscard]] virtual std::optional<BMFontGlyph> glyphFor(char32_t code) const = 0;
    [[nodiscard]] virtual float kerningFor(char32_t /*first*/, char32_t /*second*/) const { return 0.f; }
    [[nodiscard]] virtual float fontLineHeight() const = 0;
    // May be null (no GL context, missing image): its glyphs are laid out but not drawn.
    [[nodiscard]] virtual Texture2D* pageTexture(int page) const = 0;

    // Lays the text out again; subclasses call it when their font changes.
    void relayout();
    void updateColor() override;

private:
    struct PageRun {
        int page;
        Texture2D* texture;
        size_t first;
        size_t count;
    };
    struct Placed {
        BMFontGlyph glyph;
        Vec2 topLeft; // of the glyph's rectangle, content space
    };
    // Walks one line from pen x 0, handing out each glyph; returns the line's width.
    float layLine(std::u32string_view line, std::vector<Placed>* out) const;
    std::vector<std::u32string> breakLines(const std::u32string& text) const;

    float kerning_ = 0.f;
    float width_ = 0.f;
    TextHAlign alignment_ = TextHAlign::Left;
    std::vector<V2F_C4B_T2F_Quad> quads_;
    std::vector<PageRun> runs_;
    std::vector<QuadCommand> commands_;
};

} // namespace k2d
