// GLContextAttrs: what the application asks of its drawing surface. Every platform's
// loop reads it from the application before it makes the surface: the desktop window
// (desktop/GLWindow.h) as much as a phone's GL view.
#pragma once

namespace k2d {

// Bits per channel, depth, stencil and samples.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamples = 0;
};

} // namespace k2d
