/*
 * Times the game's frame against a bare loop that replays the draws recorded from one such frame.
 * compareFrames warms up, records a single frame and keeps its statistics and picture, then draws
 * the bare frame and counts the pixels that differ. After that it times both loops in pairs and
 * reduces the samples to medians, ratios and a confidence range. The engine's picture has to be
 * read before the bare loop draws into the same viewport.
 */
#include "FrameComparison.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "RecordedLoop.h"
#include "render/GLDevice.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The normal quantile of a two-sided 95 % range.
constexpr double kConfidenceZ = 1.96;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// With an even count this is the upper of the two middle values: 120 samples give index 60, not a
// mean. It sorts its own copy, so the caller's samples keep their order.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Took {
    double ms = 0.0;
    double cpuMs = 0.0;
};

Took timed(const std::function<void()>& frame)
{
    const double cpu = processCpuMs();
    const auto start = Clock::now();
    frame();
    // Waits for the driver to finish, so queued drawing counts in this frame and not in the next.
    glFinish();
    return {msSince(start), processCpuMs() - cpu};
}

// The order statistics that bracket the median of n samples with 95 % confidence.
void medianRange(std::vector<double> values, double& low, double& high)
{
    std::sort(values.begin(), values.end());
    const auto n = static_cast<double>(values.size());
    // For 120 samples the reach is 1.96 * 10.95 / 2 = 10.7, so the range runs from index 49 to
    // index 71. There must be at least one sample, as the highest index is n - 1.
    const double reach = kConfidenceZ * std::sqrt(n) / 2.0;
    const auto at = [&](double rank) {
        const auto clamped = std::clamp(static_cast<long>(std::lround(rank)), 0L, static_cast<long>(n) - 1);
        return values[static_cast<size_t>(clamped)];
    };
    low = at(n / 2.0 - reach);
    high = at(n / 2.0 + reach);
}

} // namespace

uint32_t unlikePixels(const k2d::Image& a, const k2d::Image& b)
{
    uint32_t differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const k2d::Color4B p = a.pixel(x, y);
            const k2d::Color4B q = b.pixel(x, y);
            // A channel may be off by 2: 100 against 102 passes, 100 against 103 counts the pixel.
            // Alpha is not compared.
            const auto off = [](uint8_t u, uint8_t v) { return std::abs(int(u) - int(v)) > 2; };
            differing += off(p.r, q.r) || off(p.g, q.g) || off(p.b, q.b) ? 1 : 0;
        }
    }
    return differing;
}

FrameComparison compareFrames(const std::function<void()>& engineFrame, const FramePlan& plan)
{
    for (int i = 0; i < plan.warmUp; ++i)
        engineFrame();
    glFinish();
    // The device forgets what it has bound, so the recorded frame binds all it uses.
    k2d::GLDevice::instance().forgetState();
    startRecording();
    engineFrame();
    FrameComparison result;
    result.recorded = stopRecording();
    RecordedLoop bare(result.recorded);
    k2d::Renderer& renderer = *k2d::Director::getInstance()->getRenderer();
    const k2d::FrameStats stats = renderer.getFrameStats();
    // Both must draw the same picture, or the figure compares unlike work.
    const k2d::Image enginePicture = renderer.readViewport();
    const auto bareFrame = [&bare] {
        bare.frame();
        k2d::GLDevice::instance().forgetState();
    };
    bareFrame();
    const k2d::Image barePicture = renderer.readViewport();
    result.differing = unlikePixels(enginePicture, barePicture);

    for (int i = 0; i < plan.pairWarmUp; ++i) {
        engineFrame();
        bareFrame();
    }
    // Drains the warm-up's queued work, which the first timed frame would otherwise pay for.
    glFinish();
    std::vector<double> engineMs;
    std::vector<double> bareMs;
    std::vector<double> pairRatios;
    std::vector<double> cpuRatios;
    for (int i = 0; i < plan.timedPairs; ++i) {
        Took engine;
        Took bareTook;
        if (plan.alternate && i % 2 == 1) {
            bareTook = timed(bareFrame);
            engine = timed(engineFrame);
        } else {
            engine = timed(engineFrame);
            bareTook = timed(bareFrame);
        }
        engineMs.push_back(engine.ms);
        bareMs.push_back(bareTook.ms);
        pairRatios.push_back(engine.ms / bareTook.ms);
        cpuRatios.push_back(bareTook.cpuMs > 0 ? engine.cpuMs / bareTook.cpuMs : 0.0);
    }
    result.engineMs = median(engineMs);
    result.bareMs = median(bareMs);
    // This can differ from pairRatio: engine times 2, 4, 9 against bare times 1, 4, 3 give 4 / 3
    // here, but the pairs' own ratios 2, 1, 3 have the median 2.
    result.ratio = result.engineMs / result.bareMs;
    result.pairRatio = median(pairRatios);
    medianRange(pairRatios, result.pairLow, result.pairHigh);
    result.cpuPairRatio = median(cpuRatios);
    result.engineVertices = stats.vertices;
    result.bareVertices = bare.vertexCount();
    result.engineCalls = stats.drawCalls;
    result.bareCalls = bare.drawCalls();
    result.skipped = bare.skipped();
    return result;
}

} // namespace bench
