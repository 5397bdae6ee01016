/*
 * Checks that seeded random draws repeat and that tests can control the clock. Generators and
 * clock settings are shared by the process, so the clock test undoes each override before trying
 * the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/Clock.h"
#include "core/Random.h"

namespace k2d {
namespace {

TEST(RandomTest, ASeedRepeatsBothGenerators)
{
    // Alternates the two generators, so the sequences match only if both were seeded again.
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::intRange(1, 6));
            values.push_back(std::rand());
        }
        return values;
    };
    Random::seed(42);
    Random::seedC(42);
    const auto first = draw();
    Random::seed(42);
    Random::seedC(42);
    EXPECT_EQ(draw(), first);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::intRange(-2, 2);
        EXPECT_TRUE(v >= -2 && v <= 2);
        const float f = Random::unit();
        EXPECT_TRUE(f >= 0.f && f < 1.f);
    }
    // With the bounds reversed the first one is returned.
    EXPECT_EQ(Random::intRange(5, 3), 5);
}

TEST(ClockTest, TestsSetShiftAndStepTime)
{
    // 2024-02-29 12:00:00 UTC.
    constexpr int64_t kLeapNoon = 1709208000;
    Clock::setWallOverride(kLeapNoon);
    EXPECT_EQ(Clock::now(), kLeapNoon);
    EXPECT_EQ(Clock::nowMillis(), kLeapNoon * 1000);
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ before local time is worked out.
    tzset();
    const std::tm tm = Clock::localTime();
    EXPECT_EQ(tm.tm_year + 1900, 2024);
    EXPECT_EQ(tm.tm_mon + 1, 2);
    EXPECT_EQ(tm.tm_mday, 29);
    Clock::setWallOverride(std::nullopt);

    const int64_t real = Clock::now();
    Clock::setWallOffset(86400);
    // The real clock may tick between the two readings, hence the two seconds of slack.
    EXPECT_NEAR(static_cast<double>(Clock::now() - real), 86400.0, 2.0);
    Clock::setWallOffset(0);

    Clock::setSteadyManual(true);
    const double t0 = Clock::steadySeconds();
    Clock::advanceSteady(0.5);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds() - t0, 0.5);
    Clock::setSteadyManual(false);
}

} // namespace
} // namespace k2d
