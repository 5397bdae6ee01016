/*
 * Draws one frame in a fixed order: clear, viewport and projection, then the visit in which nodes
 * queue their commands. The statistics, if switched on, are queued after the scene. render() then
 * flushes the queue, so whatever must show in this frame has to be queued before it.
 */
#include "render/FrameDrawer.h"

#include <cmath>

#include "render/Renderer.h"
#include "render/StatsOverlay.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/View.h"

namespace k2d {

void drawFrame(Renderer& renderer, Node& scene, const View* view, int framebufferWidth, int framebufferHeight,
               Color4F clear)
{
    renderer.beginFrame();
    renderer.setViewport(0, 0, framebufferWidth, framebufferHeight);
    renderer.clear(clear);
    Size design(static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    if (view) {
        const Rect port = view->getViewport();
        design = view->getDesignResolutionSize();
        // Rounded to the nearest pixel, where a plain cast would cut down: an origin of 106.67
        // becomes 107.
        renderer.setViewport(
            static_cast<int>(std::lround(port.origin.x)), static_cast<int>(std::lround(port.origin.y)),
            static_cast<int>(std::lround(port.size.width)), static_cast<int>(std::lround(port.size.height)));
    }
    renderer.setProjection(Mat4::ortho(0.f, design.width, 0.f, design.height, -1024.f, 1024.f));
    scene.visit(renderer, Mat4::identity(), 0);
    if (Director::getInstance()->isDisplayStats()) {
        static StatsOverlay overlay;
        const Vec2 origin = view ? view->getVisibleOrigin() : Vec2::ZERO;
        overlay.queue(renderer, renderer.getFrameStats(), origin);
    }
    renderer.render();
    renderer.endFrame();
}

} // namespace k2d
