// Text: the text widget of the layouts ("Text" in a `.csb`), a widget around a
// system-font label. Its type description is "Label", which is what the game's binder
// looks for when it localises texts. By default it takes the size of its text.
#pragma once

#include "text/TextStyle.h"
#include "widgets/LabelWidget.h"

namespace k2d {

class Label;

class Text : public LabelWidget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init();
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    [[nodiscard]] std::string getDescription() const override { return "Label"; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const;
    // Switches to another system font at the current size.
    void setFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getFontName() const;
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const;
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, float width);
    void enableShadow(const Color4B& color, const Vec2& offset);
    void setTextHorizontalAlignment(TextHAlign alignment);
    void setTextVerticalAlignment(TextVAlign alignment);
    // A fixed box that the text wraps in; the zero size lets the text set the size again.
    void setTextAreaSize(const Size& size);

    // The label that draws. Changing its font or text directly is fine: the widget reads
    // the label's size again before it draws.
    [[nodiscard]] Label* getVirtualRenderer() const { return label_.get(); }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Label> label_;
};

} // namespace k2d
