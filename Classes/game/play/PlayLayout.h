// PlayLayout: where the parts of a classic or daily-challenge play screen go, as a plain
// function of the window (design units) and the tray's bottom margin. Narrow screens
// (width / height up to 0.5) and wide ones are laid out differently: a wide screen has
// less height to spare, so the tray drops lower and the top bar rises.
//
// GameLayer places its parts by it; tests check the geometry without a scene.
#pragma once

#include "core/Geometry.h"
#include "game/board/BoardGeometry.h"

struct ClassicLayout {
    bool wide = false;
    float boardY = 0.f;     // the board's centre
    float trayBottom = 0.f; // the tray's resting bottom edge
    float trayHeight = 0.f;
    float topLine = 0.f;  // where the top bar's bottom edge rests in classic
    float topRestY = 0.f; // ... and in this mode (a challenge bar rests lower)
    float starBarY = 0.f;
    float powersBarY = 0.f;
};

namespace play_layout {

// The board's side and half side, and the room the star bar keeps above the board.
inline constexpr float kBoardSide = board_geometry::kSide;
inline constexpr float kBoardHalf = board_geometry::kHalfSide;
inline constexpr float kAboveBoard = 355.f;
inline constexpr float kTopBarWidth = 664.f;
inline constexpr float kTopBarHeight = 130.f;
inline constexpr float kTrayWidth = 666.f;
// The powers bar stands this far left of the centre.
inline constexpr float kPowersBarOffsetX = -234.f;
// The parts fly in from here, off the screen.
inline constexpr float kTopBarStartFactor = 1.148f;
inline constexpr float kTrayStartY = -300.f;

ClassicLayout classicLayout(k2d::Size window, float marginBottom, bool challenge);

} // namespace play_layout
