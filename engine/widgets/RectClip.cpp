/*
 * Queues one renderer command that draws the rectangle into the stencil and another that ends the
 * stencil, so commands added between them are clipped.
 */
#include "widgets/RectClip.h"

#include <array>

#include "render/Renderer.h"
#include "render/VertexTypes.h"

namespace k2d {

RectClip::RectClip()
{
    // The command holds this object's address, so the clip must stay alive and in place until the
    // renderer has run it.
    begin_.func = [this](Renderer& r, const Mat4& transform, uint32_t) {
        r.beginStencil(false, 1.f);
        fill(r, transform, rect_, Color4B(255, 255, 255, 255));
        r.stencilDrawn();
    };
    end_.func = [](Renderer& r, const Mat4&, uint32_t) { r.endStencil(); };
}

void RectClip::begin(Renderer& renderer, const Mat4& transform, uint32_t flags, const Rect& rect)
{
    // Kept in a member because it is read only when the command runs; one RectClip therefore
    // serves one clip at a time.
    rect_ = rect;
    begin_.init(transform, flags);
    renderer.addCommand(&begin_);
}

void RectClip::end(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    end_.init(transform, flags);
    renderer.addCommand(&end_);
}

void RectClip::fill(Renderer& renderer, const Mat4& transform, const Rect& rect, Color4B color)
{
    const std::array<V2F_C4B_T2F, 4> corners{{
        {{rect.getMinX(), rect.getMinY()}, color, {}},
        {{rect.getMaxX(), rect.getMinY()}, color, {}},
        {{rect.getMinX(), rect.getMaxY()}, color, {}},
        {{rect.getMaxX(), rect.getMaxY()}, color, {}},
    }};
    renderer.drawVertices(Primitive::TriangleStrip, corners.data(), corners.size(), nullptr, nullptr,
                          BlendFunc::ALPHA_PREMULTIPLIED, transform);
}

} // namespace k2d
