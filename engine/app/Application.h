// Application: what the game's application object derives from, the seam between the
// game and the platform it runs on. The platform's loop calls these at the moments the
// platform gives: the surface it wants, launch, background, foreground and a settled
// change of the window's size. On the desktop that loop is runDesktop
// (desktop/RunDesktop.h); a phone port calls the same hooks from its GL view's callbacks.
#pragma once

#include "app/GLContextAttrs.h"

namespace k2d {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or null.
    static Application* getInstance();

    // Colour, depth and stencil bits of the surface; the defaults are 8-8-8-8, 24 and 8.
    virtual void initGLContextAttrs(GLContextAttrs& attrs) { (void)attrs; }
    // The GL context, the renderer and the director's view exist. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // The frame loop has stopped (the window was minimised) / is about to run again.
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The drawable size changed and has rested for a moment. The default gives the new
    // frame size to the director's view.
    virtual void applicationScreenSizeChanged(int width, int height);
};

} // namespace k2d
