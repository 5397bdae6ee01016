/*
 * Mirrors the GL state that a draw depends on, and while recording turns each draw call it can
 * read into a batch that no longer needs the engine's buffers. Bindings, the position pointer,
 * programs, uniforms and blend are followed at all times, so a draw finds values set before the
 * recording began. Vertex uploads and the calls that set stencil, masks and clears are kept only
 * between startRecording and stopRecording. Everything lives in one shared State, where the
 * texture byte counts are kept too, whether or not a recording runs.
 */
#include "GLRecorder.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace bench {

namespace {

using Bytes = std::vector<uint8_t>;
// Indices 0 to 65535 are all that a uint16_t can name, and the whole recorded frame shares one
// vertex array.
constexpr size_t kMaxVertices = 65536; // 16-bit indices

// GL ties an attribute to the array buffer bound when its pointer is set, so the buffer is stored
// here and a later bind does not change it. With buffer 0 the pointer is an address in memory,
// otherwise a byte offset into the buffer.
struct Attribute {
    uint32_t buffer = 0;
    int stride = 0;
    const void* pointer = nullptr;
};

struct State {
    uint32_t texture = 0;
    uint32_t arrayBuffer = 0;
    uint32_t elementBuffer = 0;
    Attribute position;
    uint32_t program = 0;
    // A program keeps its matrix until it is set again.
    std::unordered_map<uint32_t, std::array<float, 16>> mvp;
    std::unordered_map<uint32_t, float> alpha;
    // These two are GL's own initial blend factors, right for a program that draws before any
    // blendFunc call.
    uint32_t blendSource = GL_ONE;
    uint32_t blendDestination = GL_ZERO;
    // Index buffers are filled once, so they are always kept; vertex buffers only while
    // recording, as they change every frame.
    std::unordered_map<uint32_t, Bytes> buffers;
    std::unordered_map<uint32_t, uint64_t> textureBytes;
    // The sum of all values in textureBytes; texImage2D and deleteTextures must change both
    // together.
    uint64_t liveBytes = 0;
    uint64_t peakBytes = 0;
    bool recording = false;
    RecordedFrame frame;
};

State& state()
{
    static State s;
    return s;
}

bool keeps(uint32_t target)
{
    return target == GL_ELEMENT_ARRAY_BUFFER || (target == GL_ARRAY_BUFFER && state().recording);
}

// Any target but GL_ARRAY_BUFFER is taken as the element buffer, so callers ask keeps() first,
// which lets only these two through.
uint32_t boundTo(uint32_t target)
{
    return target == GL_ARRAY_BUFFER ? state().arrayBuffer : state().elementBuffer;
}

// The first `count` vertices from `first` on, as the position attribute points at them;
// null when they are not in the renderer's layout or not all known.
const k2d::V2F_C4B_T2F* vertexSource(size_t first, size_t count)
{
    const Attribute& a = state().position;
    if (a.stride != static_cast<int>(sizeof(k2d::V2F_C4B_T2F)))
        return nullptr;
    if (a.buffer == 0)
        return static_cast<const k2d::V2F_C4B_T2F*>(a.pointer) + first;
    const auto found = state().buffers.find(a.buffer);
    const auto offset = reinterpret_cast<uintptr_t>(a.pointer);
    // The range must end inside the kept bytes: first 4 and count 4 need room for 8 vertices after
    // the offset. The pointer returned lasts only until that buffer is filled again, so the draw
    // calls copy from it at once.
    if (found == state().buffers.end() ||
        offset + (first + count) * sizeof(k2d::V2F_C4B_T2F) > found->second.size())
        return nullptr;
    return reinterpret_cast<const k2d::V2F_C4B_T2F*>(found->second.data() + offset) + first;
}

// Takes the state as it stands at this draw; the caller fills in first, count and indexed. A
// program whose threshold was never set gets 1, and one whose matrix was never set gets all zeros.
RecordedBatch batchHere(uint32_t mode)
{
    RecordedBatch batch;
    batch.mode = mode;
    batch.texture = state().texture;
    batch.program = state().program;
    const auto alpha = state().alpha.find(state().program);
    batch.alpha = alpha != state().alpha.end() ? alpha->second : 1.f;
    batch.blendSource = state().blendSource;
    batch.blendDestination = state().blendDestination;
    std::memcpy(batch.mvp, state().mvp[state().program].data(), sizeof(batch.mvp));
    return batch;
}

} // namespace

