// The game's two random sources in one place: the shared Mersenne-Twister engine and the
// C library's rand(). A test seeds both from here to make a run repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace k2d {

class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value);
    // Seeds the C library's generator (srand); the game seeds it from the clock at start.
    static void seedC(unsigned value);

    // Uniform integer in [low, high], both included; low when high < low.
    static int intRange(int low, int high);
    // Uniform float in [low, high).
    static float floatRange(float low, float high);
    // Uniform float in [0, 1).
    static float unit();
};

} // namespace k2d
