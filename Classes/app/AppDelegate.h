// AppDelegate: the game's application object, which the engine drives at launch,
// background, foreground and a change of the window's size. Launch fits the 720 x 1280
// design to the screen, puts the writable directory before the packaged files, and
// runs the first scene.
#pragma once

#include "desktop/Application.h"

class AppDelegate : public k2d::Application {
public:
    // The design every screen is laid out in.
    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;

    AppDelegate();

    void initGLContextAttrs(k2d::GLContextAttrs& attrs) override;
    bool applicationDidFinishLaunching() override;
};
