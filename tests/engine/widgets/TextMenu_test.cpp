/*
 * Checks that a TextMenu stacks its items in a centred column and that a tap runs the action of
 * the item under it. The actions append their item's text to `taps`, which shows what ran and in
 * which order. Positions are compared in the menu's space, but touches are sent in world space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineTest.h"
#include "input/EventDispatcher.h"
#include "widgets/Text.h"
#include "widgets/TextMenu.h"

namespace k2d {
namespace {

constexpr float kPadding = 20.f;

// Three items in a menu at (300, 600); each tap records the item's text.
class TextMenuTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        menu = TextMenu::create();
        for (const char* text : {"Add ACT LV", "Less ACT LV", "SignIn Reset"})
            items.push_back(menu->addItem(text, "sans", 30.f, [this, text] { taps.emplace_back(text); }));
        // Needs all the items in place, since the spacing depends on their heights.
        menu->alignItemsVertically(kPadding);
        menu->setPosition(300.f, 600.f);
        scene->addChild(menu);
    }

    // Converts the item's centre to world space, so the menu's own position is counted in.
    void tap(Node* item)
    {
        const Vec2 centre = item->convertToWorldSpace(
            {item->getContentSize().width / 2.f, item->getContentSize().height / 2.f});
        EventDispatcher& input = *director()->getEventDispatcher();
        input.dispatchTouchBegan(0, centre);
        input.dispatchTouchEnded(0, centre);
    }

    RefPtr<TextMenu> menu;
    std::vector<Text*> items;
    std::vector<std::string> taps;
};

TEST_F(TextMenuTest, StacksItsItemsCentredAndRunsTheOneTapped)
{
    ASSERT_EQ(items.size(), 3u);
    for (Text* item : items)
        ASSERT_NE(item, nullptr);
    const auto half = [](const Text* item) { return item->getContentSize().height / 2.f; };
    // Items without height would pass the spacing checks below on padding alone.
    ASSERT_GT(half(items[0]), 0.f);
    // Top to bottom, `kPadding` apart, and the column's top and bottom equally far from 0.
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i - 1]->getPosition().y - items[i]->getPosition().y,
                        half(items[i - 1]) + kPadding + half(items[i]));
    EXPECT_FLOAT_EQ(items.front()->getPosition().y + half(items.front()),
                    -(items.back()->getPosition().y - half(items.back())));
    for (Text* item : items)
        EXPECT_FLOAT_EQ(item->getPosition().x, 0.f);
    EXPECT_EQ(menu->getChildByName("Less ACT LV"), items[1]);

    // The last item goes first, so the log must follow the taps and not the order of the items.
    tap(items[2]);
    tap(items[0]);
    EXPECT_EQ(taps, (std::vector<std::string>{"SignIn Reset", "Add ACT LV"}));
}

TEST_F(TextMenuTest, ATapBetweenItemsRunsNothing)
{
    // y -10 in the item's own space is 10 below its bottom edge, the middle of the 20 gap.
    const Vec2 gap = items[1]->convertToWorldSpace({items[1]->getContentSize().width / 2.f, -kPadding / 2.f});
    EventDispatcher& input = *director()->getEventDispatcher();
    input.dispatchTouchBegan(0, gap);
    input.dispatchTouchEnded(0, gap);
    EXPECT_TRUE(taps.empty());
}

} // namespace
} // namespace k2d
