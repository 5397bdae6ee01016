/*
 * Replays one recorded frame through plain GL calls. Construction links private copies of the
 * built-in programs, maps the engine's program names to them and creates both buffers; frame()
 * then walks the batches and the recorded state steps side by side, merging them by batch index.
 * The constructor, the destructor and frame() all issue GL calls, so each needs the context
 * current. frame() restores nothing it binds or enables, so code that caches GL state must drop
 * that cache before it draws again.
 */
#include "RecordedLoop.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "LinkProgram.h"
#include "render/ShaderCache.h"
#include "render/ShaderProgram.h"

namespace bench {

// The built-ins in the order of their enum; the first two stand in for any program the
// game made itself, textured or not.
constexpr k2d::BuiltinProgram kBuiltins[] = {
    k2d::BuiltinProgram::PositionTextureColor,
    k2d::BuiltinProgram::PositionColor,
    k2d::BuiltinProgram::Grey,
    k2d::BuiltinProgram::PositionTextureColorAlphaTest,
    k2d::BuiltinProgram::PositionColorAlphaTest,
};

RecordedLoop::RecordedLoop(RecordedFrame frame) : frame_(std::move(frame))
{
    // programs_ ends up in the order of kBuiltins, which programFor relies on for its fallbacks 0
    // and 1. glUniform1i acts on the program in use, hence glUseProgram before the sampler is
    // pointed at unit 0; a program without u_texture gives location -1, which GL ignores.
    for (const k2d::BuiltinProgram which : kBuiltins) {
        Program copy;
        copy.name = linkProgram(which);
        copy.mvp = glGetUniformLocation(copy.name, "u_MVPMatrix");
        copy.alpha = glGetUniformLocation(copy.name, "u_alphaValue");
        glUseProgram(copy.name);
        glUniform1i(glGetUniformLocation(copy.name, "u_texture"), 0);
        // Keeps an index, not a pointer, since programs_ may reallocate as it grows. A built-in
        // the cache does not return gets no entry, and its batches take the fallback.
        if (const k2d::ShaderProgram* engine = k2d::ShaderCache::instance().get(which))
            byEngineName_[engine->getName()] = programs_.size();
        programs_.push_back(copy);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The indices go up once and stay; the vertex buffer below only gets its size here and is
    // filled by each frame().
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.indices.size() * sizeof(uint16_t)),
                 frame_.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.vertices.size() * sizeof(k2d::V2F_C4B_T2F)),
                 nullptr, GL_STREAM_DRAW);
}

RecordedLoop::~RecordedLoop()
{
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    // The programs and the two buffers are all this object owns; the textures named in the batches
    // are left alone.
    for (const Program& program : programs_)
        glDeleteProgram(program.name);
}

// The reference stays valid, and its address comparable, because programs_ does not change after
// construction.
const RecordedLoop::Program& RecordedLoop::programFor(const RecordedBatch& batch) const
{
    const auto found = byEngineName_.find(batch.program);
    return programs_[found != byEngineName_.end() ? found->second : batch.texture ? 0 : 1];
}

namespace {

// Steps must run in their recorded order: a Clear obeys the colour mask, stencil mask and clear
// values in force at that moment. ClearColor alone reads its arguments from f, the others from u.
void apply(const RecordedState& step)
{
    using Call = RecordedState::Call;
    const uint32_t* u = step.u;
    switch (step.call) {
    case Call::Enable:
        glEnable(u[0]);
        break;
    case Call::Disable:
        glDisable(u[0]);
        break;
    case Call::StencilMask:
        glStencilMask(u[0]);
        break;
    case Call::StencilFunc:
        glStencilFunc(u[0], static_cast<GLint>(u[1]), u[2]);
        break;
    case Call::StencilOp:
        glStencilOp(u[0], u[1], u[2]);
        break;
    case Call::ColorMask:
        glColorMask(GLboolean(u[0]), GLboolean(u[1]), GLboolean(u[2]), GLboolean(u[3]));
        break;
    case Call::ClearStencil:
        glClearStencil(static_cast<GLint>(u[0]));
        break;
    case Call::ClearColor:
        glClearColor(step.f[0], step.f[1], step.f[2], step.f[3]);
        break;
    case Call::Clear:
        glClear(u[0]);
        break;
    }
}

} // namespace

