/*
 * Turns the frame's queued commands into GL draws. render walks the commands: queueQuads
 * transforms each quad command into quads_ and files it as a run of some batch, and flush uploads
 * the quads and draws one call per batch. Whatever changes GL state or reads its result, such as
 * custom commands, stencil steps, drawVertices and readPixels, flushes first, so pending quads are
 * drawn under the state they were queued for. init has to succeed before anything is drawn, and a
 * frame goes beginFrame, addCommand, render, endFrame.
 */
#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "render/GLDevice.h"
#include "render/ShaderCache.h"
#include "render/ShaderProgram.h"
#include "render/Texture2D.h"
#include "render/TexturePages.h"

namespace k2d {

namespace {

constexpr const char* kTag = "Renderer";
constexpr size_t kInitialCommands = 4096;
constexpr size_t kInitialBatches = 1024;
constexpr size_t kInitialPageVertices = 1024;
// The two sentinels mark "no batch to join" and the end of a batch's chain of runs.
constexpr size_t kNoBatch = SIZE_MAX;
constexpr uint32_t kNoRun = UINT32_MAX;
constexpr uint32_t kAttribsTextured =
    (1u << kAttribPosition) | (1u << kAttribColor) | (1u << kAttribTexCoord);
constexpr uint32_t kAttribsColored = (1u << kAttribPosition) | (1u << kAttribColor);

// Indexed by the value of Primitive, so the order here has to match that enum's.
constexpr GLenum kPrimitiveModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

// Describes one vertex layout for two sources: with a vertex buffer bound, base is null and the
// pointers become byte offsets into it; with buffer 0 bound, base is the address of vertices in
// client memory.
void pointAttribs(const V2F_C4B_T2F* base)
{
    const auto* bytes = reinterpret_cast<const char*>(base);
    constexpr auto stride = static_cast<GLsizei>(sizeof(V2F_C4B_T2F));
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          bytes + offsetof(V2F_C4B_T2F, vertices));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          bytes + offsetof(V2F_C4B_T2F, colors));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          bytes + offsetof(V2F_C4B_T2F, texCoords));
}

// Applies the 2D part of a column-major matrix: m[12] and m[13] are the translation, and z is left
// out. Doing this on the CPU lets commands with different transforms share one draw call.
inline void transformVertex(const Mat4& m, const V2F_C4B_T2F& in, V2F_C4B_T2F& out)
{
    const float x = in.vertices.x;
    const float y = in.vertices.y;
    out.vertices = {m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13]};
    out.colors = in.colors;
    out.texCoords = in.texCoords;
}

} // namespace

