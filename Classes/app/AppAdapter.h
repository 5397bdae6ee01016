// AppAdapter: the fit of the game's 720 x 1280 portrait design to the device screen. The
// design keeps its short side and stretches the other to the screen's aspect, so the
// show-all policy fills the screen without bars; the fill scale tells full-window
// backgrounds how far to grow. Below it, the two fitting rules as plain functions: the
// one at launch, and the one the application object applies when the window changes.
//
// It sits between the application object and the engine's view.
#pragma once

#include "core/Geometry.h"

// The design every screen is laid out in, and the one a Chromebook's window is fitted to.
inline constexpr k2d::Size kDesignSize{720.f, 1280.f};
inline constexpr k2d::Size kChromebookDesignSize{1280.f, 720.f};

// The launch fit of `design` into `frame`: the adapted design size and the factor of the
// axis that stretched (the factor of the other axis is left alone).
struct ScreenFit {
    k2d::Size adapted;
    float scale = 1.f;
    bool stretchedX = false;
};
ScreenFit fitDesignToFrame(k2d::Size frame, k2d::Size design);

// The design resolution after the window became width x height pixels: the reference
// size (turned on its side on a Chromebook) stretched along the screen's longer relative
// axis, and turned back on a Chromebook.
k2d::Size designForWindow(float width, float height, bool chromebook);

class AppAdapter {
public:
    static AppAdapter* getInstance();

    // Fits the design to the view's frame and sets the design resolution, show-all.
    void adpativeScreen(const k2d::Size& design);

    k2d::Size mDesignSize;
    k2d::Size mAdaptedSize;
    float mScale = 1.f;
    float mScaleX = 1.f;
    float mScaleY = 1.f;

    AppAdapter(const AppAdapter&) = delete;
    AppAdapter& operator=(const AppAdapter&) = delete;

private:
    AppAdapter() = default;
};