// Drops what an earlier recording left but keeps the mirrored bindings, uniforms and index
// buffers, which the new frame's draws still rely on.
void startRecording()
{
    state().frame = {};
    state().recording = true;
}

RecordedFrame stopRecording()
{
    state().recording = false;
    return std::move(state().frame);
}

size_t liveTextures()
{
    return state().textureBytes.size();
}

uint64_t liveTextureBytes()
{
    return state().liveBytes;
}

uint64_t peakTextureBytes()
{
    return state().peakBytes;
}

void resetTexturePeak()
{
    // Textures still held count towards the new peak, so it starts at the live bytes and not at
    // zero.
    state().peakBytes = state().liveBytes;
}

namespace gl_seen {

void bindTexture(uint32_t target, uint32_t texture)
{
    if (target == GL_TEXTURE_2D)
        state().texture = texture;
}

void bindBuffer(uint32_t target, uint32_t buffer)
{
    (target == GL_ARRAY_BUFFER ? state().arrayBuffer : state().elementBuffer) = buffer;
}

void bufferData(uint32_t target, std::ptrdiff_t size, const void* data)
{
    if (!keeps(target) || size < 0)
        return;
    Bytes& bytes = state().buffers[boundTo(target)];
    // Without data GL only reserves the storage; the copy is zeroed to the same size, so later
    // partial uploads land in place.
    bytes.assign(static_cast<size_t>(size), 0);
    if (data)
        std::memcpy(bytes.data(), data, bytes.size());
}

void bufferSubData(uint32_t target, std::ptrdiff_t offset, std::ptrdiff_t size, const void* data)
{
    if (!keeps(target) || offset < 0 || size < 0 || !data)
        return;
    Bytes& bytes = state().buffers[boundTo(target)];
    // Grows the copy when the range ends beyond it: 100 bytes held and 40 written at offset 80
    // make 120. A shorter range leaves the rest as it was.
    bytes.resize(std::max(bytes.size(), static_cast<size_t>(offset + size)));
    std::memcpy(bytes.data() + offset, data, static_cast<size_t>(size));
}

void vertexAttribPointer(uint32_t index, int stride, const void* pointer)
{
    // Attribute 0 is the position, and vertexSource reads its pointer as the start of the whole
    // vertex.
    if (index == 0)
        state().position = {state().arrayBuffer, stride, pointer};
}

// The matrix belongs to the program in use, as in GL, so useProgram has to be seen first.
void uniformMatrix4(const float* matrix)
{
    if (matrix)
        std::memcpy(state().mvp[state().program].data(), matrix, sizeof(float) * 16);
}

void useProgram(uint32_t program)
{
    state().program = program;
}

void uniform1f(float value)
{
    // The only float uniform of the programs is the alpha-test threshold.
    state().alpha[state().program] = value;
}

void setState(RecordedState::Call call, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    if (!state().recording)
        return;
    RecordedState step;
    step.call = call;
    step.u[0] = a, step.u[1] = b, step.u[2] = c, step.u[3] = d;
    // With three batches recorded so far this is 3, so the step runs after batches[2] and before
    // batches[3].
    step.before = state().frame.batches.size();
    state().frame.states.push_back(step);
}

void clearColor(float r, float g, float b, float a)
{
    if (!state().recording)
        return;
    RecordedState step;
    step.call = RecordedState::Call::ClearColor;
    step.f[0] = r, step.f[1] = g, step.f[2] = b, step.f[3] = a;
    step.before = state().frame.batches.size();
    state().frame.states.push_back(step);
}

void blendFunc(uint32_t source, uint32_t destination)
{
    state().blendSource = source;
    state().blendDestination = destination;
}

void texImage2D(uint32_t target, int level, int width, int height)
{
    if (target != GL_TEXTURE_2D || level != 0)
        return;
    // Every texture of the game is RGBA, four bytes a pixel.
    const uint64_t bytes =
        static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0)) * 4;
    uint64_t& held = state().textureBytes[state().texture];
    // A new image replaces the texture's old one: going from 64x64 to 128x128 takes off 16384
    // bytes and adds 65536. A texture seen for the first time holds 0.
    state().liveBytes = state().liveBytes - held + bytes;
    held = bytes;
    state().peakBytes = std::max(state().peakBytes, state().liveBytes);
}

