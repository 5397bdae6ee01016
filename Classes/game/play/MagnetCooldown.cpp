/*
 * Computes the seconds left in 64 bits and narrows them only after clamping to 0..length: start
 * 1000, length 60, now 1045 leaves 15, a ring of 25 percent.
 */
#include "game/play/MagnetCooldown.h"

#include <algorithm>

namespace magnet_cooldown {

int remaining(int64_t start, int length, int64_t now)
{
    if (start < 1 || length <= 0)
        return 0;
    const int64_t left = start + length - now;
    return static_cast<int>(std::clamp<int64_t>(left, 0, length));
}

float percent(int left, int length)
{
    if (length <= 0 || left <= 0)
        return 0.f;
    return 100.f * static_cast<float>(std::min(left, length)) / static_cast<float>(length);
}

} // namespace magnet_cooldown
