// The game's time and chance are the test's: frames, timers, the steady clock and the
// wall clock move only with the harness's virtual time, together, and both random
// sources repeat from a seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace k2d;

namespace korvane::test {
namespace {

TEST_F(GameTest, VirtualTimeMovesTimersAndBothClocksTogether)
{
    game.setDate({2023, 12, 31, 23, 59, 59});
    const double steady = Clock::steadySeconds();
    int fired = 0;
    game.scene()->scheduleOnce([&](float) { ++fired; }, 1.f, "probe");

    game.advance(0.9);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Clock::localTime().tm_year, 123);

    // The new day, as a once-a-day gate sees it.
    game.advance(0.2);
    EXPECT_EQ(fired, 1);
    const std::tm now = Clock::localTime();
    EXPECT_EQ(now.tm_year, 124);
    EXPECT_EQ(now.tm_yday, 0);
    EXPECT_EQ(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec, 0);

    game.frames(60);
    EXPECT_EQ(Clock::localTime().tm_sec, 1);
    EXPECT_NEAR(Clock::steadySeconds() - steady, 2.1, 1e-3);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 126u);
}

TEST_F(GameTest, ASeedRepeatsBothRandomSources)
{
    const auto draw = [] {
        std::vector<std::pair<uint32_t, int>> drawn;
        for (int i = 0; i < 3; ++i) {
            drawn.emplace_back(Random::engine()(), std::rand());
        }
        return drawn;
    };
    game.seed(42, 7);
    const auto first = draw();
    game.frames(10);
    game.seed(42, 7);
    EXPECT_EQ(draw(), first);

    std::mt19937 reference(42);
    EXPECT_EQ(first[0].first, reference());
    game.seed(43, 8);
    EXPECT_NE(draw(), first);
}

} // namespace
} // namespace korvane::test
