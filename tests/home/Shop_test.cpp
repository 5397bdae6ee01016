// The shop list through real touches: its rows in order and size, the drop-in that holds
// touches, the rows that pop in until the first drag, scrolling, the rows that look and
// press normally while they can still be had, the close button and the back key. The watched
// video and the online pack are tested with the platform's side in tests/home/online.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/ui/DialogMgr.h"
#include "home/ShopItem.h"
#include "home/ShopItemConfig.h"
#include "home/ShopManager.h"
#include "home/ShopView.h"
#include "render/ProgramHolder.h"
#include "render/ShaderCache.h"
#include "text/Label.h"
#include "text/LabelBMFont.h"
#include "widgets/TableView.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

using k2d::Node;

class ShopTest : public HubTest {
protected:
    // Returns straight after the tap without letting time pass, so a caller can still watch the
    // drop-in; tests that need a settled list advance the game themselves. The tap uses EXPECT
    // because ASSERT cannot be used in a function that returns a value. If the shop is not found
    // the cast gives null, which is why callers assert the result before using it.
    ShopView* openShop()
    {
        EXPECT_TRUE(game.tap(tab(HomeLayer::kHome)->getMapNode("TRoot/btn_shop")));
        return dynamic_cast<ShopView*>(game.find("ShopView"));
    }
};

TEST_F(ShopTest, TheRowsComeInDisplayOrderWithTheirSizes)
{
    ShopView* shop = openShop();
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> ids;
    for (const _ShopItemConfig* item : shop->getItems())
        ids.push_back(item->id);
    // The display order is not the order of the ids' leading numbers: the two packs come first,
    // then 0_watch_ads, then the coin rows.
    EXPECT_EQ(ids, (std::vector<std::string>{"1_starter_pack", "2_superior_pack", "0_watch_ads",
                                             "4_spin_coin_5", "5_spin_coin_20", "6_spin_coin_50",
                                             "7_spin_coin_120", "8_spin_coin_300"}));
    k2d::TableView* table = shop->getTableView();
    ASSERT_NE(table, nullptr);
    const int count = shop->numberOfCellsInTableView(table);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(shop->tableCellSizeForIndex(table, 0), (k2d::Size{720.f, 420.f}))
        << "a pack row and the top margin";
    // A pack row is 280 high by itself, so the first row's 420 holds a top margin of 140. Rows
    // from index 2 on are 180 high.
    EXPECT_EQ(shop->tableCellSizeForIndex(table, 1), (k2d::Size{720.f, 280.f}));
    EXPECT_EQ(shop->tableCellSizeForIndex(table, 2), (k2d::Size{720.f, 180.f}));
    EXPECT_EQ(shop->tableCellSizeForIndex(table, 7), (k2d::Size{720.f, 180.f}))
        << "no banner, no bottom margin";
    // Index 8 is one past the last row and -1 is before the first: both give an empty size, and
    // asking for a cell past the end gives null.
    EXPECT_EQ(shop->tableCellSizeForIndex(table, 8), (k2d::Size{}));
    EXPECT_EQ(shop->tableCellSizeForIndex(table, -1), (k2d::Size{}));
    EXPECT_EQ(shop->tableCellAtIndex(table, 8), nullptr);
    game.advance(2.0);
    game.screenshot("shop_top");

    // Packs use the pack layout, the rest the item layout; only packs sparkle.
    for (const auto& row : shop->getRows()) {
        const bool pack = row->getItem()->isPackRow();
        EXPECT_EQ(row->getLayoutNode()->getChildByName("item1")->isVisible(), pack) << row->getItem()->id;
        EXPECT_EQ(row->getLayoutNode()->getChildByName("item2")->isVisible(), !pack) << row->getItem()->id;
        EXPECT_EQ(row->part("light")->isVisible(), pack) << row->getItem()->id;
    }
}

