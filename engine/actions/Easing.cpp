/*
 * Turns linear progress into curved progress through a table indexed by the enum. The curves share
 * one signature so that they fit the table. Back and elastic curves leave the range 0 to 1 on the
 * way but still meet both ends.
 */
#include "actions/Easing.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

namespace k2d {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t)
{
    // Four parabolas that meet at 1: 7.5625 is 2.75 squared, so the first gets there at t = 1 /
    // 2.75, and the later ones dip to 0.75, 0.9375 and 0.984375.
    if (t < 1.f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    // The formula misses the end slightly: at t = 1 with period 0.3 it gives about 1.0005.
    if (t <= 0.f || t >= 1.f) {
        return t;
    }
    // A shift of a quarter period starts the sine at -1, which makes the curve begin at 0.
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
}

float elasticIn(float t, float period)
{
    if (t <= 0.f || t >= 1.f) {
        return t;
    }
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
}

float power(float t, float rate)
{
    return std::pow(t, rate > 0.f ? rate : 2.f);
}
float sineIn(float t, float)
{
    return 1.f - std::cos(t * kPi / 2.f);
}
float expoIn(float t, float)
{
    // Without the test, t = 0 would give 2 to the power -10, about 0.001.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
float backIn(float t, float)
{
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}
float elasticInCurve(float t, float period)
{
    return elasticIn(t, period > 0.f ? period : 0.3f);
}
float elasticOutCurve(float t, float period)
{
    return elasticOut(t, period > 0.f ? period : 0.3f);
}
float bounceIn(float t, float)
{
    return 1.f - bounceOut(1.f - t);
}
float bounceOutCurve(float t, float)
{
    return bounceOut(t);
}

using Curve = float (*)(float t, float parameter);

// Each family is written once as its "in" curve; "out" mirrors it and "in-out" joins the
// two halves.
template <Curve In>
float outOf(float t, float p)
{
    return 1.f - In(1.f - t, p);
}
template <Curve In>
float inOutOf(float t, float p)
{
    // With the power curve at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? In(t * 2.f, p) * 0.5f : 1.f - In((1.f - t) * 2.f, p) * 0.5f;
}
float linear(float t, float)
{
    return t;
}

// Indexed by Easing, in its order.
constexpr Curve kCurves[] = {
    linear,
    power,
    outOf<power>,
    inOutOf<power>,
    sineIn,
    outOf<sineIn>,
    inOutOf<sineIn>,
    expoIn,
    outOf<expoIn>,
    inOutOf<expoIn>,
    backIn,
    outOf<backIn>,
    inOutOf<backIn>,
    elasticInCurve,
    elasticOutCurve,
    inOutOf<elasticInCurve>,
    bounceIn,
    bounceOutCurve,
    inOutOf<bounceIn>,
};
// Catches a missing entry but not two swapped ones.
static_assert(std::size(kCurves) == static_cast<size_t>(Easing::BounceInOut) + 1);

} // namespace

float applyEasing(Easing kind, float t, float parameter)
{
    const auto index = static_cast<size_t>(kind);
    // A value outside the enum runs as linear.
    return index < std::size(kCurves) ? kCurves[index](t, parameter) : t;
}

} // namespace k2d
