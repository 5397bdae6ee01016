/*
 * Draws integers and floats from one engine, created on first use and seeded from the random
 * device; the srand() generator is separate, so seeding one leaves the other unchanged.
 */
#include "core/Random.h"

#include <cstdlib>

namespace k2d {

std::mt19937& Random::engine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::seed(uint32_t value)
{
    engine().seed(value);
}

void Random::seedC(unsigned value)
{
    std::srand(value);
}

int Random::intRange(int low, int high)
{
    // Equal or reversed bounds return early without advancing the engine, and the distribution
    // requires low <= high.
    if (high <= low) {
        return low;
    }
    return std::uniform_int_distribution<int>(low, high)(engine());
}

float Random::floatRange(float low, float high)
{
    if (high <= low) {
        return low;
    }
    return std::uniform_real_distribution<float>(low, high)(engine());
}

float Random::unit()
{
    return floatRange(0.f, 1.f);
}

} // namespace k2d