TEST_F(ShopTest, TheShopDropsInWithTouchesHeldAndTheFirstDragShowsEveryRow)
{
    ShopView* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(touchGateOpen(game)) << "touches wait for the drop-in";
    EXPECT_FALSE(hub()->isVisible());
    // Early in the drop-in the rows already exist but are still popping in, the state the drag
    // below has to cut short.
    game.advance(0.2);
    ASSERT_FALSE(shop->getRows().empty());
    EXPECT_TRUE(shop->isAnimatingRows());

    // This adds 7/12 + 0.55, about 1.13 seconds, to the 0.2 already passed. By about 1.33 seconds
    // after opening the gate must be open, otherwise the drag would not reach the list.
    game.advance(5.0 / 12 + 2.0 / 12 + 0.55);
    EXPECT_TRUE(touchGateOpen(game));
    // A drag, even the first few rows still growing, shows every made row at full size.
    const k2d::Vec2 from{360.f, 500.f};
    // The finger moves up 80 in two steps. The checks follow with no further wait, so they see
    // what the drag itself did to the rows.
    game.drag({from, from + k2d::Vec2(0.f, 40.f), from + k2d::Vec2(0.f, 80.f)});
    EXPECT_FALSE(shop->isAnimatingRows());
    for (const auto& row : shop->getRows()) {
        EXPECT_TRUE(row->getLayoutNode()->isVisible());
        EXPECT_FLOAT_EQ(row->getLayoutNode()->getScale(), 1.f);
    }
}

TEST_F(ShopTest, TheListScrollsToItsLastRow)
{
    ShopView* shop = openShop();
    ASSERT_NE(shop, nullptr);
    game.advance(2.0);
    k2d::TableView* table = shop->getTableView();
    const float start = table->getContentOffset().y;
    // The eight rows add up to 420 + 280 + 6 x 180 = 1780, more than one drag can cover. Four
    // upward drags of 400 give 1600 of finger travel, and the pause after each lets the list move
    // on before the next touch.
    for (int i = 0; i < 4; ++i) {
        const k2d::Vec2 from{360.f, 300.f};
        game.drag({from, from + k2d::Vec2(0.f, 200.f), from + k2d::Vec2(0.f, 400.f)}, 0, 2);
        game.advance(0.6);
    }
    // Dragging up raises the content offset, so the end value is compared with the one read before
    // the first drag.
    EXPECT_GT(table->getContentOffset().y, start + 200.f);
    EXPECT_NE(table->cellAtIndex(7), nullptr) << "the last row came into sight";
    game.screenshot("shop_bottom");
}

