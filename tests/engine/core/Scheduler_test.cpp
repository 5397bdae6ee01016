/*
 * Drives a scheduler by hand with fixed frame times and checks when and in what order its
 * callbacks run. Timers are identified by target address and key, so the targets are plain
 * integers whose values are never read. Besides timing, the tests cover callbacks that add or
 * remove timers during a tick, pausing a target, and work queued from other threads. Nothing runs
 * until update() is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Scheduler.h"

namespace k2d {
namespace {

// Frame times are powers of two so that sums are exact.
constexpr float kFrame = 0.125f;

struct TimerCase {
    const char* name;
    float interval;
    // Counts the runs after the first, so 2 gives three runs and 0 gives one.
    unsigned repeat;
    float delay;
    float frame;
    int frames;
    // A time appears several times when one frame covers several intervals: a 0.75 s frame with a
    // 0.25 s interval runs three times at 0.75.
    std::vector<float> expectedTimes; // scheduler time at each run
};

TEST(SchedulerTest, TimersRunAtTheirIntervalsRepeatsAndDelays)
{
    const TimerCase cases[] = {
        {"one-shot after a delay", 0.f, 0, 0.5f, kFrame, 10, {0.5f}},
        {"three runs", 0.25f, 2, 0.f, kFrame, 12, {0.25f, 0.5f, 0.75f}},
        {"delay, then every interval", 0.25f, Scheduler::kRepeatForever, 1.f, kFrame, 12, {1.f, 1.25f, 1.5f}},
        {"every frame", 0.f, Scheduler::kRepeatForever, 0.f, kFrame, 3, {0.125f, 0.25f, 0.375f}},
        {"a long frame catches up", 0.25f, Scheduler::kRepeatForever, 0.f, 0.75f, 1, {0.75f, 0.75f, 0.75f}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        float now = 0.f;
        std::vector<float> times;
        const int target = 0;
        scheduler.schedule([&](float) { times.push_back(now); }, &target, c.interval, c.repeat, c.delay,
                           false, "t");
        for (int i = 0; i < c.frames; ++i) {
            // Moved on before the update, so a callback records the end of the frame it runs in.
            now += c.frame;
            scheduler.update(c.frame);
        }
        EXPECT_EQ(times, c.expectedTimes);
    }
}

TEST(SchedulerTest, CallbacksMayChangeTheTimersWhileTheyRun)
{
    Scheduler scheduler;
    const int target = 0;
    int rescheduled = 0;
    int victim = 0;
    int selfStopping = 0;
    int late = 0;
    // A one-shot that schedules its own key again from inside itself, twice.
    std::function<void(float)> again = [&](float) {
        // The first and second runs schedule the next, so the timer fires in frames 1, 2 and 3 and
        // then stays gone. The new entry under the same key must survive the end of the one-shot
        // that made it.
        if (++rescheduled < 3) {
            scheduler.schedule(again, &target, 0.f, 0, kFrame, false, "again");
        }
    };
    scheduler.schedule(again, &target, 0.f, 0, kFrame, false, "again");
    // Scheduled first, it removes the victim (due the same frame) and adds a timer.
    scheduler.schedule(
        [&](float) {
            scheduler.unschedule("victim", &target);
            scheduler.schedule([&](float) { ++late; }, &target, 0.f, Scheduler::kRepeatForever, 0.f, false,
                               "late");
        },
        &target, 0.f, 0, 0.f, false, "killer");
    scheduler.schedule([&](float) { ++victim; }, &target, 0.f, 0, 0.f, false, "victim");
    scheduler.schedule(
        [&](float) {
            if (++selfStopping == 2) {
                scheduler.unschedule("self", &target);
            }
        },
        &target, 0.f, Scheduler::kRepeatForever, 0.f, false, "self");

    scheduler.update(kFrame);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(late, 0) << "a timer added during a tick starts next frame";
    for (int i = 0; i < 5; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(rescheduled, 3);
    EXPECT_EQ(selfStopping, 2);
    // Added in the first of six frames, it runs in the other five.
    EXPECT_EQ(late, 5);
    EXPECT_FALSE(scheduler.isScheduled("again", &target));
    EXPECT_TRUE(scheduler.isScheduled("late", &target));
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isScheduled("late", &target));
}

TEST(SchedulerTest, UpdatesRunByPriorityAndPausedTargetsWait)
{
    Scheduler scheduler;
    const int a = 0, b = 0, c = 0, d = 0;
    std::string order;
    // Lower priorities run first, and equal ones in the order they were scheduled: b (-1), d (0),
    // then a and c (both 5).
    scheduler.scheduleUpdate([&](float) { order += 'a'; }, &a, 5, false);
    scheduler.scheduleUpdate([&](float) { order += 'b'; }, &b, -1, false);
    scheduler.scheduleUpdate([&](float) { order += 'c'; }, &c, 5, false);
    scheduler.scheduleUpdate([&](float) { order += 'd'; }, &d, 0, false);
    int ticks = 0;
    scheduler.schedule([&](float) { ++ticks; }, &a, 0.f, false, "tick");
    scheduler.update(kFrame);
    EXPECT_EQ(order, "bdac");

    scheduler.pauseTarget(&a);
    order.clear();
    scheduler.update(kFrame);
    EXPECT_EQ(order, "bdc");
    // Pausing a target holds its timers as well as its update.
    EXPECT_EQ(ticks, 1);
    scheduler.resumeTarget(&a);
    scheduler.update(kFrame);
    // The frame spent paused is not made up for: one more frame gives one more tick.
    EXPECT_EQ(ticks, 2);
}

TEST(SchedulerTest, AnyThreadMayQueueWorkForTheGLThread)
{
    Scheduler scheduler;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Needs no lock, since the worker threads only queue callbacks and the writes happen later,
    // inside update() on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                scheduler.runOnGLThread([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    for (auto& thread : threads) {
        // All 2000 callbacks must be queued before the update, or some would miss it.
        thread.join();
    }
    bool nestedRan = false;
    scheduler.runOnGLThread([&] { scheduler.runOnGLThread([&] { nestedRan = true; }); });
    scheduler.update(kFrame);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t{kEach});
        // Order is checked within a thread only; how the threads' entries interleave is left open.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "each thread's order is kept";
    }
    EXPECT_FALSE(nestedRan) << "work queued while the queue drains waits a frame";
    scheduler.update(kFrame);
    EXPECT_TRUE(nestedRan);
}

} // namespace
} // namespace k2d
