// The grid scroll list: where its items and backgrounds stand in either direction, how a
// refresh and a sort lay them out again, and the tap of an item, which the list still
// scrolls under and which a part scrolled out of view refuses.
#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "framework/ui/QVScrollItem.h"
#include "framework/ui/QVScrollView.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Scene.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace korvane::test {
namespace {

// Puts a real list on the running game's scene, fills it with items that count their hook calls,
// and compares positions and counters with values worked out by hand. Each test first calls the
// list helper, then fill, passing both the same item size. Taps and drags go through the game
// harness in world coordinates. The helpers return plain pointers that own nothing, so a test may
// use them only while the scene holds the list and the list holds its items.
class CountingItem : public QVScrollItem {
public:
    CountingItem() = default;
    void initItemView() override { ++built; }
    void onItemClicked() override { ++clicks; }
    int built = 0;
    int clicks = 0;
};

class ScrollListTest : public GameTest {
protected:
    // The jumps come after initData, since that call sizes the inner container for the count.
    // Starting from a known corner is what makes the world positions in the tap tests predictable.
    QVScrollView* list(QVScrollView::Direction direction, int perLine, float gap, int count,
                       Size view = {600, 500}, Size item = {180, 200})
    {
        QVScrollView* made = QVScrollView::create(view, item);
        made->setPosition(kListAt);
        game.scene()->addChild(made, kOnTop);
        made->initData(direction, perLine, gap, count);
        made->jumpToTop();
        made->jumpToLeft();
        return made;
    }

    // Gives each item its size and an index counted from 0 before adding it. The result keeps
    // creation order, so tests can still name an item after the list has sorted its own.
    std::vector<CountingItem*> fill(QVScrollView* view, int count, Size item = {180, 200})
    {
        std::vector<CountingItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* made = makeNode<CountingItem>();
            made->initData(item, i);
            view->addItem(made);
            items.push_back(made);
        }
        return items;
    }

    static constexpr Vec2 kListAt{60.f, 300.f};
    static constexpr int kOnTop = 100000;
};

TEST_F(ScrollListTest, AVerticalListFillsRowsFromTheTopAcrossEvenColumns)
{
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 3, 20.f, 7);
    // Seven items at three per line need three rows, and each row takes item height plus gap: 3 *
    // (200 + 20) = 660.
    EXPECT_EQ(view->getInnerContainerSize(), Size(600.f, 660.f));
    const std::vector<CountingItem*> items = fill(view, 7);
    // An item stands at the centre of its cell, 600 / 3 = 200 wide and 220 high. Item 4 is in row
    // 1, column 1, so x = 200 + 100 and y = 660 - 220 - 110 = 330.
    EXPECT_EQ(items[0]->getPosition(), Vec2(100.f, 550.f));
    EXPECT_EQ(items[4]->getPosition(), Vec2(300.f, 330.f));
    EXPECT_EQ(items[6]->getPosition(), Vec2(100.f, 110.f));
    EXPECT_EQ(items[0]->built, 1);
    EXPECT_EQ(items[6]->getItemIndex(), 6);
}

TEST_F(ScrollListTest, AHorizontalListFillsColumnsFromTheLeftRowsFromTheBottom)
{
    QVScrollView* view = list(QVScrollView::Direction::Horizontal, 2, 20.f, 4);
    const std::vector<CountingItem*> items = fill(view, 4);
    // Here the gap widens the columns to 180 + 20 = 200, while the view's height is shared by the
    // two rows, 250 each. Their centres are therefore at 125 and 375.
    EXPECT_EQ(items[0]->getPosition(), Vec2(100.f, 125.f));
    EXPECT_EQ(items[1]->getPosition(), Vec2(100.f, 375.f));
    EXPECT_EQ(items[3]->getPosition(), Vec2(300.f, 375.f));
}

TEST_F(ScrollListTest, ARefreshGivesHiddenItemsNoCellAndASortLaysTheItemsOutAgain)
{
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 1, 0.f, 3, {600, 150}, {180, 100});
    std::vector<CountingItem*> items = fill(view, 3, {180, 100});
    items[1]->setVisible(false);
    view->refresh();
    // Two visible rows of 100 make the inner height 200, so the third item moves up into the
    // second row, centred at 50.
    EXPECT_EQ(items[2]->getPosition(), Vec2(300.f, 50.f));
    EXPECT_EQ(view->getInnerContainerSize().height, 200.f);
    EXPECT_EQ(view->getVisibleItemSize(), 2);

    items[1]->setVisible(true);
    // Displaced on purpose: a comparator that is never true keeps the order, yet the sort must
    // still put this item back, at 300 - 50 = 250 now that three rows count again.
    items[0]->setPosition(0.f, 0.f);
    view->sort([](Ref*, Ref*) { return false; });
    EXPECT_EQ(view->getItems()[0], items[0]);
    EXPECT_EQ(items[0]->getPosition(), Vec2(300.f, 250.f));

    // A comparator that says "the first belongs after the second" sorts ascending.
    view->sort([](Ref* a, Ref* b) {
        return dynamic_cast<QVScrollItem*>(a)->getItemIndex() <
               dynamic_cast<QVScrollItem*>(b)->getItemIndex();
    });
    // True sends the first argument behind the second, so the less-than comparator above puts
    // index 2 in front and the greater-than one below restores 0, 1, 2.
    EXPECT_EQ(view->getItems()[0], items[2]);
    view->sort([](Ref* a, Ref* b) {
        return dynamic_cast<QVScrollItem*>(a)->getItemIndex() >
               dynamic_cast<QVScrollItem*>(b)->getItemIndex();
    });
    EXPECT_EQ(view->getItems(), (std::vector<QVScrollItem*>{items[0], items[1], items[2]}));

    view->lessItem(1, true);
    // An index past the end removes nothing.
    view->lessItem(7, true);
    EXPECT_EQ(view->getItems(), (std::vector<QVScrollItem*>{items[0], items[2]}));
}

