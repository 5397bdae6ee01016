/*
 * Works out slot and parking positions from the tray's size alone, keeping no state.
 */
#include "game/board/TrayLayout.h"

namespace tray_layout {
namespace {

constexpr float kSlotMargin = 0.13f;
constexpr float kStationRoom = 185.f;
constexpr float kStationX = 0.862f;

} // namespace

std::map<int, _Vec2Info> slots(k2d::Size tray)
{
    const float margin = kSlotMargin * tray.width;
    // Three centres span two gaps: width 1000 gives 277.5, so centres 130, 407.5, 685 and band
    // ends 268.75, 546.25, 823.75.
    const float slot = (tray.width - kStationRoom - 2 * margin) / 2;
    std::map<int, _Vec2Info> out;
    for (int i = 0; i < kSlots; ++i)
        out[i] = {margin + slot * float(i) + slot / 2, k2d::Vec2(margin + slot * float(i), tray.height / 2)};
    return out;
}

k2d::Vec2 stationPosition(k2d::Size tray)
{
    return {kStationX * tray.width, 0.5f * tray.height};
}

} // namespace tray_layout
