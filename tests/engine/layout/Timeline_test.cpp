#include <gtest/gtest.h>

#include <vector>

#include "../EngineTest.h"
#include "layout/LayoutLoader.h"
#include "layout/Timeline.h"
#include "scene/Node.h"

namespace k2d {
namespace {

// 60 frames a second: "in" is frames 0 to 30 and "loop" frames 30 to 60. The box slides
// from x 0 to 300 over "in", stays put, and hides itself from frame 45 to 50.
constexpr const char* kBox = R"({"root": {"children": [{"name": "box"}]},
    "timeline": {"animations": {"in": [0, 30], "loop": [30, 60]}, "tracks": [
        {"node": "box", "property": "position",
         "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 0], "ease": "step"},
                  {"frame": 60, "value": [300, 0]}]},
        {"node": "box", "property": "opacity",
         "keys": [{"frame": 0, "value": 0, "ease": "quadIn"}, {"frame": 30, "value": 255}]},
        {"node": "box", "property": "visible",
         "keys": [{"frame": 0, "value": true}, {"frame": 45, "value": false}, {"frame": 50, "value": true}]}
    ]}})";

constexpr float kFrame = 1.f / 60.f;

class TimelineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        LayoutLoader::clearCache();
        root = LayoutLoader::createNode(kBox, "anim/Box.csb");
        ASSERT_TRUE(root);
        box = root->getChildByName("box");
        scene->addChild(root);
        timeline = LayoutLoader::createTimeline(kBox, "anim/Box.csb");
        root->runAction(timeline);
    }

    RefPtr<Node> root;
    Node* box = nullptr;
    RefPtr<Timeline> timeline;
};

TEST_F(TimelineTest, KeysAreInterpolatedWithTheirEasing)
{
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_EQ(box->getPosition(), Vec2(0, 0)); // the first frame shows at once
    step(kFrame, 15);
    EXPECT_NEAR(box->getPositionX(), 150.f, 0.5f);
    EXPECT_NEAR(box->getOpacity(), 64, 1); // quadIn: a quarter of the way at half time
    step(kFrame, 15);
    EXPECT_EQ(box->getPosition(), Vec2(300, 0));
    step(kFrame, 16);
    EXPECT_FALSE(box->isVisible());
    step(kFrame, 5);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(TimelineTest, OnceCallRunsOnceAndLastFrameCallbackEachLap)
{
    int once = 0;
    int laps = 0;
    std::vector<int> framesAtOnce;
    timeline->addOnceFrameCallFunc(10, [&] {
        ++once;
        framesAtOnce.push_back(timeline->getCurrentFrame());
    });
    timeline->addOnceFrameCallFunc(0, [&] { ++once; }); // the start frame itself counts
    timeline->setLastFrameCallFunc([&] { ++laps; });
    timeline->gotoFrameAndPlay(0, 30, true);
    step(kFrame, 95); // a bit more than three laps of half a second
    EXPECT_EQ(once, 2);
    EXPECT_EQ(framesAtOnce, std::vector<int>{9}); // called as the playhead crosses frame 10
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, LastFrameCallbackMayPlayTheNextAnimation)
{
    // As a home tab does: "in" once, then "loop" for ever.
    int ends = 0;
    timeline->setLastFrameCallFunc([&] {
        if (++ends == 1)
            timeline->play("loop", true);
    });
    timeline->play("in", false);
    step(kFrame, 31);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_TRUE(timeline->isLooping());
    step(kFrame, 30);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(timeline->isPlaying());

    timeline->play("no_such_animation", false); // logged, nothing changes
    EXPECT_EQ(timeline->getStartFrame(), 30);
}

TEST_F(TimelineTest, PlayedOnceItHoldsTheLastFrameAndMayRemoveItsNode)
{
    bool done = false;
    timeline->setLastFrameCallFunc([&] {
        done = true;
        root->removeFromParent(); // an effect that ends itself
    });
    timeline->gotoFrameAndPlay(0, 30, false);
    step(kFrame, 40);
    EXPECT_TRUE(done);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(box->getPosition(), Vec2(300, 0));
}

TEST_F(TimelineTest, WaitsForItsNodeToRunAndPausesOnAFrame)
{
    RefPtr<Node> offstage = LayoutLoader::createNode(kBox, "anim/Box.csb");
    RefPtr<Timeline> other = LayoutLoader::createTimeline(kBox, "anim/Box.csb");
    offstage->runAction(other);
    other->gotoFrameAndPlay(0, false);
    step(kFrame, 10);
    EXPECT_EQ(other->getCurrentFrame(), 0); // not in the running scene yet
    scene->addChild(offstage);
    step(kFrame, 10);
    EXPECT_GT(other->getCurrentFrame(), 0);

    other->gotoFrameAndPause(30);
    step(kFrame, 10);
    EXPECT_EQ(other->getCurrentFrame(), 30);
    EXPECT_EQ(offstage->getChildByName("box")->getPosition(), Vec2(300, 0));
}

} // namespace
} // namespace k2d
