// What one frame cost: the figures behind the frame-statistics display and the
// benchmarks.
#pragma once

#include <cstdint>

namespace k2d {

struct FrameStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;    // sprite quads drawn through the batcher
    uint32_t vertices = 0; // all vertices, batched and custom
    double cpuMs = 0.0;    // from beginFrame to endFrame on the calling thread
};

} // namespace k2d
