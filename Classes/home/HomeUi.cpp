/*
 * Wraps node calls that depend on the concrete type, so that screens can pass whatever a layout
 * lookup gave them. Most helpers find the type with dynamic_cast, which yields null for a null
 * node or another type, and then do nothing.
 */
#include "home/HomeUi.h"

#include "framework/helper/qvlib.h"
#include "render/Sprite.h"
#include "text/Label.h"
#include "text/LabelBMFont.h"
#include "widgets/Button.h"
#include "widgets/ImageView.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace homeui {

void setShown(Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setEnabled(Node* node, bool enabled)
{
    if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setEnabled(enabled);
}

void setGray(Node* node, bool gray)
{
    qvlib::setNodeGray(node, gray, false);
}

void setPicture(Node* node, const std::string& frame)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setSpriteFrame(frame);
    else if (auto* image = dynamic_cast<ImageView*>(node))
        image->loadTexture(frame, Widget::TextureResType::Plist);
    else if (auto* button = dynamic_cast<Button*>(node))
        button->loadTextureNormal(frame, Widget::TextureResType::Plist);
}

void fitWidth(Node* node, float width)
{
    if (!node)
        return;
    // The scaled width decides: 400 wide at scale 1 with a limit of 300 gets 300 / 400 = 0.75,
    // while at scale 0.5 it measures 200 and stays. The node is never enlarged, and the zero test
    // keeps an empty text out of the division.
    const float own = node->getContentSize().width;
    if (own > 0.f && own * node->getScaleX() > width)
        node->setScale(width / own);
}

void setText(Node* node, const std::string& text)
{
    if (auto* plain = dynamic_cast<Text*>(node))
        plain->setString(text);
    else if (auto* digits = dynamic_cast<TextBMFont*>(node))
        digits->setString(text);
    else if (auto* label = dynamic_cast<Label*>(node))
        label->setString(text);
}

void setKerning(Node* node, float kerning)
{
    // The spacing is set on the widget's inner renderer, so a widget without one is skipped. A
    // bare Label is not handled here, unlike in setText.
    if (auto* plain = dynamic_cast<Text*>(node); plain && plain->getVirtualRenderer())
        plain->getVirtualRenderer()->setAdditionalKerning(kerning);
    else if (auto* digits = dynamic_cast<TextBMFont*>(node); digits && digits->getVirtualRenderer())
        digits->getVirtualRenderer()->setAdditionalKerning(kerning);
}

void centreText(Node* node)
{
    if (auto* plain = dynamic_cast<Text*>(node)) {
        plain->setTextHorizontalAlignment(TextHAlign::Center);
        plain->setTextVerticalAlignment(TextVAlign::Center);
    }
}

} // namespace homeui
