// Waiting in wall-clock time for what another thread does (the Java side's answers, a
// download's worker, the texture loader): `step` runs (a frame, mostly) with a real pause
// after each, until `done` holds or the bound is reached.
#pragma once

#include <chrono>
#include <climits>
#include <functional>

namespace korvane::test {

struct RealTimeBound {
    // How long to wait at the most, in real time.
    std::chrono::milliseconds limit = std::chrono::hours(1);
    // How many steps at the most, for waits counted in tries rather than time.
    int tries = INT_MAX;
    // The real pause after each step; none yields the thread instead.
    std::chrono::milliseconds pause = std::chrono::milliseconds(2);
};

// Whether `done` holds at the end.
bool waitInRealTime(const std::function<bool()>& done, const std::function<void()>& step,
                    RealTimeBound bound);

// One frame of the current director (1/60 s), for waits without a harness.
void directorFrame();

} // namespace korvane::test
