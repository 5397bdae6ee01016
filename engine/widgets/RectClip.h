// RectClip: clips what a widget draws between begin() and end() to a rectangle of its
// own space, with the renderer's stencil. Panels clip their children to their box with
// it, loading bars their picture to the filled part.
#pragma once

#include "core/Geometry.h"
#include "render/RenderCommand.h"

namespace k2d {

class Renderer;

class RectClip {
public:
    RectClip();
    RectClip(const RectClip&) = delete;
    RectClip& operator=(const RectClip&) = delete;

    // `transform` maps the rectangle's space to the scene's, as a node's draw receives it.
    void begin(Renderer& renderer, const Mat4& transform, uint32_t flags, const Rect& rect);
    void end(Renderer& renderer, const Mat4& transform, uint32_t flags);

    // Fills a rectangle with a premultiplied colour while commands run.
    static void fill(Renderer& renderer, const Mat4& transform, const Rect& rect, Color4B color);

private:
    Rect rect_;
    CustomCommand begin_;
    CustomCommand end_;
};

} // namespace k2d
