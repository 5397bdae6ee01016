// LevelRandom: the level generator's own random numbers. The standard library's
// distributions differ between implementations, so the generator draws from SplitMix64
// with integer arithmetic only and every machine makes the same levels.
#pragma once

#include <cstdint>

namespace levelgen {

class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n >= 1; rejection keeps it exactly uniform.
    uint32_t below(uint32_t n)
    {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t value = next();
        while (value >= limit)
            value = next();
        return static_cast<uint32_t>(value % n);
    }
    // Uniform in [low, high], both included; low when high < low.
    int range(int low, int high)
    {
        return high <= low ? low : low + static_cast<int>(below(static_cast<uint32_t>(high - low + 1)));
    }
    // True with a chance of `percent` in 100.
    bool percent(int percent) { return static_cast<int>(below(100)) < percent; }

private:
    uint64_t state_;
};

} // namespace levelgen
