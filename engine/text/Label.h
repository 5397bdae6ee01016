// Label: a text in a system font (the game's Lato Black, "Arial", any installed family),
// shaped and laid out by the platform's text engine (TextRaster.h) into one premultiplied
// texture and drawn as one quad through the Renderer.
//
// Its content size is the text's box (TextRaster's metrics) and is right as soon as a
// setter returns, so layout code can read it at once; the texture is painted only when
// the label is next drawn after its text or style changed, at the pixels a unit that the
// View gives the screen (again when that changes). Node colour and opacity tint the
// painted text without painting it again.
#pragma once

#include <string>

#include "core/RefPtr.h"
#include "render/RenderCommand.h"
#include "render/Texture2D.h"
#include "text/TextNode.h"
#include "text/TextRaster.h"
#include "text/TextStyle.h"

namespace k2d {

class Label : public TextNode {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlign hAlign = TextHAlign::Left,
                                       TextVAlign vAlign = TextVAlign::Top);
    static Label* createWithStyle(const std::string& text, const TextStyle& style);

    bool init();
    bool init(const std::string& text, const TextStyle& style);

    [[nodiscard]] std::string getDescription() const override { return "Label"; }

    void setString(const std::string& text) override;

    // The whole style at once, or one field at a time below.
    void setStyle(const TextStyle& style);
    [[nodiscard]] const TextStyle& getStyle() const { return style_; }

    void setSystemFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getSystemFontName() const { return style_.fontName; }
    void setSystemFontSize(float fontSize);
    [[nodiscard]] float getSystemFontSize() const { return style_.fontSize; }
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return style_.textColor; }
    void enableOutline(const Color4B& color, float width);
    void enableShadow(const Color4B& color, const Vec2& offset, float blur = 0.f);
    void disableEffects();
    void setAlignment(TextHAlign hAlign, TextVAlign vAlign);
    void setHorizontalAlignment(TextHAlign hAlign);
    void setVerticalAlignment(TextVAlign vAlign);
    [[nodiscard]] TextHAlign getHorizontalAlignment() const { return style_.hAlign; }
    [[nodiscard]] TextVAlign getVerticalAlignment() const { return style_.vAlign; }
    // A width wraps the lines; a height fixes the box (0 lets it follow the lines).
    void setDimensions(float width, float height);
    [[nodiscard]] const Size& getDimensions() const { return style_.dimensions; }
    void setLineHeight(float lineHeight);
    [[nodiscard]] float getLineHeight() const { return style_.lineHeight; }
    void setAdditionalKerning(float kerning);
    [[nodiscard]] float getAdditionalKerning() const { return style_.additionalKerning; }
    void setOverflow(TextOverflow overflow);
    [[nodiscard]] TextOverflow getOverflow() const { return style_.overflow; }

    // What the last layout found: lines, the size used after a shrink, coverage, direction.
    [[nodiscard]] const TextMetrics& getMetrics() const { return metrics_; }
    // Whether this text in this style would sit on one line within width.
    [[nodiscard]] bool fitsWidth(float width) const { return TextRaster::fitsWidth(text_, style_, width); }

    // The painted text, made now if it is due; null for an empty text or without GL.
    [[nodiscard]] Texture2D* getTexture();

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    // Every single-field setter: the style with one field changed.
    template <typename T>
    void restyle(T TextStyle::*field, const T& value)
    {
        TextStyle changed = style_;
        changed.*field = value;
        setStyle(changed);
    }
    // Lays the text out again and takes its new box as the content size.
    void relayout();
    void repaint(float pixelScale);

    TextStyle style_;
    TextMetrics metrics_;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
    float paintedScale_ = 0.f;
    V2F_C4B_T2F_Quad quad_{};
    QuadCommand command_;
};

} // namespace k2d