Renderer::~Renderer()
{
    GLDevice& device = GLDevice::instance();
    // Buffer names belong to the context that made them. Once the context is gone or its
    // generation has changed, the same numbers may name other buffers, so nothing is deleted then.
    if (ready_ && device.hasContext() && device.generation() == generation_) {
        device.bindArrayBuffer(0);
        device.bindElementBuffer(0);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool Renderer::init()
{
    GLDevice& device = GLDevice::instance();
    if (!device.hasContext()) {
        logError(kTag, "no GL context");
        return false;
    }
    generation_ = device.generation();
    commands_.reserve(kInitialCommands);
    batches_.reserve(kInitialBatches);
    runs_.reserve(kInitialCommands);
    // Resized rather than reserved, because quads are written through raw pointers into these two
    // arrays; quadCount_, not size(), says how many are in use.
    quads_.resize(kMaxBatchQuads);
    batchOrder_.resize(kMaxBatchQuads);
    pageVertices_.reserve(kInitialPageVertices);

    // The index buffer is the same for all batches, so it is filled once. Quad 0 gets 0 1 2 3 2 1
    // and quad 1 gets 4 5 6 7 6 5: two triangles sharing the edge between the second and third
    // corners. The last quad, 16383, ends at index 65535, the most 16 bits can hold.
    std::vector<uint16_t> indices(kMaxBatchQuads * 6);
    for (size_t i = 0; i < kMaxBatchQuads; ++i) {
        const auto v = static_cast<uint16_t>(i * 4);
        const uint16_t quad[6] = {v,
                                  static_cast<uint16_t>(v + 1),
                                  static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 3),
                                  static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 1)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    device.bindElementBuffer(indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Allocates room for a full set of quads without data; flush then overwrites the front part of
    // it.
    device.bindArrayBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchQuads * sizeof(V2F_C4B_T2F_Quad)), nullptr,
                 GL_STREAM_DRAW);
    ready_ = true;
    return true;
}

void Renderer::setViewport(int x, int y, int width, int height)
{
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    GLDevice::instance().setViewport(x, y, width, height);
}

void Renderer::clear(Color4F color)
{
    GLDevice::instance().clear(color);
}

// Resets what the last frame may have left behind, including clip counters and GL's stencil test
// and colour mask. overflowLogged_ is kept, so the warning about nested clips comes once per
// renderer, not once per frame.
void Renderer::beginFrame()
{
    frameStart_ = std::chrono::steady_clock::now();
    stats_ = {};
    commands_.clear();
    quadCount_ = 0;
    batches_.clear();
    runs_.clear();
    wentBack_ = false;
    stencilDepth_ = 0;
    stencilLayers_ = 0;
    alphaTest_ = 1.f;
    if (ready_) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void Renderer::addCommand(QuadCommand* command)
{
    // Dropping empty commands here is what lets transformQuads read the first quad without a
    // check.
    if (command && command->getQuadCount() > 0) {
        commands_.push_back(command);
    }
}

void Renderer::addCommand(CustomCommand* command)
{
    if (command && command->func) {
        commands_.push_back(command);
    }
}

void Renderer::render()
{
    if (!ready_) {
        commands_.clear();
        return;
    }
    // A custom command may queue more (a node drawn from inside another's draw), so walk by index.
    for (size_t i = 0; i < commands_.size(); ++i) {
        RenderCommand* command = commands_[i];
        if (command->getType() == RenderCommand::Type::Quad) {
            queueQuads(*static_cast<QuadCommand*>(command));
        } else {
            // Quads queued so far come before the custom command in the frame, so they have to
            // reach GL before its function draws or changes state.
            flush();
            auto* custom = static_cast<CustomCommand*>(command);
            custom->func(*this, custom->getTransform(), custom->getFlags());
        }
    }
    flush();
    commands_.clear();
    // Closes clips that were begun but not ended, so that the stencil test does not stay on after
    // the frame's commands.
    while (stencilDepth_ > 0) {
        endStencil();
    }
}

void Renderer::endFrame()
{
    stats_.cpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    // getFrameStats reads this copy, so callers see the totals of the last finished frame, not a
    // count still in progress.
    lastStats_ = stats_;
    TexturePages::instance().endFrame();
}

// Chooses the program for a draw: while a stencil with a threshold is drawn, the alpha test
// program replaces even the one a node asked for; otherwise the node's own is used, or the
// default. A null result makes the callers skip the draw.
ShaderProgram* Renderer::resolveProgram(ShaderProgram* program, bool textured)
{
    ShaderCache& shaders = ShaderCache::instance();
    if (alphaTest_ < 1.f) {
        ShaderProgram* test = shaders.get(textured ? BuiltinProgram::PositionTextureColorAlphaTest
                                                   : BuiltinProgram::PositionColorAlphaTest);
        if (test) {
            test->setAlphaValue(alphaTest_);
        }
        return test;
    }
    if (program) {
        return program;
    }
    return shaders.get(textured ? BuiltinProgram::PositionTextureColor : BuiltinProgram::PositionColor);
}

bool Renderer::Bounds::overlaps(const Bounds& other) const
{
    // Edges that only touch count as overlapping: a pixel centre on the line may be
    // drawn by both. A box with a NaN overlaps everything.
    return !(maxX < other.minX || other.maxX < minX || maxY < other.minY || other.maxY < minY);
}

void Renderer::Bounds::unite(const Bounds& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

Renderer::Bounds Renderer::transformQuads(const Mat4& m, const V2F_C4B_T2F_Quad* source, size_t count,
                                          V2F_C4B_T2F_Quad* target)
{
    // The box starts at a real corner instead of at zero, which would stretch it to the origin.
    // This needs a count of at least 1.
    V2F_C4B_T2F first;
    transformVertex(m, source[0].bl, first);
    Bounds box{first.vertices.x, first.vertices.y, first.vertices.x, first.vertices.y};
    const auto widen = [&box](const V2F_C4B_T2F& corner) {
        box.minX = std::min(box.minX, corner.vertices.x);
        box.minY = std::min(box.minY, corner.vertices.y);
        box.maxX = std::max(box.maxX, corner.vertices.x);
        box.maxY = std::max(box.maxY, corner.vertices.y);
    };
    for (size_t q = 0; q < count; ++q) {
        const V2F_C4B_T2F_Quad& in = source[q];
        V2F_C4B_T2F_Quad& out = target[q];
        transformVertex(m, in.bl, out.bl);
        transformVertex(m, in.br, out.br);
        transformVertex(m, in.tl, out.tl);
        transformVertex(m, in.tr, out.tr);
        widen(out.bl);
        widen(out.br);
        widen(out.tl);
        widen(out.tr);
    }
    return box;
}

// With a scale of 0.25 and an offset of 0.5, coordinates 0 to 1 land on 0.5 to 0.75 of the page.
void Renderer::mapOntoPage(const PageMapping& mapping, V2F_C4B_T2F& vertex)
{
    vertex.texCoords = {mapping.offsetS + vertex.texCoords.u * mapping.scaleS,
                        mapping.offsetT + vertex.texCoords.v * mapping.scaleT};
}

void Renderer::mapOntoPage(const PageMapping& mapping, V2F_C4B_T2F_Quad* quads, size_t count)
{
    for (size_t q = 0; q < count; ++q) {
        mapOntoPage(mapping, quads[q].bl);
        mapOntoPage(mapping, quads[q].br);
        mapOntoPage(mapping, quads[q].tl);
        mapOntoPage(mapping, quads[q].tr);
    }
}

size_t Renderer::batchFor(uint32_t texture, ShaderProgram* program, BlendFunc blend,
                          const Bounds& bounds) const
{
    // Joining an earlier batch draws the quads before the batches after it, which is
    // the same picture only where none of those batches covers them.
    const size_t oldest = batches_.size() > kMergeLookBack ? batches_.size() - kMergeLookBack : 0;
    // One budget for the whole search, shared by the batches looked at, which bounds the cost of
    // placing a command.
    size_t testsLeft = kMergeBoxTests;
    for (size_t i = batches_.size(); i > oldest; --i) {
        const Batch& batch = batches_[i - 1];
        // Checked before the overlap: joining a batch of the same kind is fine even where it
        // covers the quads, since they are drawn after its earlier ones.
        if (batch.texture == texture && batch.program == program && batch.blend == blend) {
            return i - 1;
        }
        if (batch.bounds.overlaps(bounds) && covers(batch, bounds, testsLeft)) {
            return kNoBatch;
        }
    }
    return kNoBatch;
}

// Walks the batch's runs from the latest back through previousInBatch. When the budget runs out
// the answer is "covered", which costs at most an extra draw call and keeps the picture right.
bool Renderer::covers(const Batch& batch, const Bounds& bounds, size_t& testsLeft) const
{
    // The batch's whole box is wide where it holds rows of a list; its commands' own
    // boxes let a quad pass between them.
    for (uint32_t r = batch.lastRun; r != kNoRun; r = runs_[r].previousInBatch) {
        if (testsLeft == 0) {
            return true;
        }
        --testsLeft;
        if (runs_[r].bounds.overlaps(bounds)) {
            return true;
        }
    }
    return false;
}

void Renderer::queueQuads(const QuadCommand& command)
{
    const uint32_t texture = command.getTextureName();
    ShaderProgram* program = resolveProgram(command.getProgram(), texture != 0);
    if (!program) {
        return;
    }
    const BlendFunc blend = command.getBlendFunc();
    const V2F_C4B_T2F_Quad* source = command.getQuads();
    size_t remaining = command.getQuadCount();
    // A command larger than the space left is split. From an empty buffer, 20000 quads give a
    // piece of 16384, a flush, and then a piece of 3616.
    while (remaining > 0) {
        if (quadCount_ == kMaxBatchQuads) {
            flush();
        }
        const size_t take = std::min(remaining, kMaxBatchQuads - quadCount_);
        V2F_C4B_T2F_Quad* target = quads_.data() + quadCount_;
        const Bounds bounds = transformQuads(command.getTransform(), source, take, target);
        // Only the copy in quads_ is mapped; the node's own quads keep their coordinates and can
        // be queued again next frame.
        if (command.onPage()) {
            mapOntoPage(command.getPageMapping(), target, take);
        }
        size_t index = batchFor(texture, program, blend, bounds);
        if (index == kNoBatch) {
            index = batches_.size();
            batches_.push_back({texture, program, blend, 0, bounds, kNoRun, 0, 0});
        } else {
            batches_[index].bounds.unite(bounds);
            // Joining the last batch keeps arrival order and batch order the same; joining any
            // earlier one means layOutQuads has to rearrange.
            wentBack_ = wentBack_ || index + 1 != batches_.size();
        }
        // Taken only after the push_back above, which may move the batches in memory.
        Batch& batch = batches_[index];
        batch.quadCount += static_cast<uint32_t>(take);
        // The new run links to the batch's previous latest run before lastRun is moved on to it,
        // so the chain stays whole.
        runs_.push_back({static_cast<uint32_t>(quadCount_), static_cast<uint32_t>(take),
                         static_cast<uint32_t>(index), batch.lastRun, bounds});
        batch.lastRun = static_cast<uint32_t>(runs_.size() - 1);
        quadCount_ += take;
        source += take;
        remaining -= take;
    }
}

// Gives each batch a contiguous range. If runs arrive as 2 quads for A, 3 for B and 1 for A, then
// A starts at 0 with 3 quads and B at 3; the last run is copied to 0 + 2 = 2.
const V2F_C4B_T2F_Quad* Renderer::layOutQuads()
{
    uint32_t next = 0;
    for (Batch& batch : batches_) {
        batch.firstQuad = next;
        batch.placed = 0;
        next += batch.quadCount;
    }
    // Without a quad that went back to an earlier batch, the order of arrival is already
    // the order of the batches.
    if (!wentBack_) {
        return quads_.data();
    }
    // Runs are copied in arrival order, which keeps overlapping quads of one batch drawn in the
    // right order.
    for (const Run& run : runs_) {
        Batch& batch = batches_[run.batch];
        std::copy_n(quads_.data() + run.firstQuad, run.quadCount,
                    batchOrder_.data() + batch.firstQuad + batch.placed);
        batch.placed += run.quadCount;
    }
    return batchOrder_.data();
}

void Renderer::flush()
{
    if (quadCount_ == 0) {
        return;
    }
    const V2F_C4B_T2F_Quad* ordered = layOutQuads();
    GLDevice& device = GLDevice::instance();
    device.bindArrayBuffer(vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadCount_ * sizeof(V2F_C4B_T2F_Quad)),
                    ordered);
    device.bindElementBuffer(indexBuffer_);
    pointAttribs(nullptr);
    for (const Batch& batch : batches_) {
        batch.program->use();
        // The vertices are already in design units, so the projection alone is the matrix for
        // every batch.
        batch.program->setMVP(projection_);
        device.bindTexture(batch.texture);
        device.setBlend(batch.blend);
        device.enableAttribs(batch.texture ? kAttribsTextured : kAttribsColored);
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at 10 * 6 * 2 = 120.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint16_t)));
        ++stats_.drawCalls;
        stats_.quads += batch.quadCount;
        stats_.vertices += batch.quadCount * 4;
    }
    // Emptying the batches also ends the look-back: later quads cannot join something already
    // drawn.
    quadCount_ = 0;
    batches_.clear();
    runs_.clear();
    wentBack_ = false;
}

