/*
 * Checks how the event dispatcher picks listeners for touches and keys, and in what order. The
 * fixture gives the director a view whose frame matches the design size; tests then attach
 * listeners to nodes of the scene, dispatch input by hand, and compare a string that the handlers
 * append to. Since each handler adds its own letters, one string comparison proves who was called,
 * in which order, and who was left out. The string grows across dispatches, so a test either
 * clears it between taps or expects the accumulated text.
 */
#include <gtest/gtest.h>

#include <string>

#include "../EngineTest.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Node.h"
#include "scene/View.h"

namespace k2d {
namespace {

// With a 720 x 1280 frame the design is the frame, but y points down in frame points.
Vec2 frame(float x, float y)
{
    // Flips design y to frame y: design (10, 10) becomes (10, 1270), so tests can state positions
    // in design units.
    return {x, 1280.f - y};
}

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Frame and design are both 720 x 1280, so the scale is 1 and a 5-point finger move stays
        // a 5-point delta in the design.
        RefPtr<View> view = View::create("test", {720.f, 1280.f});
        view->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
        director()->setView(view);
    }

    EventDispatcher& dispatcher() { return *director()->getEventDispatcher(); }

    // A node with a one-by-one listener that logs "<name><phase>" and claims when told.
    EventListenerTouchOneByOne* listen(Node* node, char name, bool claims, bool swallows)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The flags are captured by value because the handler runs long after listen() has
        // returned. The returned claim decides whether this listener hears the later phases of the
        // same touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log += name;
            log += 'b';
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { (log += name) += 'm'; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { (log += name) += 'e'; };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { (log += name) += 'c'; };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Began and ended at one point with no move between, so a claiming listener logs exactly two
    // phases, such as "fbfe" for 'f'.
    void tap(int id = 0)
    {
        dispatcher().dispatchTouchBegan(id, frame(10.f, 10.f));
        dispatcher().dispatchTouchEnded(id, frame(10.f, 10.f));
    }

    std::string log;
};

// The nodes are drawn in the order behind, back, front, so touches ask f, a, c. In the second tap
// all three log a began, but 'a' returned false and gets no end: fb ab cb, then fe ce.
TEST_F(EventDispatcherTest, TheNodeDrawnLastIsAskedFirstAndASwallowerEndsTheSearch)
{
    Node* back = Node::create();
    Node* behind = Node::create(); // negative z: drawn before `back`
    Node* front = Node::create();
    scene->addChild(back, 0);
    back->addChild(behind, -1);
    scene->addChild(front, 1);
    listen(behind, 'c', true, false);
    listen(back, 'a', false, false);
    EventListenerTouchOneByOne* top = listen(front, 'f', true, true);

    tap();
    EXPECT_EQ(log, "fbfe") << "front claims and swallows";
    log.clear();
    top->setSwallowTouches(false);
    tap();
    EXPECT_EQ(log, "fbabcbfece") << "without swallowing everyone is asked; claimers see the end";

    log.clear();
    back->setVisible(false); // hides `behind` too
    front->removeFromParent();
    tap();
    EXPECT_EQ(log, "") << "hidden and removed nodes are not asked";
}

// Finger 1 is refused at its began, so its move and end leave no trace. Finger 0 goes from (100,
// 200) to (105, 205): the delta is (5, 5) while the start location stays where the finger landed.
TEST_F(EventDispatcherTest, EachFingerIsItsOwnTouchWithDesignCoordinates)
{
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    std::string fingers;
    listener->onTouchBegan = [&](Touch* t, Event*) {
        fingers += "b" + std::to_string(t->getID());
        return t->getID() == 0; // only the first finger is claimed
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        fingers += "m" + std::to_string(t->getID());
        EXPECT_EQ(t->getDelta(), Vec2(5.f, 5.f));
        EXPECT_EQ(t->getStartLocation(), Vec2(100.f, 200.f));
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { fingers += "e" + std::to_string(t->getID()); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    dispatcher().dispatchTouchBegan(0, frame(100.f, 200.f));
    dispatcher().dispatchTouchBegan(1, frame(300.f, 300.f));
    dispatcher().dispatchTouchMoved(1, frame(305.f, 305.f));
    dispatcher().dispatchTouchMoved(0, frame(105.f, 205.f));
    dispatcher().dispatchTouchEnded(1, frame(305.f, 305.f));
    dispatcher().dispatchTouchEnded(0, frame(105.f, 205.f));
    dispatcher().dispatchTouchMoved(0, frame(1.f, 1.f)); // finger already lifted
    EXPECT_EQ(fingers, "b0b1m0e0");
}

TEST_F(EventDispatcherTest, ABeganHandlerMayStopPropagationWithoutClaiming)
{
    Node* screen = Node::create();
    Node* gate = Node::create();
    scene->addChild(screen);
    // The high z order draws the gate above the screen, so it is asked first and can cut the
    // search off.
    scene->addChild(gate, 1000000);
    listen(screen, 's', true, true);
    auto* listener = EventListenerTouchOneByOne::create();
    bool open = false;
    listener->onTouchBegan = [&](Touch*, Event* event) {
        if (!open) {
            event->stopPropagation();
        }
        // Returning false keeps the gate out of the touch in both taps. While closed, only
        // stopPropagation() keeps 's' from being asked, and 's' then misses the end as well,
        // having claimed nothing.
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, gate);
    tap();
    EXPECT_EQ(log, "");
    open = true;
    tap();
    EXPECT_EQ(log, "sbse");
}

// During the first tap the handler drops 'x' before its turn, so it never logs although it would
// claim. The new 'n' logs nothing until the second tap, which appends "nbne" to the earlier
// "close".
TEST_F(EventDispatcherTest, ListenersAndNodesRemovedDuringDispatchAreSafe)
{
    const int64_t before = Ref::liveCount();
    Node* dialog = Node::create();
    Node* below = Node::create();
    scene->addChild(below, 0);
    scene->addChild(dialog, 1);
    // The dialog closes itself (its node dies with its last owner) and drops the listener
    // below it, and adds a new one that must wait for the next touch.
    auto* closer = EventListenerTouchOneByOne::create();
    EventListenerTouchOneByOne* belowListener = listen(below, 'x', true, true);
    closer->onTouchBegan = [&, dialog](Touch*, Event* event) {
        log += "close";
        EXPECT_EQ(event->getCurrentTarget(), dialog);
        dialog->removeFromParent();
        EXPECT_FALSE(dialog->isRunning()) << "the node outlives its own handler";
        dispatcher().removeEventListener(belowListener);
        listen(scene, 'n', true, true);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(closer, dialog);
    // Without this step the pool would still own the dialog, and its removal inside the handler
    // would not put its lifetime to the test.
    step(0.f); // the pool lets go: the scene holds the dialog alone
    tap();
    EXPECT_EQ(log, "close");
    tap();
    EXPECT_EQ(log, "closenbne");
    // The 'n' listener hangs on the scene itself, which outlives the test body, so it must be
    // removed by hand before the live count can return to its starting value.
    dispatcher().removeEventListenersForTarget(scene);
    scene->removeAllChildren();
    step(0.f);
    EXPECT_EQ(Ref::liveCount(), before);
}

// While the parent is paused, neither 'p' nor 'k' appears. After resuming, the child is asked
// first because it is drawn over its parent: cb pb, ce pe, then k for the key.
TEST_F(EventDispatcherTest, APausedNodeHearsNothingUntilResumedAndItsChildrenStillHear)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    listen(parent, 'p', true, false);
    listen(child, 'c', true, false);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode, Event*) { log += 'k'; };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, parent);

    dispatcher().pauseEventListenersForTarget(parent);
    tap();
    dispatcher().dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(log, "cbce");
    EXPECT_TRUE(dispatcher().hasListenersForTarget(parent)) << "paused, not removed";

    log.clear();
    dispatcher().resumeEventListenersForTarget(parent);
    tap();
    dispatcher().dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(log, "cbpbcepek");
}

TEST_F(EventDispatcherTest, TheBackKeyIsCodeSixAndReachesHiddenNodes)
{
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    Node* outside = Node::create(); // never in the scene
    std::string keys;
    for (Node* node : {hidden, outside}) {
        auto* listener = EventListenerKeyboard::create();
        // The node is captured by value because the loop variable changes with each pass; the
        // string is captured by reference so that both listeners write to the same one.
        listener->onKeyPressed = [&keys, node, hidden](KeyCode code, Event*) {
            keys += (node == hidden ? "h" : "o") + std::to_string(static_cast<int>(code));
        };
        listener->onKeyReleased = [&keys](KeyCode, Event*) { keys += "r"; };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }
    // Fixed priorities: negative before the scene graph, positive after it.
    auto* first = EventListenerKeyboard::create();
    first->onKeyPressed = [&keys](KeyCode, Event*) { keys += "<"; };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    auto* last = EventListenerKeyboard::create();
    last->onKeyPressed = [&keys](KeyCode, Event*) { keys += ">"; };
    dispatcher().addEventListenerWithFixedPriority(last, 1);

    // The press gives "<", "h6" and ">". The release adds a single "r": the fixed-priority
    // listeners set no release handler, and the node outside the scene hears neither event, or
    // "o6" and a second "r" would show.
    dispatcher().dispatchKey(KeyCode::Back, true);
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(keys, "<h6>r");
}

} // namespace
} // namespace k2d
