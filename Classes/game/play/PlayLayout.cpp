#include "game/play/PlayLayout.h"

namespace play_layout {

namespace {

// Screens at most this wide for their height are laid out as narrow ones.
constexpr float kNarrowAspect = 0.5f;
// The share of the height above the top line and under the tray.
constexpr float kTopShare = 0.148f;
constexpr float kTrayShare = 0.2f;
constexpr float kChallengeTopDrop = 40.f;

} // namespace

ClassicLayout classicLayout(k2d::Size window, float marginBottom, bool challenge)
{
    const float h = window.height;
    const float h0 = h - kTopShare * h;
    ClassicLayout out;
    out.wide = window.width / h > kNarrowAspect;
    // The board's centre comes from the values before the wide screen moves them.
    out.boardY = (marginBottom + kTrayShare * h + h0) / 2.f - 10.f;
    if (out.wide) {
        out.trayBottom = marginBottom - 20.f;
        out.trayHeight = kTrayShare * h - 50.f;
        out.topLine = h0 + 50.f;
        out.boardY += 10.f;
    } else {
        out.trayBottom = marginBottom + 40.f;
        out.trayHeight = kTrayShare * h - 100.f;
        out.topLine = h0;
    }
    const float aboveBoard = out.boardY + kAboveBoard;
    out.starBarY = aboveBoard + (out.topLine - aboveBoard) / 2.f - 10.f;
    const float trayTop = out.trayBottom + out.trayHeight;
    out.powersBarY = trayTop + (out.boardY - trayTop - kBoardHalf) / 2.f - 12.f;
    out.topRestY = challenge ? out.topLine - kChallengeTopDrop : out.topLine;
    return out;
}

} // namespace play_layout
