// A scene shaped like the play screen for the benchmarks: a full-screen background and
// 250 jewel sprites of one sheet laid out as a board, a tray and the bars, in the
// 720 x 1280 design. The same quads are given to the bare GL loop (BareLoop.h) so the
// two draw identical pictures.
#pragma once

#include <vector>

#include "core/RefPtr.h"
#include "render/Image.h"
#include "render/VertexTypes.h"
#include "scene/Scene.h"

namespace bench {

inline constexpr int kJewels = 250;
inline constexpr float kDesignWidth = 720.f;
inline constexpr float kDesignHeight = 1280.f;

struct PlayScreen {
    k2d::RefPtr<k2d::Scene> scene;
    k2d::Image backgroundImage;
    k2d::Image sheetImage;
    // In design units, already placed: the background first, then the jewels.
    std::vector<k2d::V2F_C4B_T2F_Quad> quads;
};

PlayScreen buildPlayScreen();

} // namespace bench
