// The one source of time: the wall clock that dates, records and cool-downs read, and
// the steady clock that paces frames. Tests set or shift the wall clock and step the
// steady one, so nothing in the game reads the system time directly.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace k2d {

class Clock {
public:
    // Seconds since 1970 (UTC), with the test override or offset applied.
    static int64_t now();
    // Milliseconds since 1970, for durations finer than a second.
    static int64_t nowMillis();
    // Broken-down local time of a moment (now() when omitted).
    static std::tm localTime(std::optional<int64_t> secondsSince1970 = std::nullopt);

    // Pins the wall clock to a fixed moment (nullopt lets it run again).
    static void setWallOverride(std::optional<int64_t> secondsSince1970);
    // Shifts the running wall clock by a number of seconds (0 undoes it).
    static void setWallOffset(int64_t seconds);

    // Monotonic seconds since the first call, for frame pacing. A test may take it over
    // with setSteadyManual(true) and then move it with advanceSteady().
    static double steadySeconds();
    static void setSteadyManual(bool manual);
    static void advanceSteady(double seconds);
};

} // namespace k2d
