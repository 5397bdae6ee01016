#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "input/EventDispatcher.h"
#include "widgets/Layout.h"
#include "widgets/PageView.h"

namespace k2d {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Three pages of a 200 x 100 view, cloned from one template as the cups page does.
class PageViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        view = PageView::create();
        view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        view->setViewSize({200, 100});
        RefPtr<Layout> page = Layout::create();
        page->setContentSize({180, 90});
        for (int i = 0; i < 3; ++i)
            view->addPage(page->clone());
        scene->addChild(view);
        view->setPageChangedCallback([this](PageView*, int index) { turns.push_back(index); });
    }

    // A finger that crosses `dx` in `moves` equal steps, one a frame, then lifts.
    void swipe(float dx, int moves)
    {
        EventDispatcher& input = *director()->getEventDispatcher();
        Vec2 at(100, 50);
        input.dispatchTouchBegan(0, at);
        for (int i = 0; i < moves; ++i) {
            step(kFrame);
            at.x += dx / static_cast<float>(moves);
            input.dispatchTouchMoved(0, at);
        }
        input.dispatchTouchEnded(0, at);
        step(kFrame, 30);
    }

    RefPtr<PageView> view;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesSitOneViewApartAndSettleOnWholePages)
{
    ASSERT_EQ(view->getPages().size(), 3u);
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 100));
    EXPECT_EQ(view->getPages()[2]->getPosition(), Vec2(400 + 10, 5)); // centred in its slot

    swipe(-60, 20); // a slow drag of less than half a page springs back
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    swipe(-120, 20); // past half a page
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));

    swipe(-40, 2); // short but quick: a swipe turns the page
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    swipe(-150, 3); // nothing after the last page
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));
    EXPECT_EQ(turns, (std::vector<int>{1, 2}));

    view->setCurrentPageIndex(0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

} // namespace
} // namespace k2d
