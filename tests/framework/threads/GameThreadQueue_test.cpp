// The one hand-off from other threads to the game thread under load: many threads queue
// work while the game thread drains it frame by frame, and keep queueing while the game
// ends and a new one starts (as tests and the process's exit end it). Every task runs
// once, on the game thread, in its thread's order, or is dropped with the game that
// ended; nothing races (the tsan preset runs this program), the game service's singleton
// made by the first of many Java threads among it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "RealTimeWait.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/GameThread.h"
#include "scene/Director.h"

namespace {

constexpr int kThreads = 8;
constexpr int kEach = 4000;
constexpr float kFrame = 1.f / 60.f;

// Frames of the current director until `done` or a generous bound.
template <typename Done>
bool drainUntil(Done done)
{
    return korvane::test::waitInRealTime(done, korvane::test::directorFrame,
                                         {.limit = std::chrono::seconds(60), .pause = {}});
}

TEST(GameThreadQueue, ManyThreadsQueueWhileTheGameThreadDrainsAndEachOrderIsKept)
{
    k2d::Director::getInstance();
    const std::thread::id gameThread = std::this_thread::get_id();
    // Written by the tasks only, so only on the game thread.
    std::vector<std::vector<int>> seen(kThreads);
    int offThread = 0;
    int nested = 0;
    std::atomic<int> queued{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                runOnGameThread([&, t, i] {
                    offThread += std::this_thread::get_id() != gameThread;
                    seen[size_t(t)].push_back(i);
                    // The game thread queues too, from inside a task: it runs a frame later.
                    if (i % 500 == 0)
                        runOnGameThread([&] { ++nested; });
                });
                queued.fetch_add(1);
                if (i % 64 == 0)
                    std::this_thread::yield();
            }
        });
    }
    const auto total = [&] {
        size_t n = 0;
        for (const auto& s : seen)
            n += s.size();
        return n;
    };
    EXPECT_TRUE(
        drainUntil([&] { return total() == size_t(kThreads * kEach) && nested == kThreads * kEach / 500; }));
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[size_t(t)].size(), size_t(kEach));
        EXPECT_TRUE(std::is_sorted(seen[size_t(t)].begin(), seen[size_t(t)].end())) << "thread " << t;
    }
    k2d::Director::resetInstance();
}

TEST(GameThreadQueue, ThreadsKeepQueueingWhileTheGameEndsAndAnotherStarts)
{
    k2d::Director::getInstance();
    std::atomic<bool> stop{false};
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                runOnGameThread([&ran] { ran.fetch_add(1); });
                std::this_thread::yield();
            }
        });
    }
    for (int round = 0; round < 20; ++round) {
        // A few frames of play, then the game asks to end, its next frame purges it, and
        // the director goes; the next round starts a fresh one.
        for (int frame = 0; frame < 5; ++frame)
            k2d::Director::getInstance()->mainLoop(kFrame);
        k2d::Director::getInstance()->end();
        k2d::Director::getInstance()->mainLoop(kFrame);
        EXPECT_TRUE(k2d::Director::getInstance()->hasEnded());
        k2d::Director::resetInstance();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop.store(true);
    for (auto& thread : threads)
        thread.join();
    // A new game takes work again.
    k2d::Director::getInstance();
    const int before = ran.load();
    runOnGameThread([&ran] { ran.fetch_add(1); });
    k2d::Director::getInstance()->mainLoop(kFrame);
    EXPECT_GT(ran.load(), before);
    k2d::Director::resetInstance();
}

// The game service's screen reports come in on Java threads and make its singleton there
// when they come first; each queues one call of the one-shot callback.
TEST(GameThreadQueue, ScreenReportsFromManyThreadsMakeTheGameServiceOnceAndFireOnce)
{
    k2d::Director::getInstance();
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&go] {
            while (!go.load())
                std::this_thread::yield();
            GameCenterPlatform::getInstance()->onLeaderboardShowed(true);
        });
    }
    go.store(true);
    for (auto& thread : threads)
        thread.join();
    int shown = 0;
    GameCenterPlatform::getInstance()->setLeaderboardShowed([&shown](bool) { ++shown; });
    k2d::Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(shown, 1);
    k2d::Director::resetInstance();
}

} // namespace
