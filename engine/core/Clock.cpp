/*
 * Serves wall time and steady time from process-wide atomics. A wall override wins over the
 * offset; both are kept in whole seconds and scaled when milliseconds are read, and now() derives
 * its seconds from those milliseconds. Steady time follows the real clock until manual mode takes
 * over, and then moves by advanceSteady().
 */
#include "core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace k2d {

namespace {

// Set by tests on the GL thread, read by any thread.
std::atomic<bool> gHasOverride{false};
std::atomic<int64_t> gOverride{0};
std::atomic<int64_t> gOffset{0};
std::atomic<bool> gSteadyManual{false};
std::atomic<double> gSteadyManualTime{0.0};

std::mutex& localTimeMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

int64_t Clock::nowMillis()
{
    if (gHasOverride.load()) {
        return gOverride.load() * 1000;
    }
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return ms + gOffset.load() * 1000;
}

int64_t Clock::now()
{
    const int64_t ms = nowMillis();
    // Rounds towards minus infinity, where plain division rounds towards zero: -1500 ms gives
    // -((1500 + 999) / 1000) = -2, not -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::tm Clock::localTime(std::optional<int64_t> secondsSince1970)
{
    const std::time_t t = static_cast<std::time_t>(secondsSince1970.value_or(now()));
    // std::localtime shares one buffer; the lock makes it safe from any thread.
    std::lock_guard lock(localTimeMutex());
    const std::tm* tm = std::localtime(&t);
    return tm ? *tm : std::tm{};
}

void Clock::setWallOverride(std::optional<int64_t> secondsSince1970)
{
    gOverride = secondsSince1970.value_or(0);
    gHasOverride = secondsSince1970.has_value();
}

void Clock::setWallOffset(int64_t seconds)
{
    gOffset = seconds;
}

double Clock::steadySeconds()
{
    if (gSteadyManual.load()) {
        return gSteadyManualTime.load();
    }
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void Clock::setSteadyManual(bool manual)
{
    // The flag is still false here, so steadySeconds() reads the real clock and manual time starts
    // from that reading without a jump. Calling again with true keeps the manual time.
    if (manual && !gSteadyManual.load()) {
        gSteadyManualTime = steadySeconds();
    }
    gSteadyManual = manual;
}

void Clock::advanceSteady(double seconds)
{
    gSteadyManualTime = gSteadyManualTime.load() + seconds;
}

} // namespace k2d
