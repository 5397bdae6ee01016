// GLDevice: the one owner of OpenGL ES 2 state. Programs, textures, blending, the
// enabled vertex attributes and the stencil all change through it, so that redundant
// changes cost nothing and a lost or replaced context is forgotten in one place.
//
// It sits under everything in render/ and talks to GL directly; nothing above render/
// sees a GL call.
#pragma once

#include <cstdint>

#include "core/Color.h"
#include "core/Geometry.h"

namespace k2d {

class GLDevice {
public:
    static GLDevice& instance();

    // A new context was made current: forget every cached state. Objects made under an
    // older context see a different generation and do not free their GL names.
    void contextCreated();
    // The context is going away: GL objects may no longer be touched.
    void contextDestroyed();
    [[nodiscard]] bool hasContext() const { return hasContext_; }
    // GL state was changed behind the device's back (a benchmark's bare GL): forget it.
    void forgetState() { invalidate(); }
    [[nodiscard]] uint32_t generation() const { return generation_; }

    void useProgram(uint32_t program);
    void bindTexture(uint32_t texture);
    void setBlend(BlendFunc blend);
    // Bit i enables attribute slot i (VertexAttrib); the others are disabled.
    void enableAttribs(uint32_t mask);
    void bindArrayBuffer(uint32_t buffer);
    void bindElementBuffer(uint32_t buffer);

    void forgetProgram(uint32_t program);
    void forgetTexture(uint32_t texture);

    void setViewport(int x, int y, int width, int height);
    void clear(Color4F color);

private:
    GLDevice() = default;
    void invalidate();

    bool hasContext_ = false;
    uint32_t generation_ = 0;
    uint32_t program_ = 0;
    uint32_t texture_ = 0;
    uint32_t arrayBuffer_ = 0;
    uint32_t elementBuffer_ = 0;
    uint32_t attribs_ = 0;
    BlendFunc blend_{};
    bool blendKnown_ = false;
};

} // namespace k2d