void Renderer::drawVertices(Primitive primitive, const V2F_C4B_T2F* vertices, size_t count,
                            Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                            const Mat4& transform)
{
    if (!ready_ || !vertices || count == 0) {
        return;
    }
    // Done before the program is resolved or any state is set, so that earlier quads stay beneath
    // this geometry.
    flush();
    ShaderProgram* resolved = resolveProgram(program, texture != nullptr);
    if (!resolved) {
        return;
    }
    if (texture && texture->getPagePlace().placed()) {
        // Its pixels are on a page: the same vertices with their coordinates there.
        const PageMapping& mapping = texture->getPagePlace().mapping;
        // Works on a copy because the caller's vertices are const; the vector keeps its capacity
        // between calls.
        pageVertices_.assign(vertices, vertices + count);
        for (V2F_C4B_T2F& vertex : pageVertices_) {
            mapOntoPage(mapping, vertex);
        }
        vertices = pageVertices_.data();
    }
    GLDevice& device = GLDevice::instance();
    resolved->use();
    // Unlike batched quads, these vertices are still in the node's space, so the GPU applies the
    // transform too.
    resolved->setMVP(projection_ * transform);
    device.bindTexture(texture ? texture->getName() : 0);
    device.setBlend(blend);
    // With no buffer bound, GL reads the vertices straight from memory during glDrawArrays, so
    // they need not outlive this call.
    device.bindArrayBuffer(0);
    device.enableAttribs(texture ? kAttribsTextured : kAttribsColored);
    pointAttribs(vertices);
    glDrawArrays(kPrimitiveModes[static_cast<int>(primitive)], 0, static_cast<GLsizei>(count));
    addDrawStats(1, static_cast<uint32_t>(count));
}

