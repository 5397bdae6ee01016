// runDesktop: the desktop's frame loop, on the calling thread, which becomes the GL
// thread. It opens the window, installs the renderer and the scene drawer in the
// Director, launches the application and then runs one Director frame per display
// frame until the window is closed or the Director ends.
//
// The left mouse button is finger 0, Escape is the back key, a minimised window is the
// background (the Director pauses), and a new window size reaches the application once
// the resizing has rested.
#pragma once

#include <string>

namespace k2d {

class Application;

struct DesktopOptions {
    int width = 432;
    int height = 768;
    std::string title = "Korvane";
    // The writable directory (settings, saves, downloads); empty keeps the default.
    std::string dataDir;
    // Stops after this many frames when above 0 (tests, screenshots).
    int maxFrames = 0;
    // Saved as PNG after the last frame when set and maxFrames is above 0.
    std::string screenshotPath;
};

// How long a window size must stay unchanged before it is delivered.
inline constexpr double kResizeSettleMs = 250.0;

// 0 when the window was closed or the Director ended; 1 when there is no display, no GL
// context, or the application's launch failed (each said in one log line).
int runDesktop(Application& app, const DesktopOptions& options);

struct WindowEvent;
// Hands the running loop an event as if the window had sent it (tests drive the loop
// with it); it is handled at the start of the next frame. False when no loop runs.
// GL thread only.
bool postDesktopEvent(const WindowEvent& event);

} // namespace k2d