TEST_F(ScrollListTest, BackgroundsGoOnePerLineAndARefreshReplacesThem)
{
    SpriteFrameCache::getInstance().ensureSpriteFramesWithFile("textures/common_ui.plist");
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 3, 20.f, 7);
    fill(view, 7);
    const auto backgrounds = [view] {
        int count = 0;
        for (const RefPtr<Node>& child : view->getInnerContainer()->getChildren())
            count += dynamic_cast<Sprite*>(child.get()) ? 1 : 0;
        return count;
    };
    view->addItemBgWithSpriteFrameName("img/common/com_well.png");
    view->addItemBgWithSpriteFrameName("img/common/com_well.png");
    // Seven items fill three lines and a second call adds to the first, giving 2 * 3. The refresh
    // below leaves a single set of 3.
    EXPECT_EQ(backgrounds(), 6);
    view->refresh();
    EXPECT_EQ(backgrounds(), 3);
    view->removeAllItems();
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_TRUE(view->getItems().empty());
}

TEST_F(ScrollListTest, ATapMayDriftAcrossTheListButNotAlongIt)
{
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 3, 20.f, 7);
    const std::vector<CountingItem*> items = fill(view, 7);
    const Vec2 centre = GameHarness::centreOf(*items[0]);
    // The same 6 units count as a tap across the scroll direction and as a scroll along it, so
    // only this first drag clicks.
    game.drag({centre, centre + Vec2(6.f, 0.f)});
    EXPECT_EQ(items[0]->clicks, 1);
    game.drag({centre, centre + Vec2(0.f, 6.f)});
    EXPECT_EQ(items[0]->clicks, 1);

    // Hidden, the list holds its items' taps; shown again, they come back.
    view->setVisible(false);
    EXPECT_TRUE(items[0]->getPauseTouch());
    view->setVisible(true);
    EXPECT_FALSE(items[0]->getPauseTouch());
    game.tapAt(centre);
    EXPECT_EQ(items[0]->clicks, 2);
}

TEST_F(ScrollListTest, APausedItemHoldsTheTouchOfItsDirectChildrenOnly)
{
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 3, 20.f, 7);
    CountingItem* item = fill(view, 1)[0];
    int childClicks = 0;
    int grandchildClicks = 0;
    // The listener keeps a reference to the counter, so the counter has to outlive the button.
    const auto button = [](Node* parent, Vec2 at, int& clicks) {
        Widget* made = Widget::create();
        made->setContentSize({50.f, 50.f});
        made->setPosition(at);
        made->setTouchEnabled(true);
        made->addClickEventListener([&clicks](Ref*) { ++clicks; });
        parent->addChild(made);
        return made;
    };
    Widget* child = button(item, {40.f, 100.f}, childClicks);
    Node* holder = Node::create();
    item->addChild(holder);
    // The holder keeps its default position, so the two buttons are 100 apart and 50 wide, and a
    // tap on one cannot land on the other.
    Widget* grandchild = button(holder, {140.f, 100.f}, grandchildClicks);

    item->setPauseTouch(true);
    ASSERT_TRUE(game.tap(child));
    ASSERT_TRUE(game.tap(grandchild));
    EXPECT_EQ(childClicks, 0);
    EXPECT_EQ(grandchildClicks, 1) << "only the item's own children are paused";
    EXPECT_EQ(item->clicks, 0);
    EXPECT_TRUE(child->isTouchEnabled()) << "paused in the dispatcher, not switched off";

    item->setPauseTouch(false);
    ASSERT_TRUE(game.tap(child));
    EXPECT_EQ(childClicks, 1);
}

TEST_F(ScrollListTest, APartOfAnItemScrolledOutOfViewRefusesATap)
{
    QVScrollView* view = list(QVScrollView::Direction::Vertical, 3, 20.f, 7);
    const std::vector<CountingItem*> items = fill(view, 7);
    // The last row reaches below the view's bottom edge.
    CountingItem* below = items[6];
    // At its top the list shows the upper 500 of 660 units, so inner y = 160 lies on the view's
    // bottom edge. The item reaches from 10 to 210, which puts this point at 60, hidden, while the
    // item's upper 50 units still show.
    const Vec2 outside = below->convertToWorldSpace({90.f, 50.f});
    ASSERT_LT(outside.y, kListAt.y);
    game.tapAt(outside);
    EXPECT_EQ(below->clicks, 0);
}

} // namespace
} // namespace korvane::test
