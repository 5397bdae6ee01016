// Touches and keys reach the game's nodes through the real dispatch: a tap lands on the
// node a path names, at every window size, through moved, scaled and turned parents; a
// drag passes every point; a second finger is its own touch; the back key reaches hidden
// nodes; and the background stops the frames but not the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "Probe.h"
#include "core/Clock.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace k2d;

namespace korvane::test {
namespace {

// Passed as the panel's order when it joins the scene, so the probes lie above what the first
// scene already holds there.
constexpr int kOnTop = 10000;
constexpr Size kProbeSize{80.f, 60.f};

::testing::AssertionResult near(Vec2 actual, Vec2 expected)
{
    // Allowed per axis, not as a distance: a point off by 0.4 in both x and y still passes.
    constexpr float kTolerance = 0.5f;
    if (std::abs(actual.x - expected.x) > kTolerance || std::abs(actual.y - expected.y) > kTolerance) {
        return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                             << expected.x << ", " << expected.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Two probes side by side in a panel that is moved, scaled and turned, on top of the
// game's first scene.
class InputTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the panel is added to `game.scene()` below.
        GameTest::SetUp();
        Node* panel = Node::create();
        panel->setName("panel");
        panel->setPosition({300.f, 700.f});
        panel->setScale(1.5f);
        panel->setRotation(30.f);
        left = Probe::create("left", kProbeSize);
        right = Probe::create("right", kProbeSize);
        // In the panel's own units: the probes are 80 wide, so a gap of 40 is left between them,
        // and the panel's scale of 1.5 puts their origins 180 apart outside it.
        right->setPosition({120.f, 0.f});
        panel->addChild(left);
        panel->addChild(right);
        game.scene()->addChild(panel, kOnTop);
    }

    // The centre in a probe's own space, (40, 30). Touches are compared in that space, so the
    // expected point stays the same however the panel is moved, scaled or turned.
    Vec2 centre() const { return {kProbeSize.width / 2, kProbeSize.height / 2}; }

    Probe* left = nullptr;
    Probe* right = nullptr;
};

struct WindowSize {
    int width;
    int height;
};

// Adds only the parameter interface, because `InputTest` already brings in gtest's `Test` base and
// `TestWithParam` would bring in a second one.
class TapAtEverySize : public InputTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(TapAtEverySize, ReachesTheNamedNodeAtItsCentre)
{
    const WindowSize size = GetParam();
    ASSERT_TRUE(game.resize(size.width, size.height));
    // A captured frame as wide as the window shows that the new size reached the rendering too.
    EXPECT_EQ(game.capture().width(), size.width);