uint32_t RecordedLoop::vertexCount() const
{
    // As the renderer counts them: the vertices a draw uses, not its indices.
    uint32_t count = 0;
    // Six indices make a quad of four vertices, so 1500 indices count as 1000. The division comes
    // first, so a remainder under six adds nothing.
    for (const RecordedBatch& batch : frame_.batches)
        count += batch.indexed ? batch.count / 6 * 4 : batch.count;
    return count;
}

void RecordedLoop::frame()
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(frame_.vertices.size() * sizeof(k2d::V2F_C4B_T2F)),
                    frame_.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(k2d::V2F_C4B_T2F);
    for (const k2d::VertexAttrib attribute : {k2d::kAttribPosition, k2d::kAttribColor, k2d::kAttribTexCoord})
        glEnableVertexAttribArray(attribute);
    // With a buffer bound to GL_ARRAY_BUFFER the last argument is a byte offset into it, not an
    // address, so the bind above has to come first.
    glVertexAttribPointer(k2d::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(k2d::V2F_C4B_T2F, vertices)));
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(k2d::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(k2d::V2F_C4B_T2F, colors)));
    glVertexAttribPointer(k2d::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(k2d::V2F_C4B_T2F, texCoords)));
    auto state = frame_.states.begin();
    // The iterator only moves forward, so the steps must be sorted by before. With steps at 0, 2
    // and 2, the first runs ahead of batch 0, none ahead of batch 1 and both others ahead of batch
    // 2.
    const auto statesBefore = [&](size_t batch) {
        for (; state != frame_.states.end() && state->before <= batch; ++state)
            apply(*state);
    };
    // As a hand-written loop would, it sets only what changes from one batch to the next;
    // a program keeps its uniforms while another is in use.
    const RecordedBatch* last = nullptr;
    const Program* lastProgram = nullptr;
    // One slot per program, null until its first batch in this call, so every frame sets the
    // matrix afresh on first use and assumes nothing from the frame before.
    const RecordedBatch* lastSetBy[std::size(kBuiltins)] = {};
    for (size_t i = 0; i < frame_.batches.size(); ++i) {
        statesBefore(i);
        const RecordedBatch& batch = frame_.batches[i];
        const Program& program = programFor(batch);
        if (&program != lastProgram)
            glUseProgram(program.name);
        // A reference into the slot, so the assignment below updates it. If programs run A, B, A
        // with one matrix, the third batch switches program again but uploads no matrix.
        const RecordedBatch*& setBy = lastSetBy[&program - programs_.data()];
        if (!setBy || std::memcmp(setBy->mvp, batch.mvp, sizeof batch.mvp) != 0)
            glUniformMatrix4fv(program.mvp, 1, GL_FALSE, batch.mvp);
        // A location of -1 means the program has no u_alphaValue.
        if (program.alpha >= 0 && (!setBy || setBy->alpha != batch.alpha))
            glUniform1f(program.alpha, batch.alpha);
        setBy = &batch;
        // Texture and blend belong to the context, not to a program, so they are compared with the
        // batch just drawn, whichever program that used.
        if (!last || last->texture != batch.texture)
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (!last || last->blendSource != batch.blendSource ||
            last->blendDestination != batch.blendDestination)
            glBlendFunc(batch.blendSource, batch.blendDestination);
        last = &batch;
        lastProgram = &program;
        // For an indexed batch, first counts indices and becomes a byte offset: 6 gives 12.
        // Otherwise it is the number of the first vertex.
        if (batch.indexed)
            glDrawElements(
                batch.mode, static_cast<GLsizei>(batch.count), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.first) * sizeof(uint16_t)));
        else
            glDrawArrays(batch.mode, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    // Steps recorded after the last draw carry the batch count as their position, and the loop
    // above never reaches them.
    statesBefore(frame_.batches.size());
}

} // namespace bench
