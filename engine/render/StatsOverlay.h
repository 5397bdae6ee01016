// StatsOverlay: the frame-statistics display (the Director's switch): the last frame's
// draw calls, quads and renderer CPU time in small block digits at the bottom left of
// the design, drawn after the scene. It needs no font, so it shows on any screen.
#pragma once

#include <array>

#include "core/Geometry.h"
#include "render/FrameStats.h"
#include "render/RenderCommand.h"
#include "render/VertexTypes.h"

namespace k2d {

class Renderer;

class StatsOverlay {
public:
    // Queues the overlay for `stats` at `origin` (design units) into the frame.
    void queue(Renderer& renderer, const FrameStats& stats, Vec2 origin);
    [[nodiscard]] size_t getQuadCount() const { return count_; }

private:
    static constexpr size_t kMaxQuads = 512;
    void addBlock(float x, float y, float w, float h, Color4B color);

    std::array<V2F_C4B_T2F_Quad, kMaxQuads> quads_{};
    size_t count_ = 0;
    QuadCommand command_;
};

} // namespace k2d
