/*
 * Computes an event level's screen positions from window size and tray margin alone, with y
 * growing upward. The aspect ratio picks one set of offsets, the tray and top edge follow from it,
 * and the board, banner and powers bar are centred in the gaps left.
 */
#include "activity/EventPlayLayout.h"

#include "game/play/PlayLayout.h"

namespace event_layout {

namespace {

constexpr float kTallAspect = 6.f / 13.f;
constexpr float kNarrowAspect = 0.5f;
constexpr float kTopShare = 0.148f;
constexpr float kTrayShare = 0.2f;
constexpr float kBannerHeight = 68.f;

} // namespace

EventLayout eventLayout(k2d::Size window, float marginBottom)
{
    const float h = window.height;
    const float a = window.width / h;
    const float h0 = h - kTopShare * h;
    EventLayout out;
    out.wide = a > kNarrowAspect;
    float top = 0.f;
    if (out.wide) {
        out.trayBottom = marginBottom - 20.f;
        out.trayHeight = kTrayShare * h - 50.f;
        top = h0 + 50.f;
    } else {
        out.trayBottom = marginBottom + 40.f;
        out.trayHeight = kTrayShare * h - 100.f;
        top = h0 + (a <= kTallAspect ? 90.f : 80.f);
    }
    out.boardY = (out.trayBottom + out.trayHeight + top) / 2.f - 10.f + (out.wide ? 10.f : 0.f);
    out.topRestY = out.wide ? top + 30.f : top;
    const float aboveBoard = out.boardY + play_layout::kAboveBoard;
    out.bannerY = aboveBoard + (out.topRestY - aboveBoard - kBannerHeight) / 2.f;
    const float trayTop = out.trayBottom + out.trayHeight;
    out.powersBarY = trayTop + (out.boardY - trayTop - play_layout::kBoardHalf) / 2.f - 12.f;
    return out;
}

k2d::Vec2 bannerItemsX(float midX, float leftWidth, float rightWidth)
{
    // The space left in the slot is split into three equal gaps. Widths of 70 and 30 leave 60, so
    // each gap is 20 and the centres are midX - 25 and midX + 45.
    const float gap = (kBannerSlot - leftWidth - rightWidth) / 3.f;
    return {midX - kBannerSlot / 2 + leftWidth / 2 + gap, midX + kBannerSlot / 2 - rightWidth / 2 - gap};
}

} // namespace event_layout