TEST_F(ShopTest, RowsThatCanStillBeHadLookNormalAndShrinkUnderTheFinger)
{
    ShopView* shop = openShop();
    ASSERT_NE(shop, nullptr);
    game.advance(2.0);
    // Read before any press, so that the click on the pack further down can be shown to leave the
    // count unchanged.
    const int before = GameData::getInstance()->getRotateNum();
    const k2d::ShaderProgram* grey = k2d::ShaderCache::instance().get(k2d::BuiltinProgram::Grey);
    // Greying is detected by comparing program pointers with the cached grey one. A node that
    // holds no program gives null, which counts as not grey.
    const auto programOf = [](Node* node) {
        auto* holder = dynamic_cast<k2d::ProgramHolder*>(node);
        return holder ? holder->getProgram() : nullptr;
    };
    ShopItem* starter = nullptr;
    ShopItem* watch = nullptr;
    int others = 0;
    for (const auto& row : shop->getRows()) {
        // There is no continue here, so the starter row is remembered and also goes through the
        // price checks below. The free row leaves the loop early because its button shows other
        // parts and is checked at the end.
        if (row->getItem()->id == "1_starter_pack")
            starter = row.get();
        if (row->forFree()) {
            watch = row.get();
            continue;
        }
        ++others;
        SCOPED_TRACE(row->getItem()->id);
        auto* price = dynamic_cast<k2d::Text*>(row->part("btn/price"));
        ASSERT_NE(price, nullptr);
        EXPECT_TRUE(price->isVisible());
        EXPECT_EQ(price->getString(), getLocalString("shop_unavailable"));
        EXPECT_EQ(price->getVirtualRenderer()->getAdditionalKerning(), -3.f);
        EXPECT_TRUE(dynamic_cast<k2d::Widget*>(row->part("btn"))->isEnabled());
        EXPECT_NE(programOf(row->part("btn/btnbg")), grey);
        EXPECT_NE(programOf(price), grey);
    }
    // A lower bound, since the loop sees only the rows in getRows; a list with all eight made
    // would give seven here, the free row being left out.
    EXPECT_GE(others, 3);
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(watch, nullptr);

    // The discount reads "66/", which the sale font draws as "66%".
    auto* sale = dynamic_cast<k2d::TextBMFont*>(starter->part("sale"));
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->getString(), "66/");
    EXPECT_EQ(sale->getVirtualRenderer()->getAdditionalKerning(), -5.f);

    auto* button = dynamic_cast<k2d::Widget*>(starter->part("btn"));
    // The press is measured against the scale at rest: a button resting at 1 must read 0.95 while
    // held and 1 again after release.
    const float rest = button->getScale();
    // Taken before the press, so the finger goes down and up at the same point although the button
    // shrinks in between, and the touch counts as a click.
    const k2d::Vec2 at = GameHarness::centreOf(*button);
    game.touchDown(0, at);
    game.frames(1);
    EXPECT_FLOAT_EQ(button->getScale(), rest - 0.05f) << "pressed";
    game.touchUp(0, at);
    game.frames(2);
    EXPECT_FLOAT_EQ(button->getScale(), rest);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), before) << "a pack's click grants nothing";
    EXPECT_FALSE(shop->isBusy());
    game.screenshot("shop_rows");

    // A pack granted up to its limit greys and takes no touch.
    _ShopItemConfig* item = starter->getItem();
    // The count is written straight into the config item the row reads, and toUpdateLimit then
    // carries it over to the button. Setting it back to 0 and updating again shows that the
    // greying is undone as well.
    item->grantCount = item->limit;
    starter->toUpdateLimit();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(programOf(starter->part("btn/btnbg")), grey);
    EXPECT_EQ(programOf(starter->part("btn/price")), grey);
    item->grantCount = 0;
    starter->toUpdateLimit();
    EXPECT_NE(programOf(starter->part("btn/btnbg")), grey);

    // Without a video the free row waits, greyed, and cannot be pressed.
    EXPECT_FALSE(dynamic_cast<k2d::Widget*>(watch->part("btn"))->isEnabled());
    EXPECT_EQ(programOf(watch->part("btn/btnbg")), grey);
    // The loading mark and the free label take turns: while no video is ready only the first
    // shows.
    EXPECT_TRUE(watch->part("btn/load")->isVisible());
    EXPECT_FALSE(watch->part("btn/free")->isVisible());
}

TEST_F(ShopTest, TheCloseButtonBringsTheHubBackAndTheBackKeyDoesNot)
{
    ShopView* shop = openShop();
    ASSERT_NE(shop, nullptr);
    game.advance(1.5);
    // The key is pressed once with the shop open and once after it has closed. The second press
    // brings up the quit dialog, which shows that the key does work and that the open shop made
    // the difference.
    game.back();
    game.frames(1);
    EXPECT_NE(game.find("ShopView"), nullptr) << "the back key does not close the shop";
    ASSERT_TRUE(game.tap(shop->getMapNode("TRoot/btn_close")));
    game.frames(1);
    EXPECT_EQ(game.find("ShopView"), nullptr);
    EXPECT_TRUE(hub()->isVisible());
    game.back();
    game.frames(1);
    EXPECT_NE(game.find("TipsDialog"), nullptr) << "back on the hub asks to quit";
}

} // namespace
} // namespace korvane::test
