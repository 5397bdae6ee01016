// The yardstick of a game screen's frame: the batches the renderer drew in one recorded
// frame (GLRecorder.h) drawn again by hand-written GL with nothing in between: one upload
// of every vertex, then per batch those of its program, texture, blend and matrix that
// differ from the batch before and one draw call, with the frame's clears, stencil and
// colour-mask calls where they came. The
// programs are its own copies of the engine's built-ins (an engine program caches its
// uniforms, so the loop must not set them); the textures are the game's own, bound by
// name, so they must outlive the loop's frames.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "GLRecorder.h"

namespace bench {

class RecordedLoop {
public:
    explicit RecordedLoop(RecordedFrame frame);
    ~RecordedLoop();
    RecordedLoop(const RecordedLoop&) = delete;
    RecordedLoop& operator=(const RecordedLoop&) = delete;

    // Draws the frame into the current framebuffer.
    void frame();
    [[nodiscard]] uint32_t vertexCount() const;
    [[nodiscard]] size_t drawCalls() const { return frame_.batches.size(); }
    [[nodiscard]] uint32_t skipped() const { return frame_.skipped; }

private:
    RecordedFrame frame_;
    struct Program {
        uint32_t name = 0;
        int mvp = -1;
        int alpha = -1;
    };
    // A copy of each built-in, found by the engine's name for it.
    std::vector<Program> programs_;
    std::unordered_map<uint32_t, size_t> byEngineName_;
    const Program& programFor(const RecordedBatch& batch) const;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
};

} // namespace bench
