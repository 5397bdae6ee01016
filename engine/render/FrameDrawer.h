// drawFrame: one frame of a scene into the renderer: the viewport and projection from
// the View (the fit of the design into the frame), a cleared framebuffer, the visit,
// the flush and the frame statistics. The desktop loop installs it as the Director's
// scene drawer; tests and benchmarks call it directly.
#pragma once

#include "core/Color.h"

namespace k2d {

class Node;
class Renderer;
class View;

inline constexpr Color4F kClearColor{0.f, 0.f, 0.f, 1.f};

// Without a view the design is the framebuffer: one unit a pixel, of the given size.
void drawFrame(Renderer& renderer, Node& scene, const View* view, int framebufferWidth, int framebufferHeight,
               Color4F clear = kClearColor);

} // namespace k2d
