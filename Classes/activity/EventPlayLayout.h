// EventPlayLayout: where the parts of an event level's play screen go, as a plain function
// of the window (design units) and the tray's bottom margin, by three classes of screen
// shape; and the places of the level banner's word and number in their shared slot.
// ActivityGameLayer places its parts by it; tests check the geometry without a scene.
#pragma once

#include "core/Geometry.h"

struct EventLayout {
    bool wide = false;
    float boardY = 0.f;
    float trayBottom = 0.f;
    float trayHeight = 0.f;
    float topRestY = 0.f;
    float bannerY = 0.f;
    float powersBarY = 0.f;
};

namespace event_layout {

inline constexpr float kTopBarWidth = 690.f;
inline constexpr float kTopBarHeight = 136.f;
inline constexpr float kBannerSlot = 160.f;
inline constexpr float kBannerLineInset = 330.f;

EventLayout eventLayout(k2d::Size window, float marginBottom);
// Centre x of the left and the right item of the banner (widths as drawn), around midX.
k2d::Vec2 bannerItemsX(float midX, float leftWidth, float rightWidth);

} // namespace event_layout
