// ClippingNodeEx: the stencil of the tutorial overlay. It draws its children only outside
// (inverted) or inside the black shapes of its stencil draw node: rectangles and discs
// that the overlay cuts as windows over the tray piece and its target.
#pragma once

#include "core/Geometry.h"
#include "render/ClippingNode.h"

namespace k2d {
class DrawNode;
}

class ClippingNodeEx : public k2d::ClippingNode {
public:
    static ClippingNodeEx* create();
    bool init();
    void initStencil();

    void setHoldSize(const k2d::Size& size);
    void addHoldSize(const k2d::Vec2& origin, const k2d::Size& size);
    void setHoldRadius(float radius);
    void addHoldRadius(const k2d::Vec2& centre, float radius);
    void addHoldNode(k2d::Node* node);
    void clear();
    void setOpacity(uint8_t opacity) override;

    [[nodiscard]] k2d::DrawNode* getStencilDraw() const { return mStencilDraw; }

public:
    ClippingNodeEx() = default;

private:
    k2d::DrawNode* mStencilDraw = nullptr; // owned by the clipping node as its stencil
};
