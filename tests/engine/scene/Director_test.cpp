/*
 * Checks at which frame the director carries out a scene swap, a pause or an end that was asked
 * for earlier. The tests advance time by hand with step(), so an effect can be pinned to one
 * frame. Tracked reports its exit and destruction through pointers into the test's locals, which
 * lets a test ask about a scene that no longer exists.
 */
#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "core/Scheduler.h"
#include "scene/Node.h"

namespace k2d {
namespace {

class Tracked : public Scene {
public:
    static Tracked* create(int* exits, bool* destroyed) { return makeNode<Tracked>(exits, destroyed); }
    bool init(int* exits, bool* destroyed)
    {
        exits_ = exits;
        destroyed_ = destroyed;
        return Scene::init();
    }
    ~Tracked() override { *destroyed_ = true; }
    void onExit() override
    {
        ++*exits_;
        Scene::onExit();
    }

private:
    int* exits_ = nullptr;
    bool* destroyed_ = nullptr;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, ASceneReplacedFromItsOwnCallbackSwapsAtTheNextFrame)
{
    int exits = 0;
    bool oldGone = false;
    bool newGone = false;
    Tracked* first = Tracked::create(&exits, &oldGone);
    director()->replaceScene(first);
    step(0.125f);
    ASSERT_EQ(director()->getRunningScene(), first);

    Tracked* second = Tracked::create(&exits, &newGone);
    first->scheduleOnce(
        [&](float) {
            director()->replaceScene(second);
            EXPECT_EQ(director()->getRunningScene(), first) << "not swapped inside the callback";
        },
        0.f, "swap");
    // With an interval of 0 the callback fires in this step, but its replaceScene only queues the
    // swap. The running scene and the exit count therefore change in the step after it.
    step(0.125f);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(exits, 0);
    step(0.125f);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(oldGone) << "the old scene is released with the frame";
    EXPECT_FALSE(newGone);
}

TEST_F(DirectorTest, FramesAreClampedPausedAndEnded)
{
    float seen = 0.f;
    int ticks = 0;
    scene->schedule(
        [&](float dt) {
            seen = dt;
            ++ticks;
        },
        "tick");
    step(5.f);
    EXPECT_FLOAT_EQ(seen, Director::kMaxFrameDelta) << "a long pause is not one huge frame";

    director()->pause();
    bool queued = false;
    director()->getScheduler()->runOnGLThread([&] { queued = true; });
    // Three paused frames add no tick, so the count stays at 1 from the clamped step and reaches 2
    // with the first frame after resume().
    step(0.125f, 3);
    EXPECT_EQ(ticks, 1);
    director()->resume();
    step(0.125f);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(queued);

    // end() is a request: the next step drops the running scene and sets hasEnded(). One more step
    // after that must still be harmless and tick nothing.
    director()->end();
    EXPECT_FALSE(director()->hasEnded());
    step(0.125f);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step(0.125f);
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace k2d
