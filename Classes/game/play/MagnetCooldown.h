// The magnet's cool-down as plain arithmetic: how many seconds are left of it at a
// moment and how full its ring stands. A cool-down of 0 seconds or less means none, so
// nothing here divides by it. The magnet button reads the time of the last use from
// GameData and the length from remote configuration.
#pragma once

#include <cstdint>

namespace magnet_cooldown {

// Seconds left at `now` of a cool-down of `length` seconds that started at `start`
// (0: the magnet was never used). 0 when none is left; never more than `length`, so a
// clock set back does not lengthen it.
[[nodiscard]] int remaining(int64_t start, int length, int64_t now);

// The ring's fill, 0 to 100 percent, for `left` seconds of a `length`-second cool-down.
[[nodiscard]] float percent(int left, int length);

} // namespace magnet_cooldown
