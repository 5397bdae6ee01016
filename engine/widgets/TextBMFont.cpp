/*
 * Wraps a bitmap-font label in a widget. The label holds the font path and the text, and changing
 * either calls relayout so that the widget can follow the new size. init creates the label that
 * the other methods use unchecked, so it comes first.
 */
#include "widgets/TextBMFont.h"

#include "text/LabelBMFont.h"

namespace k2d {

TextBMFont* TextBMFont::create()
{
    return makeNode<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    return makeNode<TextBMFont>(text, fntFile);
}

bool TextBMFont::init()
{
    if (!Widget::init())
        return false;
    label_ = LabelBMFont::create();
    return attachLabel(label_.get());
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile)
{
    if (!init())
        return false;
    // A font that cannot be read does not fail init, as the result is not looked at.
    setFntFile(fntFile);
    setString(text);
    return true;
}

bool TextBMFont::setFntFile(const std::string& fntFile)
{
    const bool loaded = label_->setBMFontFilePath(fntFile);
    relayout();
    return loaded;
}

const std::string& TextBMFont::getFntFile() const
{
    return label_->getBMFontFilePath();
}

void TextBMFont::setString(const std::string& text)
{
    label_->setString(text);
    relayout();
}

const std::string& TextBMFont::getString() const
{
    return label_->getString();
}

Widget* TextBMFont::createCloneInstance() const
{
    return TextBMFont::create();
}

void TextBMFont::copySpecialProperties(const Widget* model)
{
    const auto* text = dynamic_cast<const TextBMFont*>(model);
    if (!text)
        return;
    if (!text->getFntFile().empty())
        setFntFile(text->getFntFile());
    // Set on the label directly; the relayout inside setString below covers the new kerning.
    label_->setAdditionalKerning(text->label_->getAdditionalKerning());
    setString(text->getString());
}

} // namespace k2d
