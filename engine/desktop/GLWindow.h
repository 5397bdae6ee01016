// GLWindow: a desktop window with an OpenGL ES 2 context current on the calling thread,
// and the stream of window events the desktop loop reads. The tests make one
// (offscreen) to draw into; runDesktop (RunDesktop.h) makes the game's.
//
// The interface knows nothing of SDL; GLWindowSdl.cpp is its back end.
#pragma once

#include <memory>
#include <string>

#include "app/GLContextAttrs.h"

namespace k2d {

struct WindowOptions {
    int width = 432;
    int height = 768;
    std::string title = "Korvane";
    bool resizable = true;
    GLContextAttrs attrs;
};

struct WindowEvent {
    enum class Type {
        Quit,        // the window was closed
        PointerDown, // left mouse button pressed at (x, y), window pixels, y down
        PointerMove, // moved while the left button is held
        PointerUp,   // left button released
        BackKey,     // Escape pressed (not repeats)
        Minimized,   // the window went to the background
        Restored,    // it came back
        Resized,     // the drawable size changed to (width, height)
    };
    Type type = Type::Quit;
    float x = 0.f;
    float y = 0.f;
    int width = 0;
    int height = 0;
};

class GLWindow {
public:
    // Opens the window and makes its context current. Null, with one log line, when
    // there is no display (unless SDL_VIDEODRIVER names an offscreen driver) or the
    // context cannot be had.
    static std::unique_ptr<GLWindow> create(const WindowOptions& options);

    virtual ~GLWindow() = default;
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    [[nodiscard]] virtual int drawableWidth() const = 0;
    [[nodiscard]] virtual int drawableHeight() const = 0;
    virtual void swapBuffers() = 0;
    // Next pending event; false when none is waiting.
    virtual bool pollEvent(WindowEvent& event) = 0;
    // Blocks until an event arrives or the timeout passes (background idling).
    virtual void waitEvent(int timeoutMs) = 0;
    // Milliseconds of a steady clock, for the loop's timing.
    [[nodiscard]] virtual double nowMs() const = 0;

protected:
    GLWindow() = default;
};

} // namespace k2d
