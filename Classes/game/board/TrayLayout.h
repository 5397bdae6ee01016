// TrayLayout: where the tray's three slots and its parking slot stand, as a plain function
// of the tray's size. Margins keep a share of the width at the left, the parking slot keeps
// its room at the right, and the slots share what is left. A touch belongs to the first
// slot whose band it falls short of, so each band ends half a slot right of its piece.
//
// The tray lays itself out by it; the tests check the geometry without a scene.
#pragma once

#include <map>

#include "core/Geometry.h"

struct _Vec2Info {
    float right = 0.f; // right edge of the slot's touch band, in tray coordinates
    k2d::Vec2 centre;
};

namespace tray_layout {

inline constexpr int kSlots = 3;

// The slots by index, left to right, in tray coordinates.
[[nodiscard]] std::map<int, _Vec2Info> slots(k2d::Size tray);
// The parking slot's centre, in tray coordinates.
[[nodiscard]] k2d::Vec2 stationPosition(k2d::Size tray);

} // namespace tray_layout
