/*
 * Wraps a system-font label in a widget and keeps their sizes in step. Setters write straight to
 * the label, which holds the text and style; those for text, font, outline and area then call
 * relayout, while colour, shadow and alignment do not. The methods use label_ unchecked, so init
 * must have succeeded first.
 */
#include "widgets/Text.h"

#include "text/Label.h"

namespace k2d {

Text* Text::create()
{
    return makeNode<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return makeNode<Text>(text, fontName, fontSize);
}

bool Text::init()
{
    return init("", TextStyle().fontName, TextStyle().fontSize);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!Widget::init())
        return false;
    label_ = Label::createWithSystemFont(text, fontName, fontSize);
    // A label that attachLabel refuses fails the whole init.
    if (!attachLabel(label_.get()))
        return false;
    relayout();
    return true;
}

void Text::setString(const std::string& text)
{
    label_->setString(text);
    relayout();
}

const std::string& Text::getString() const
{
    return label_->getString();
}

void Text::setFontName(const std::string& fontName)
{
    label_->setSystemFontName(fontName);
    relayout();
}

const std::string& Text::getFontName() const
{
    return label_->getSystemFontName();
}

void Text::setFontSize(float size)
{
    label_->setSystemFontSize(size);
    relayout();
}

float Text::getFontSize() const
{
    return label_->getSystemFontSize();
}

void Text::setTextColor(const Color4B& color)
{
    label_->setTextColor(color);
}

const Color4B& Text::getTextColor() const
{
    return label_->getTextColor();
}

void Text::enableOutline(const Color4B& color, float width)
{
    label_->enableOutline(color, width);
    relayout();
}

void Text::enableShadow(const Color4B& color, const Vec2& offset)
{
    label_->enableShadow(color, offset);
}

void Text::setTextHorizontalAlignment(TextHAlign alignment)
{
    label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlign alignment)
{
    label_->setVerticalAlignment(alignment);
}

void Text::setTextAreaSize(const Size& size)
{
    label_->setDimensions(size.width, size.height);
    // A box of 200 by 60 turns adapting off and becomes the content size; the zero size turns
    // adapting on, so the widget takes its size from the text again.
    ignoreContentAdaptWithSize(size == Size::ZERO);
    if (!(size == Size::ZERO))
        setContentSize(size);
    relayout();
}

Widget* Text::createCloneInstance() const
{
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model)
{
    const auto* text = dynamic_cast<const Text*>(model);
    if (!text)
        return;
    // Style and text go to the label directly, so one relayout serves both. A model of another
    // type has returned before this point.
    label_->setStyle(text->label_->getStyle());
    label_->setString(text->label_->getString());
    relayout();
}

} // namespace k2d
