// The yardstick of the frame-time figure: the play screen's quads drawn by hand-written
// GL with nothing in between — one buffer upload, one draw call per texture.
#pragma once

#include <cstdint>
#include <vector>

#include "PlayScreen.h"

namespace bench {

class BareLoop {
public:
    explicit BareLoop(const PlayScreen& screen);
    ~BareLoop();
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // Draws one frame into the current framebuffer.
    void frame();

private:
    std::vector<k2d::V2F_C4B_T2F_Quad> quads_;
    uint32_t program_ = 0;
    uint32_t textures_[2] = {0, 0};
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    int mvp_ = -1;
};

} // namespace bench
