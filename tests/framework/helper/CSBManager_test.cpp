// The layout cache and the ways it places and plays layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../FrameTest.h"
#include "LogCapture.h"
#include "framework/helper/CSBManager.h"
#include "layout/Timeline.h"
#include "scene/Node.h"
#include "scene/Scene.h"

using namespace k2d;

namespace {

using korvane::test::LogCapture;

// A 100-wide layout whose one child "dot" walks from x 0 to 30 over 30 frames (0.5 s).
std::string layout(int width)
{
    // Drives CSBManager with small JSON layouts that the tests write themselves, then moves game
    // time on and reads the x of the child "dot" to see what is playing. The dot walks one unit
    // per frame at 60 frames a second, so its x is the frame the timeline has reached: 0.25 s
    // gives frame 15 and x 15. Layouts are cached by file name, so each test uses names of its own
    // and rewrites a file only where the cache itself is tested.
    return R"({"version": 1, "root": {"name": "", "size": [)" + std::to_string(width) + R"(, 100],
        "children": [{"name": "dot"}]},
      "timeline": {"fps": 60, "duration": 30, "animations": {"in": [0, 10]},
        "tracks": [{"node": "dot", "property": "position",
                    "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [30, 0]}]}]}})";
}

class CSBManagerTest : public korvane::test::FrameTest {
protected:
    // A layout file in the writable directory, which the file lookup searches first.
    std::string put(const std::string& name, const std::string& json)
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its name is handed to a loader.
        std::ofstream(game.writableDir() + name) << json;
        return name;
    }
    // The child is used without a check: the node must come from layout() and must still be alive,
    // which a once-only animation is not after its last frame.
    static float dotX(Node* node) { return node->getChildByName("dot")->getPositionX(); }

    void SetUp() override
    {
        FrameTest::SetUp();
        // The parent hangs in the game's scene, so that game.advance() reaches the layouts placed
        // under it.
        parent = Node::create();
        game.scene()->addChild(parent);
    }

    CSBManager& csb = *CSBManager::getInstance();
    Node* parent = nullptr;
};

TEST_F(CSBManagerTest, ReadsAFileOnceUntilItIsLoadedAgain)
{
    const std::string name = put("cache_once.csb", layout(100));
    EXPECT_EQ(csb.createNode(name)->getContentSize().width, 100.f);
    // The file on disk is now 200 wide while the cache still holds the 100-wide text. The next
    // createNode() must show the old width, and only loadData() brings in the new one.
    put(name, layout(200));
    Node* cached = csb.createNode(name);
    EXPECT_EQ(cached->getContentSize().width, 100.f);
    // With both cascades on, a caller can fade or tint a whole layout through its root node.
    EXPECT_TRUE(cached->isCascadeOpacityEnabled());
    EXPECT_TRUE(cached->isCascadeColorEnabled());

    EXPECT_TRUE(csb.loadData(name));
    EXPECT_EQ(csb.createNode(name)->getContentSize().width, 200.f);
}

TEST_F(CSBManagerTest, AnUnreadableLayoutGivesNothingAndIsTriedAgain)
{
    const std::string name = "arrives_later.csb";
    game.expectMissing(name);
    EXPECT_EQ(csb.createNode(name), nullptr);
    EXPECT_EQ(csb.createTimeline(name), nullptr);
    EXPECT_EQ(csb.addCSBNode(name, parent, {}, 0), nullptr);
    EXPECT_EQ(csb.addLoopAnim(name, parent, {}, 0), nullptr);
    // The callback must not run when there is nothing to play, so code that waits for it cannot
    // count on it after a failed load.
    csb.runOnceActionByCsb(parent, name, [] { ADD_FAILURE() << "nothing to play"; });
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // Same name as the failed calls above: a failure is not remembered, so the layout loads as
    // soon as its file is there.
    put(name, layout(100));
    EXPECT_NE(csb.createNode(name), nullptr);
    // This is well-formed JSON, but its root has no "name" key; the result is null, as for an
    // absent file.
    put("malformed.csb", R"({"version": 1, "root": {"nmae": ""}})");
    EXPECT_EQ(csb.addOnceAnim("malformed.csb", parent, {}, 0, nullptr), nullptr);
    // The layout is readable here, and the null result comes from the missing parent alone.
    EXPECT_EQ(csb.addCSBNode(put("no_parent.csb", layout(100)), nullptr, {}, 0), nullptr);
}

TEST_F(CSBManagerTest, AMissingOrEmptyLayoutLeavesItsAssertionLinesInTheLog)
{
    const LogCapture log;
    game.expectMissing("absent.csb");
    EXPECT_TRUE(csb.getData("absent.csb").empty());
    // The order counts: the check for existence comes first, then the failed read, then the check
    // on what was read. take() also empties the capture, so the next comparison starts from
    // nothing.
    EXPECT_EQ(LogCapture::take(), (std::vector<std::string>{
                                      "Assertion failed in CSBManager::getData: the layout file exists",
                                      "CSBManager::getData - failed read file: absent.csb",
                                      "Assertion failed in CSBManager::getData: the layout file was read",
                                  }));

    // There but empty: the file exists, only the read fails.
    EXPECT_FALSE(csb.loadData(put("empty.csb", "")));
    EXPECT_EQ(LogCapture::take(), (std::vector<std::string>{
                                      "CSBManager::loadData - failed read file: empty.csb",
                                      "Assertion failed in CSBManager::loadData: the layout file was read",
                                  }));

    EXPECT_TRUE(csb.loadData(put("present.csb", layout(100))));
    EXPECT_FALSE(csb.getData("present.csb").empty());
    EXPECT_EQ(LogCapture::matching("CSBManager"), std::vector<std::string>{});
}

TEST_F(CSBManagerTest, AddedNodesAreNamedAfterTheirFile)
{
    const std::string name = put("named.csb", layout(100));
    Node* still = csb.addCSBNode(name, parent, {5.f, 6.f}, 3);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(parent->getChildByName(name), still);
    EXPECT_EQ(still->getPosition(), Vec2(5.f, 6.f));
    EXPECT_EQ(still->getLocalZOrder(), 3);
    // A playing timeline would have reached frame 18 by now, and the dot x 18.
    game.advance(0.3);
    EXPECT_EQ(dotX(still), 0.f); // added still, not played
}

TEST_F(CSBManagerTest, AOneFrameRangePlaysTheWholeTimelineOnce)
{
    const std::string name = put("range.csb", layout(100));
    Node* node = csb.createNode(name);
    parent->addChild(node);
    int done = 0;
    // Equal start and end frames stand for the whole timeline, not for frame 5 alone. After 0.25 s
    // the dot is near 15, and after 0.75 s it rests at 30 with the callback run once. The node
    // stays in its parent, unlike one added by addOnceAnim().
    csb.runOnceActionByCsb(node, name, 5, 5, [&] { ++done; });
    game.advance(0.25);
    EXPECT_NEAR(dotX(node), 15.f, 1.5f);
    game.advance(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dotX(node), 30.f);
}

TEST_F(CSBManagerTest, OnceAnimationsLeaveAtTheirLastFrame)
{
    const std::string name = put("once.csb", layout(100));
    // A null callback is allowed, and this animation must leave just as the one with a callback
    // does.
    ASSERT_NE(csb.addOnceAnim(name, parent, {}, 0, nullptr), nullptr);
    int done = 0;
    csb.addOnceAnim(name, parent, {}, 0, [&] { ++done; });
    // At 0.4 s both are at frame 24 of 30 and still present; at 0.6 s both are past the end and
    // gone.
    game.advance(0.4);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    game.advance(0.2);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(done, 1);
}

TEST_F(CSBManagerTest, ADelayedAnimationHoldsStillThenPlaysOnceAndLeaves)
{
    const std::string name = put("delayed.csb", layout(100));
    Node* node = csb.addOnceAnimDelay(name, parent, {}, 0, 1.f);
    // The delay is 1 s. At 0.9 s nothing has moved, at 1.25 s the dot is a quarter of a second
    // into its walk, and at 1.65 s the walk, which ended at 1.5 s, has taken the node with it.
    game.advance(0.9);
    EXPECT_EQ(dotX(node), 0.f);
    game.advance(0.35);
    EXPECT_GT(dotX(node), 5.f);
    game.advance(0.4);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CSBManagerTest, LoopsRunForeverFromFrameZeroOrTheirRange)
{
    const std::string name = put("loop.csb", layout(100));
    Node* whole = csb.addLoopAnim(name, parent, {}, 0);
    Node* ranged = csb.createNode(name);
    parent->addChild(ranged);
    csb.runLoopActionByCsb(ranged, name, 20, 30);
    game.advance(1.6); // three laps and a fifth
    // 1.6 s is 96 frames; less three laps of 30 that leaves frame 6. The ranged node is held only
    // to its lower bound, which a restart from frame 0 would break.
    EXPECT_NEAR(dotX(whole), 6.f, 1.5f);
    EXPECT_GE(dotX(ranged), 20.f);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

} // namespace