void deleteTextures(int count, const uint32_t* textures)
{
    for (int i = 0; i < count && textures; ++i) {
        const auto found = state().textureBytes.find(textures[i]);
        // Names that never got an image hold no bytes here, so they are passed over.
        if (found == state().textureBytes.end())
            continue;
        state().liveBytes -= found->second;
        state().textureBytes.erase(found);
    }
}

void drawElements(uint32_t mode, int count, uint32_t type, const void* indices)
{
    if (!state().recording || count <= 0)
        return;
    RecordedFrame& frame = state().frame;
    const uint16_t* source = static_cast<const uint16_t*>(indices);
    if (state().elementBuffer != 0) {
        const auto found = state().buffers.find(state().elementBuffer);
        // With an element buffer bound, the indices argument is a byte offset into it and not an
        // address.
        const auto offset = reinterpret_cast<uintptr_t>(indices);
        source = found != state().buffers.end() && offset + size_t(count) * 2 <= found->second.size()
                     ? reinterpret_cast<const uint16_t*>(found->second.data() + offset)
                     : nullptr;
    }
    if (type != GL_UNSIGNED_SHORT || !source) {
        ++frame.skipped;
        return;
    }
    // Only the vertices from the lowest to the highest index used are copied, not the whole
    // buffer.
    const auto [low, high] = std::minmax_element(source, source + count);
    const size_t used = size_t(*high) - *low + 1;
    const k2d::V2F_C4B_T2F* vertices = vertexSource(*low, used);
    if (!vertices || frame.vertices.size() + used > kMaxVertices) {
        ++frame.skipped;
        return;
    }
    RecordedBatch batch = batchHere(mode);
    batch.indexed = true;
    batch.first = static_cast<uint32_t>(frame.indices.size());
    batch.count = static_cast<uint32_t>(count);
    // Moves the indices to where the vertices will land, so it must be worked out before they are
    // appended. With 40 vertices recorded and indices 100 to 103, base is -60 and they become 40
    // to 43. It is signed because it can be negative.
    const auto base = static_cast<int>(frame.vertices.size()) - *low;
    for (int i = 0; i < count; ++i)
        frame.indices.push_back(static_cast<uint16_t>(source[i] + base));
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + used);
    frame.batches.push_back(batch);
}

void drawArrays(uint32_t mode, int first, int count)
{
    if (!state().recording || count <= 0 || first < 0)
        return;
    RecordedFrame& frame = state().frame;
    const k2d::V2F_C4B_T2F* vertices = vertexSource(size_t(first), size_t(count));
    // A draw that cannot be read or does not fit is counted and leaves no partial batch; one
    // skipped draw is enough to make FrameComparison::alike() false.
    if (!vertices || frame.vertices.size() + size_t(count) > kMaxVertices) {
        ++frame.skipped;
        return;
    }
    RecordedBatch batch = batchHere(mode);
    // The batch starts where its vertices land in the frame's array, not at the caller's first.
    batch.first = static_cast<uint32_t>(frame.vertices.size());
    batch.count = static_cast<uint32_t>(count);
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + count);
    frame.batches.push_back(batch);
}

} // namespace gl_seen

} // namespace bench
