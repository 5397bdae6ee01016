// FrameComparison: a game frame against the bare GL loop (RecordedLoop.h) that draws the
// triangles recorded from that very frame. The game's frames warm up first, one is
// recorded and both pictures compared, then the two loops run in pairs, glFinish after
// each, so that what else the machine does at a moment hits both alike. A pair's two
// frames may take turns at going first, as the one that runs second finds the driver's
// caches as the first left them.
#pragma once

#include <cstdint>
#include <functional>

#include "GLRecorder.h"

namespace k2d {
class Image;
}

namespace bench {

struct FramePlan {
    // Game frames before the recording, then pairs of both loops before the timing.
    int warmUp = 30;
    int pairWarmUp = 0;
    int timedPairs = 120;
    // The bare loop goes first in every other pair.
    bool alternate = false;
};

struct FrameComparison {
    // The medians of each loop's frames and their ratio.
    double engineMs = 0.0;
    double bareMs = 0.0;
    double ratio = 0.0;
    // The median of each pair's own ratio, and the ranks around it that hold the true
    // median with 95 % confidence: a target inside that range cannot be told met or missed.
    double pairRatio = 0.0;
    double pairLow = 0.0;
    double pairHigh = 0.0;
    // The same median of the pairs' ratios of CPU time, all the process's threads (the
    // rasteriser's among them): what the frame cost without the waits that load adds.
    double cpuPairRatio = 0.0;
    uint32_t engineVertices = 0;
    uint32_t bareVertices = 0;
    uint32_t engineCalls = 0;
    size_t bareCalls = 0;
    uint32_t skipped = 0;
    uint32_t differing = 0; // pixels
    RecordedFrame recorded;
    // The bare loop drew what the frame drew, so the times compare like work.
    [[nodiscard]] bool alike() const
    {
        return skipped == 0 && engineVertices == bareVertices && differing == 0;
    }
};

// Pixels whose colour differs by more than rounding between two pictures of one size.
[[nodiscard]] uint32_t unlikePixels(const k2d::Image& a, const k2d::Image& b);

// `engineFrame` runs one whole frame of the game, drawn into the current framebuffer.
[[nodiscard]] FrameComparison compareFrames(const std::function<void()>& engineFrame, const FramePlan& plan);

} // namespace bench
