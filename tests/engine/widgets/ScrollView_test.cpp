/*
 * Drives a ScrollView by touches, or by an animated offset, one frame at a time, and checks where
 * its content offset ends up. The fixture opens the list at its top. drag() lands and moves the
 * finger but leaves it down, so a test lifts it itself with dispatchTouchEnded, and settle() then
 * runs frames until the view reports that it has stopped. Offsets run from -600 at the top to 0 at
 * the bottom, so a finger moving up raises the offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../EngineTest.h"
#include "input/EventDispatcher.h"
#include "widgets/Layout.h"
#include "widgets/ScrollView.h"

namespace k2d {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A 300 x 300 view over a 300 x 900 list, opened at its top (offset -600).
class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        view = ScrollView::create();
        view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        view->setViewSize({300, 300});
        view->setInnerContainerSize({300, 900});
        // Comes after both sizes, since the top offset follows from them: 300 - 900 = -600.
        view->jumpToTop();
        scene->addChild(view);
    }

    EventDispatcher& input() { return *director()->getEventDispatcher(); }

    // A finger that lands at `from` and moves by `delta` each frame, `moves` times.
    Vec2 drag(Vec2 from, Vec2 delta, int moves)
    {
        input().dispatchTouchBegan(0, from);
        for (int i = 0; i < moves; ++i) {
            // A frame passes before each move, which gives the finger a speed: 40 a frame is 2400
            // units a second.
            step(kFrame);
            from += delta;
            input().dispatchTouchMoved(0, from);
        }
        // The finger is still down. Lifting it at this point adds no movement of its own.
        return from;
    }

    // Runs frames until the view stops moving by itself; false after 10 s.
    bool settle(std::vector<float>* offsets = nullptr)
    {
        for (int i = 0; i < 600; ++i) {
            // The step comes before the check, so `offsets` has at least one entry and max_element
            // has something to point at.
            step(kFrame);
            if (offsets)
                offsets->push_back(view->getContentOffset().y);
            if (!view->isScrolling())
                return true;
        }
        return false;
    }

    RefPtr<ScrollView> view;
};

TEST_F(ScrollViewTest, FlingGlidesPastTheEdgeAndBouncesBackToIt)
{
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    // The drag covers 6 x 40 = 240 of the 600, so the other 360 must come from the glide after the
    // lift.
    const Vec2 end = drag({150, 100}, {0, 40}, 6);
    input().dispatchTouchEnded(0, end);
    std::vector<float> offsets;
    ASSERT_TRUE(settle(&offsets));
    EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 0.f); // it overshot the bottom edge
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));                   // and rests exactly on it
}

TEST_F(ScrollViewTest, WithoutBounceItStopsAtTheEdge)
{
    view->setBounceEnabled(false);
    const Vec2 end = drag({150, 100}, {0, 40}, 6);
    input().dispatchTouchEnded(0, end);
    std::vector<float> offsets;
    ASSERT_TRUE(settle(&offsets));
    EXPECT_LE(*std::max_element(offsets.begin(), offsets.end()), 0.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, SlowDragWithARestBeforeLiftDoesNotGlide)
{
    const Vec2 end = drag({150, 100}, {0, 10}, 10);
    const float offset = view->getContentOffset().y;
    EXPECT_NEAR(offset, -600 + 100, 0.01f);
    // Twelve frames are 0.2 s without a move, so the earlier speed must no longer count at the
    // lift.
    step(kFrame, 12); // the finger rests
    input().dispatchTouchEnded(0, end);
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->getContentOffset().y, offset);
}

TEST_F(ScrollViewTest, MoveCheckIsAskedEveryMoveAndMayVetoIt)
{
    std::vector<float> asked;
    view->setMoveCheck([&](ScrollView* sender, float dy) {
        EXPECT_EQ(sender, view.get());
        asked.push_back(dy);
        return dy < 0.f; // only downward moves
    });
    Vec2 at = drag({150, 150}, {0, 20}, 3);
    EXPECT_EQ(asked, (std::vector<float>{20, 20, 20}));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    // The finger goes from y 210 to 130. The check gets the step since the last move, -80, and not
    // the -20 from where the finger landed.
    at += Vec2(0, -80);
    input().dispatchTouchMoved(0, at);
    EXPECT_EQ(asked.back(), -80.f);
    EXPECT_LT(view->getContentOffset().y, -600.f); // pulled past the top edge, damped
    input().dispatchTouchEnded(0, at);
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, DragThatStartsOnAButtonScrollsAndCancelsThePress)
{
    RefPtr<Widget> button = Widget::create();
    button->setContentSize({100, 100});
    button->setPosition({150, 750}); // in the container; on screen at (150, 150)
    button->setTouchEnabled(true);
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { events.push_back(type); });
    button->addClickEventListener([&](Ref*) { ++clicks; });
    // Inside a clipping panel of the list: the list still sees the drag.
    RefPtr<Layout> panel = Layout::create();
    panel->setContentSize({300, 900});
    panel->setClippingEnabled(true);
    panel->addChild(button);
    view->addChild(panel);
    step(kFrame);

    // A tap clicks.
    input().dispatchTouchBegan(0, {150, 150});
    input().dispatchTouchEnded(0, {150, 150});
    EXPECT_EQ(clicks, 1);
    // Drops the tap's Began and Ended, so the checks below see the drag's events alone.
    events.clear();

    // A drag scrolls the list under the finger and the button lets go.
    const Vec2 end = drag({150, 150}, {0, 15}, 4);
    EXPECT_NEAR(view->getContentOffset().y, -600 + 60, 0.01f);
    EXPECT_FALSE(button->isHighlighted());
    // The button rode up 60 with the list, so the finger lifts at (150, 210), over its centre.
    // Without the cancel this would be a click.
    input().dispatchTouchEnded(0, end);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), Widget::TouchEventType::Began);
    EXPECT_NE(std::find(events.begin(), events.end(), Widget::TouchEventType::Canceled), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), Widget::TouchEventType::Ended), events.end());
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration)
{
    int scrolls = 0;
    view->addEventListener([&](Ref*, ScrollView::EventType type) {
        if (type == ScrollView::EventType::Scrolling)
            ++scrolls;
    });
    view->setContentOffset({0, -300}, true);
    // The animated call itself moves nothing; the frames that follow do.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    step(kFrame, 4);
    EXPECT_GT(view->getContentOffset().y, -600.f);
    EXPECT_LT(view->getContentOffset().y, -300.f);
    // Ten frames in all, about 0.17 s, must be enough to arrive, while four must not.
    step(kFrame, 6);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GE(scrolls, 5);
}

} // namespace
} // namespace k2d
