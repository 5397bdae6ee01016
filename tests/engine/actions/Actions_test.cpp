/*
 * Runs timed actions on nodes of a live scene and reads the nodes back at chosen moments. Time
 * moves only when run() or step() is called, so each expected value follows from the frames
 * stepped so far. The checks go from single tweens and easing curves to sequences, repeats and
 * callbacks that change the running actions in the middle of a frame. The base fixture rebuilds
 * the director and scene for each test, so a node added by one test is not seen by the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../EngineTest.h"
#include "actions/ActionManager.h"
#include "actions/Actions.h"
#include "scene/Node.h"

namespace k2d {
namespace {

// With no rounding in the step, 0.25 s is exactly 16 frames, so the values read after them can be
// compared tightly.
constexpr float kFrame = 1.f / 64.f; // exact in binary, close to a real frame

class ActionsTest : public EngineTest {
protected:
    // The node joins the running scene before it is returned, so an action given to it starts with
    // the next step instead of being held.
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Steps frames until `seconds` have passed.
    static void run(float seconds) { step(kFrame, static_cast<int>(std::lround(seconds / kFrame))); }
};

TEST_F(ActionsTest, AFlightReadsAsItsStepsAndTakesExactlyTheirSum)
{
    // Pop after 0.25 s, settle, wait, fly while shrinking, arrive, remove itself.
    Node* coin = addNode();
    coin->setPosition(0.f, 0.f);
    float arrivedAt = -1.f;
    float now = 0.f;
    // Sums the frame times the scene receives, so that the callback in the sequence can note when
    // it ran.
    scene->schedule([&](float dt) { now += dt; }, "clock");
    coin->runAction(sequence(delay(0.25f), scaleTo(0.2f, 1.3f), scaleTo(0.2f, 1.f), delay(0.5f),
                             spawn(moveTo(0.3f, {300.f, 600.f}), scaleTo(0.3f, 0.75f)),
                             callFunc([&] { arrivedAt = now; }), removeSelf()));
    run(0.25f);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.f);
    run(0.125f);
    // At 0.375 s, 0.125 s of the 0.2 s growth has passed: 1 + 0.3 * 0.625 = 1.1875.
    EXPECT_FLOAT_EQ(coin->getScale(), 1.1875f);
    run(0.125f);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.225f) << "settling back from 1.3";
    run(0.875f); // 1.375 s: three quarters of the flight
    // The flight starts at 1.15 s, so 0.225 s of its 0.3 s have passed: x is 300 * 0.75 = 225 and
    // the scale is 1 - 0.25 * 0.75 = 0.8125.
    EXPECT_FLOAT_EQ(coin->getPositionX(), 225.f);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.8125f);
    EXPECT_LT(arrivedAt, 0.f);
    run(0.125f);
    // The steps add up to 1.45 s, which lies between frame 92 (1.4375 s) and frame 93 (1.453125
    // s), so the callback can only be placed to within a frame.
    EXPECT_NEAR(arrivedAt, 1.45f, kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "removed itself after arriving";
}

struct TweenCase {
    const char* name;
    std::function<ActionInterval*()> make;
    std::function<float(Node*)> read;
    // The values expected after 0.5 s and after the full second; every action in the table lasts 1
    // s.
    float half;
    float end;
};

TEST_F(ActionsTest, TweensDriveTheirValueFromWhereItStands)
{
    // The numbers depend on the starting state set in the loop below. From x = 10, moveTo 110 is
    // at 60 halfway. From 350 degrees, rotateTo 10 goes up by 20 instead of back by 340, and the
    // result stays at 370 without being wrapped.
    const TweenCase cases[] = {
        {"moveTo",
         [] {
             return moveTo(1.f, {110.f, 0.f});
         },
         [](Node* n) { return n->getPositionX(); }, 60.f, 110.f},
        {"moveBy",
         [] {
             return moveBy(1.f, {-10.f, 0.f});
         },
         [](Node* n) { return n->getPositionX(); }, 5.f, 0.f},
        {"scaleBy", [] { return scaleBy(1.f, 3.f); }, [](Node* n) { return n->getScaleY(); }, 2.f, 3.f},
        {"rotateTo the short way", [] { return rotateTo(1.f, 10.f); },
         [](Node* n) { return n->getRotation(); }, 360.f, 370.f},
        {"rotateBy", [] { return rotateBy(1.f, -90.f); }, [](Node* n) { return n->getRotation(); }, 305.f,
         260.f},
        {"fadeOut", [] { return fadeOut(1.f); }, [](Node* n) { return float(n->getOpacity()); }, 64.f, 0.f},
        {"tintTo",
         [] {
             return tintTo(1.f, {0, 0, 0});
         },
         [](Node* n) { return float(n->getColor().r); }, 128.f, 0.f},
        {"jumpBy: a peak halfway",
         [] {
             return jumpBy(1.f, {0.f, 0.f}, 40.f, 1);
         },
         [](Node* n) { return n->getPositionY(); }, 40.f, 0.f},
        {"bezierBy",
         [] {
             return bezierBy(1.f, {{0.f, 40.f}, {20.f, 40.f}, {20.f, 0.f}});
         },
         [](Node* n) { return n->getPositionY(); }, 30.f, 0.f},
        {"eased in",
         [] {
             return easeIn(moveBy(1.f, {0.f, 100.f}), 2.f);
         },
         [](Node* n) { return n->getPositionY(); }, 25.f, 100.f},
        {"eased back out overshoots",
         [] {
             return easeBackOut(moveBy(1.f, {0.f, 100.f}));
         },
         [](Node* n) { return n->getPositionY(); }, 100.f * 1.0877f, 100.f},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(10.f, 0.f);
        node->setScale(1.f);
        node->setRotation(350.f);
        node->setOpacity(128);
        node->setColor({255, 255, 255});
        node->runAction(c.make());
        run(0.5f);
        // The looser tolerance covers values given here in rounded form, such as the tint, whose
        // exact half is 127.5.
        EXPECT_NEAR(c.read(node), c.half, 0.6f);
        run(0.5f);
        EXPECT_NEAR(c.read(node), c.end, 1e-3f);
        // A finished action must also leave the node's list by itself.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, EveryEasingStartsAtZeroAndEndsAtOne)
{
    // Reaches every easing only while BounceInOut is the last enumerator and the values have no
    // gaps.
    for (int k = 0; k <= static_cast<int>(Easing::BounceInOut); ++k) {
        SCOPED_TRACE(k);
        const auto kind = static_cast<Easing>(k);
        // The last argument is 0 even for kinds that use it as a rate. Raising time to that power
        // directly would give 1 at time 0, since pow(0, 0) is 1.
        EXPECT_NEAR(applyEasing(kind, 0.f, 0.f), 0.f, 1e-3f);
        EXPECT_NEAR(applyEasing(kind, 1.f, 0.f), 1.f, 1e-3f);
    }
    // Out mirrors a power curve: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(applyEasing(Easing::Out, 0.5f, 2.f), 0.75f);
    EXPECT_FLOAT_EQ(applyEasing(Easing::SineInOut, 0.5f, 0.f), 0.5f);
    EXPECT_LT(applyEasing(Easing::BackIn, 0.3f, 0.f), 0.f) << "back-in pulls back first";
    EXPECT_NEAR(applyEasing(Easing::BounceOut, 1.f / 2.75f, 0.f), 1.f, 1e-4f) << "the first bounce lands";
}

TEST_F(ActionsTest, RepeatsRestartAndCarryOverTheTimeThatRanPast)
{
    Node* node = addNode();
    int laps = 0;
    node->runAction(repeat(sequence(moveBy(0.25f, {1.f, 0.f}), callFunc([&] { ++laps; })), 3));
    Node* spinner = addNode();
    spinner->runAction(repeatForever(moveBy(0.25f, {1.f, 0.f})));
    // The third frame ends at 0.28125 s, 0.03125 s past the first lap. If that rest were dropped
    // at each restart, the spinner would fall short of 1.125 / 0.25 = 4.5 laps.
    step(0.09375f, 12); // 1.125 s in frames that do not divide the laps
    EXPECT_EQ(laps, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.f);
    EXPECT_NEAR(spinner->getPositionX(), 4.5f, 1e-4f);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);

    Node* blinker = addNode();
    blinker->runAction(blink(1.f, 4));
    // One blink lasts 0.25 s, so the reads at 0.0625, 0.1875 and 0.3125 s fall in the first hidden
    // half, the first shown half and the second hidden half.
    run(0.0625f); // each quarter: hidden, then shown
    EXPECT_FALSE(blinker->isVisible());
    run(0.125f);
    EXPECT_TRUE(blinker->isVisible());
    run(0.125f);
    EXPECT_FALSE(blinker->isVisible());
    blinker->stopAllActions();
    EXPECT_TRUE(blinker->isVisible()) << "stopping gives back the visibility it had";
}

TEST_F(ActionsTest, ActionsWaitForTheSceneAndAreFoundByTag)
{
    Node* node = Node::create();
    Action* slide = node->runAction(moveBy(1.f, {100.f, 0.f}));
    slide->setTag(5);
    run(0.5f);
    EXPECT_EQ(node->getPositionX(), 0.f) << "held until the node runs";
    scene->addChild(node);
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    EXPECT_EQ(node->getActionByTag(5), slide);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    // A stopped action leaves the node where it was, neither finishing the move nor undoing it.
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
}

TEST_F(ActionsTest, CallbacksMayStopRemoveAndStartActionsMidFrame)
{
    // Taken before any node exists, so the scene and director are already counted and only what
    // this test creates can change the figure.
    const int64_t before = Ref::liveCount();
    std::string log;
    Node* a = addNode();
    Node* b = addNode();
    // a removes itself mid-sequence: the steps after it never run.
    a->runAction(sequence(callFunc([&] { log += '1'; }), removeSelf(), callFunc([&] { log += 'X'; })));
    // b's first action stops b's second before it steps, and starts a third.
    b->runAction(callFunc([&] {
        log += '2';
        b->stopActionByTag(9);
        b->runAction(callFunc([&] { log += '4'; }));
    }));
    b->runAction(callFunc([&] { log += 'Y'; }))->setTag(9);
    // c stops everything of its own from inside its own sequence.
    Node* c = addNode();
    // The action being stopped is the one whose callback is still executing, so it has to stay
    // alive until that callback returns.
    c->runAction(sequence(callFunc([&] {
                              log += '3';
                              c->stopAllActions();
                          }),
                          callFunc([&] { log += 'Z'; })));
    step(kFrame);
    // Callbacks take no time, so a whole sequence could finish in this one step; X, Y and Z are
    // missing because they were cancelled, not because they were not yet due.
    EXPECT_EQ(log, "123");
    step(kFrame);
    // The action b started from inside its own callback waits for the next frame.
    EXPECT_EQ(log, "1234");
    scene->removeAllChildren();
    step(kFrame);
    EXPECT_EQ(Ref::liveCount(), before) << "nodes and actions all released";
}

} // namespace
} // namespace k2d
