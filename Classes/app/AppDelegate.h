// AppDelegate: the game's application object, which the engine drives at launch, on going
// to the background and coming back, and when the window's size has changed. Launch fits
// the design to the screen, puts the writable directory before the packaged files (so
// downloaded content takes their place) and runs the splash scene. A size change of 10
// pixels or more on either side fits the design again and rebuilds the current screen.
#pragma once

#include "app/Application.h"

class AppDelegate : public k2d::Application {
public:
    // Either side must move at least this far for a new window size to count.
    static constexpr int kResizeThreshold = 10;

    AppDelegate();

    void initGLContextAttrs(k2d::GLContextAttrs& attrs) override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;
};
