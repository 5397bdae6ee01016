// RelativeLayout: the pass that places the nodes of a layout by the percentages and
// margins their file gave them (Placement, LayoutSpec.h), relative to their parent's
// current size. A screen runs it after it resized a layout's root to the visible size;
// it then walks the whole tree, so children follow parents that it resized.
#pragma once

#include "core/Geometry.h"
#include "layout/LayoutSpec.h"

namespace k2d {

class Node;

struct PlacedBox {
    Vec2 position;
    Size size;
};

// Where a node with this placement goes in a parent of `parent` size; what the placement
// does not set keeps the given position and size.
PlacedBox placeInParent(const Placement& place, const Size& parent, const Vec2& position, const Size& size,
                        const Vec2& anchor, const Vec2& scale);

// Places every node below `root` (not the root itself) that carries a placement.
void doRelativeLayout(Node* root);

} // namespace k2d