void Renderer::addDrawStats(uint32_t drawCalls, uint32_t vertices)
{
    stats_.drawCalls += drawCalls;
    stats_.vertices += vertices;
}

void Renderer::applyStencilTest(int layers)
{
    if (layers == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // With 2 layers the mask is 3, and a pixel passes only where both bits are set, which is how
    // nested clips intersect. Stencil writes are masked off so that content cannot alter the clip.
    const GLuint mask = (1u << layers) - 1u;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::beginStencil(bool inverted, float alphaThreshold)
{
    flush();
    ++stencilDepth_;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const bool ownsBit = stencilLayers_ < kMaxStencilLayers;
    // Remembers whether this clip took a bit, so that endStencil gives back only what was taken.
    if (stencilDepth_ <= kMaxClipDepth) {
        clipOwnsBit_[static_cast<size_t>(stencilDepth_ - 1)] = ownsBit;
    }
    if (!ownsBit) {
        if (!overflowLogged_) {
            logWarn(kTag, "more than %d nested clips; the inner ones do not clip", kMaxStencilLayers);
            overflowLogged_ = true;
        }
        // Without a bit, the stencil's shapes write neither colour nor stencil, and the content is
        // clipped by the outer layers alone.
        glStencilMask(0);
        return;
    }
    const GLuint bit = 1u << stencilLayers_;
    ++stencilLayers_;
    // The layer's bit starts as "visible" everywhere for an inverted clip, else as
    // "hidden"; the stencil's pixels then write the opposite.
    glEnable(GL_STENCIL_TEST);
    // The write mask limits glClear as well, so the outer layers' bits survive. The third layer,
    // for example, owns bit 4 and touches nothing else.
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Every fragment fails the test, and the fail operation writes the reference value: the bit
    // for a normal clip, 0 for an inverted one.
    glStencilFunc(GL_NEVER, inverted ? 0 : static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    // A threshold of 1 or more turns the alpha test off; a negative one counts as 0.
    alphaTest_ = alphaThreshold < 1.f ? std::max(alphaThreshold, 0.f) : 1.f;
}

void Renderer::stencilDrawn()
{
    if (stencilDepth_ == 0) {
        return;
    }
    // The stencil's quads must be drawn while colour is masked and the stencil is being written,
    // before the state below changes to that of the content.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    alphaTest_ = 1.f;
    applyStencilTest(stencilLayers_);
}

void Renderer::endStencil()
{
    if (stencilDepth_ == 0) {
        return;
    }
    flush();
    // The bit's old contents stay in the buffer, but the test no longer looks at them, and the
    // next clip to take the bit clears it first.
    if (stencilDepth_ <= kMaxClipDepth && clipOwnsBit_[static_cast<size_t>(stencilDepth_ - 1)]) {
        --stencilLayers_;
    }
    --stencilDepth_;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    alphaTest_ = 1.f;
    applyStencilTest(stencilLayers_);
}

Image Renderer::readPixels(int x, int y, int width, int height)
{
    if (!ready_ || width <= 0 || height <= 0) {
        return {};
    }
    flush();
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image(width, height, std::move(pixels), true);
    // GL returns the bottom row first, while the image's first row is the top.
    image.flipVertically();
    return image;
}

Image Renderer::readViewport()
{
    return readPixels(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

} // namespace k2d
