// GLRecorder: what the GL driver was asked to draw and to hold, seen from the bench's fronts
// on the GL calls (DriverClock.cpp). While recording it keeps each draw call of a frame as a
// batch: its triangles (the vertices as the shader receives them and the indices), the
// texture bound, the blend and the matrix, so a bare GL loop can draw the same frame again
// (RecordedLoop.h). At all times it counts the textures the driver holds and their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/VertexTypes.h"

namespace bench {

struct RecordedBatch {
    uint32_t mode = 0; // GL_TRIANGLES, _STRIP or _FAN
    uint32_t texture = 0;
    uint32_t program = 0; // the engine's program name
    float alpha = 1.f;    // its alpha-test threshold
    uint32_t blendSource = 0;
    uint32_t blendDestination = 0;
    float mvp[16] = {};
    bool indexed = false;
    // Indexed: the first index in RecordedFrame::indices and the index count;
    // otherwise the first vertex and the vertex count.
    uint32_t first = 0;
    uint32_t count = 0;
};

// A call that sets how the batches after it are drawn, with its arguments as given.
struct RecordedState {
    enum class Call {
        Enable,
        Disable,
        StencilMask,
        StencilFunc,
        StencilOp,
        ColorMask,
        ClearStencil,
        ClearColor,
        Clear
    };
    Call call = Call::Enable;
    uint32_t u[4] = {};
    float f[4] = {};
    // It runs before this batch (the batch count: after the last).
    size_t before = 0;
};

struct RecordedFrame {
    std::vector<k2d::V2F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    std::vector<RecordedBatch> batches;
    std::vector<RecordedState> states;
    // Draw calls whose vertices were not in the renderer's layout (none expected).
    uint32_t skipped = 0;
};

void startRecording();
[[nodiscard]] RecordedFrame stopRecording();

// Textures alive in the driver, their bytes, and the most bytes held since resetTexturePeak.
[[nodiscard]] size_t liveTextures();
[[nodiscard]] uint64_t liveTextureBytes();
[[nodiscard]] uint64_t peakTextureBytes();
void resetTexturePeak();

// Called by the fronts before the real call.
namespace gl_seen {
void bindTexture(uint32_t target, uint32_t texture);
void bindBuffer(uint32_t target, uint32_t buffer);
void bufferData(uint32_t target, std::ptrdiff_t size, const void* data);
void bufferSubData(uint32_t target, std::ptrdiff_t offset, std::ptrdiff_t size, const void* data);
void vertexAttribPointer(uint32_t index, int stride, const void* pointer);
void uniformMatrix4(const float* matrix);
void useProgram(uint32_t program);
void uniform1f(float value);
void setState(RecordedState::Call call, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
void clearColor(float r, float g, float b, float a);
void blendFunc(uint32_t source, uint32_t destination);
void texImage2D(uint32_t target, int level, int width, int height);
void deleteTextures(int count, const uint32_t* textures);
void drawElements(uint32_t mode, int count, uint32_t type, const void* indices);
void drawArrays(uint32_t mode, int first, int count);
} // namespace gl_seen

} // namespace bench
