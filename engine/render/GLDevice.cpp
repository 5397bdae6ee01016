/*
 * Keeps a copy of the current GL bindings and passes a change on to GL when it differs from that
 * copy. The copy holds as long as bindings change through this one instance. A new or lost context
 * resets it through invalidate(), and code that deletes a program or texture reports the name
 * through the forget methods. The viewport and clear go to GL uncached.
 */
#include "render/GLDevice.h"

#include <GLES2/gl2.h>

namespace k2d {

namespace {
constexpr uint32_t kAttribSlots = 3;
}

GLDevice& GLDevice::instance()
{
    static GLDevice device;
    return device;
}

void GLDevice::contextCreated()
{
    ++generation_;
    hasContext_ = true;
    invalidate();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GLDevice::contextDestroyed()
{
    hasContext_ = false;
    invalidate();
}

// GL gives no object the name 0, so the next bind of a real object reaches GL. Blending has no
// such spare value, hence the flag.
void GLDevice::invalidate()
{
    program_ = 0;
    texture_ = 0;
    arrayBuffer_ = 0;
    elementBuffer_ = 0;
    attribs_ = 0;
    blendKnown_ = false;
}

void GLDevice::useProgram(uint32_t program)
{
    if (program != program_) {
        program_ = program;
        glUseProgram(program);
    }
}

void GLDevice::bindTexture(uint32_t texture)
{
    if (texture != texture_) {
        texture_ = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GLDevice::setBlend(BlendFunc blend)
{
    if (blendKnown_ && blend == blend_) {
        return;
    }
    const bool wasOn = blendKnown_ && blend_ != BlendFunc::DISABLE;
    const bool on = blend != BlendFunc::DISABLE;
    if (!blendKnown_ || on != wasOn) {
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    if (on) {
        glBlendFunc(blend.src, blend.dst);
    }
    blend_ = blend;
    blendKnown_ = true;
}

void GLDevice::enableAttribs(uint32_t mask)
{
    for (uint32_t slot = 0; slot < kAttribSlots; ++slot) {
        const uint32_t bit = 1u << slot;
        // A mask of 0b011 after 0b111 makes one call, disabling slot 2.
        if ((mask & bit) != (attribs_ & bit)) {
            (mask & bit) ? glEnableVertexAttribArray(slot) : glDisableVertexAttribArray(slot);
        }
    }
    attribs_ = mask;
}

void GLDevice::bindArrayBuffer(uint32_t buffer)
{
    if (buffer != arrayBuffer_) {
        arrayBuffer_ = buffer;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
}

void GLDevice::bindElementBuffer(uint32_t buffer)
{
    if (buffer != elementBuffer_) {
        elementBuffer_ = buffer;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    }
}

void GLDevice::forgetProgram(uint32_t program)
{
    if (program == program_) {
        program_ = 0;
    }
}

// GL may hand a deleted name out again; with the old number still cached, the new texture's first
// bind would be skipped.
void GLDevice::forgetTexture(uint32_t texture)
{
    if (texture == texture_) {
        texture_ = 0;
    }
}

void GLDevice::setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void GLDevice::clear(Color4F color)
{
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear obeys the stencil write mask, so bits masked off by earlier drawing would survive
    // the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace k2d
