/*
 * Builds a column of clickable texts as children of one node. addItem creates and adds them;
 * alignItemsVertically then places every child by its scaled height, so it has to run again after
 * items are added or resized.
 */
#include "widgets/TextMenu.h"

#include "core/RefPtr.h"
#include "widgets/Text.h"

namespace k2d {

TextMenu* TextMenu::create()
{
    return makeNode<TextMenu>();
}

Text* TextMenu::addItem(const std::string& text, const std::string& fontName, float fontSize, Action action)
{
    Text* item = Text::create(text, fontName, fontSize);
    if (!item)
        return nullptr;
    item->setName(text);
    item->setTouchEnabled(true);
    item->addClickEventListener([action = std::move(action)](Ref*) {
        if (action)
            action();
    });
    addChild(item);
    return item;
}

void TextMenu::alignItemsVertically(float padding)
{
    const auto& items = getChildren();
    float height = 0.f;
    for (const RefPtr<Node>& item : items)
        height += item->getContentSize().height * item->getScaleY();
    // size() is unsigned, so size() - 1 would wrap round on an empty menu.
    if (!items.empty())
        height += padding * static_cast<float>(items.size() - 1);

    // Items 20 and 40 high with padding 10 make 70: their tops lie at 35 and 5, their centres at
    // 25 and -15.
    float top = height / 2.f;
    for (const RefPtr<Node>& item : items) {
        const float itemHeight = item->getContentSize().height * item->getScaleY();
        item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        item->setPosition(0.f, top - itemHeight / 2.f);
        top -= itemHeight + padding;
    }
}

} // namespace k2d
