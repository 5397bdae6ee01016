/*
 * Polls a condition between steps against the real steady clock, and drives the director by single
 * frames.
 */
#include "RealTimeWait.h"

#include <thread>

#include "scene/Director.h"

namespace korvane::test {

bool waitInRealTime(const std::function<bool()>& done, const std::function<void()>& step, RealTimeBound bound)
{
    const auto end = std::chrono::steady_clock::now() + bound.limit;
    // The condition is tested before the first step, so one that already holds runs none.
    for (int tried = 0; !done(); ++tried) {
        // The limit is checked only between steps, so a slow step can overrun it.
        if (tried >= bound.tries || std::chrono::steady_clock::now() > end)
            return done();
        step();
        if (bound.pause.count() > 0)
            std::this_thread::sleep_for(bound.pause);
        else
            std::this_thread::yield();
    }
    return true;
}

void directorFrame()
{
    k2d::Director::getInstance()->mainLoop(1.f / 60.f);
}

} // namespace korvane::test