    ASSERT_TRUE(game.tap("panel/right"));
    EXPECT_EQ(right->phases(), "b0 e0");
    // An assertion that ends the test, as the next line indexes the list.
    ASSERT_EQ(right->felt.size(), 2u);
    EXPECT_TRUE(near(right->felt[0].local, centre()));
    EXPECT_EQ(left->phases(), "");
}

// The default window, a tall phone, a tablet's wide bars and the largest window.
INSTANTIATE_TEST_SUITE_P(Windows, TapAtEverySize,
                         ::testing::Values(WindowSize{432, 768}, WindowSize{720, 1600},
                                           WindowSize{1024, 1280},
                                           WindowSize{GameHarness::kMaxWidth, GameHarness::kMaxHeight}));

TEST_F(InputTest, ATapThatCannotLandSaysWhyAndTouchesNothing)
{
    // Never added to a parent, so the tap by pointer further down has a node outside the running
    // scene to refuse.
    Probe* stray = Probe::create("stray", kProbeSize);
    struct Case {
        const char* path;
        void (*prepare)(Probe& right);
        // Looked for as a part of the message, so a case may give just its beginning, as the last
        // one does.
        const char* reason;
    };
    const Case cases[] = {
        {"panel/nope", [](Probe&) {}, "no 'nope' under 'panel' (children: left, right)"},
        {"nope/right", [](Probe&) {}, "no 'nope' under the root"},
        {"panel/right", [](Probe& r) { r.setVisible(false); }, "'right': it is hidden"},
        {"panel/right",
         [](Probe& r) {
             r.setPosition({2000.f, 0.f});
         },
         "'right': its centre"},
    };
    for (const Case& c : cases) {
        // Undoes the case before: without this, `right` would still be hidden when the off-screen
        // case runs, and that reason could not be told from the hidden one.
        right->setVisible(true);
        right->setPosition({120.f, 0.f});
        c.prepare(*right);
        const ::testing::AssertionResult tapped = game.tap(c.path);
        EXPECT_FALSE(tapped);
        EXPECT_NE(std::string(tapped.message()).find(c.reason), std::string::npos) << tapped.message();
    }
    const ::testing::AssertionResult outside = game.tap(stray);
    EXPECT_FALSE(outside);
    EXPECT_NE(std::string(outside.message()).find("not in the running scene"), std::string::npos);
    // Joined phases are empty only if all three probes felt nothing, in the refused taps by path
    // as well as the one by pointer.
    EXPECT_EQ(left->phases() + right->phases() + stray->phases(), "");
}

TEST_F(InputTest, ADragPassesEveryPointWithFramesBetween)
{
    const Vec2 from = GameHarness::centreOf(*left);
    const Vec2 to = GameHarness::centreOf(*right);
    const uint64_t before = Director::getInstance()->getTotalFrames();

    game.drag({from, (from + to) / 2, to}, 0, 3);

    // Three points have two gaps between them, and three frames in each gap make six.
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - before, 6u);
    // The finger stays with the node that took it, wherever it goes.
    EXPECT_EQ(left->phases(), "b0 m0 m0 e0");
    EXPECT_EQ(right->phases(), "");
    ASSERT_EQ(left->felt.size(), 4u);
    EXPECT_TRUE(near(left->felt[0].local, centre()));
    // The third touch felt is the second move, at the centre of `right`. Both probes share a
    // parent and lie 120 apart in it, so `left` sees that point at (160, 30), well outside its own
    // 80 by 60.
    EXPECT_TRUE(near(left->felt[2].local, centre() + Vec2{120.f, 0.f}));
    EXPECT_TRUE(near(left->felt[3].local, centre() + Vec2{120.f, 0.f}));
}

TEST_F(InputTest, ASecondFingerIsATouchOfItsOwn)
{
    game.touchDown(0, GameHarness::centreOf(*left));
    game.touchDown(1, GameHarness::centreOf(*right));
    game.frames(2);
    // The second finger lifts first, so a release matched by order instead of by finger number
    // would reach the wrong probe.
    game.touchUp(1, GameHarness::centreOf(*right));
    game.touchUp(0, GameHarness::centreOf(*left));

    EXPECT_EQ(left->phases(), "b0 e0");
    EXPECT_EQ(right->phases(), "b1 e1");
}

TEST_F(InputTest, TheBackKeyReachesHiddenNodesAsKeySix)
{
    right->setVisible(false);
    game.pressBack();
    EXPECT_EQ(right->pressed, (std::vector<Pressed>{{KeyCode::Back, true}}));
    game.releaseBack();
    game.back();
    // The separate press and release gave two entries and `back()` gives two more, so the last
    // entry, index 3, is a release.
    EXPECT_EQ(right->pressed.size(), 4u);
    EXPECT_EQ(right->pressed[3], (Pressed{KeyCode::Back, false}));
    EXPECT_EQ(static_cast<int>(right->pressed[0].key), 6);
    EXPECT_EQ(left->pressed.size(), 4u);
}

TEST_F(InputTest, TheBackgroundStopsFramesButNotTheClock)
{
    int fired = 0;
    left->scheduleOnce([&](float) { ++fired; }, 1.f, "probe");
    const uint64_t frames = Director::getInstance()->getTotalFrames();
    const int64_t wall = Clock::now();

    game.enterBackground();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    game.advance(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
    // The wall clock counts whole seconds here and moves the full five although no frame ran.
    EXPECT_EQ(Clock::now(), wall + 5);

    game.enterForeground();
    EXPECT_FALSE(Director::getInstance()->isPaused());
    game.advance(0.9);
    // Had the five seconds in the background counted towards the one-second timer, it would have
    // fired by now. It fires only after 0.9 and 0.2 seconds of running frames add up to 1.1.
    EXPECT_EQ(fired, 0);
    game.advance(0.2);
    EXPECT_EQ(fired, 1);
}

} // namespace
} // namespace korvane::test
