/*
 * Turns percentages and margins into a position and size, then applies them down a node tree. One
 * helper solves a single axis, so x and y share the same rules. The tree pass sets a child's size
 * before it descends, because grandchildren are measured against that new size.
 */
#include "layout/RelativeLayout.h"

#include <cmath>

#include "layout/LayoutInfo.h"
#include "scene/Node.h"

namespace k2d {

namespace {

// One axis: the box's start margin, end margin, percentages and the parent's length.
struct Axis {
    std::optional<float> percentPosition, percentSize, startMargin, endMargin;
};

// Length is in the node's own units, before scaling, while position and margins are in the
// parent's. With parent 200, percentSize 0.5 and scale 2, length becomes 50 and the box covers
// 100.
void placeAxis(const Axis& axis, float parent, float anchor, float scale, float& position, float& length)
{
    // Mirrored nodes have a negative scale but a positive extent. A zero scale counts as 1 to
    // avoid dividing by zero.
    const float s = std::abs(scale) > 0.f ? std::abs(scale) : 1.f;
    if (axis.percentSize)
        length = parent * *axis.percentSize / s;
    else if (axis.startMargin && axis.endMargin)
        length = std::max(0.f, parent - *axis.startMargin - *axis.endMargin) / s;
    const float box = length * s;
    // The start margin wins over the end margin, and either wins over the percentage. With parent
    // 200, end margin 10, anchor 0.5 and box 40, position is 200 - 10 - 20 = 170.
    if (axis.startMargin)
        position = *axis.startMargin + anchor * box;
    else if (axis.endMargin)
        position = parent - *axis.endMargin - (1.f - anchor) * box;
    else if (axis.percentPosition)
        position = parent * *axis.percentPosition;
}

} // namespace

PlacedBox placeInParent(const Placement& place, const Size& parent, const Vec2& position, const Size& size,
                        const Vec2& anchor, const Vec2& scale)
{
    PlacedBox box{position, size};
    placeAxis({place.percentX, place.percentWidth, place.left, place.right}, parent.width, anchor.x, scale.x,
              box.position.x, box.size.width);
    placeAxis({place.percentY, place.percentHeight, place.bottom, place.top}, parent.height, anchor.y,
              scale.y, box.position.y, box.size.height);
    return box;
}

void doRelativeLayout(Node* root)
{
    if (!root)
        return;
    const Size& parentSize = root->getContentSize();
    for (const auto& child : root->getChildren()) {
        const auto* info = dynamic_cast<const LayoutInfo*>(child->getUserObject());
        if (info && !info->placement().empty()) {
            // A node that ignores its anchor is positioned by its corner, so the margins must be
            // worked out with a zero anchor.
            const Vec2 anchor =
                child->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : child->getAnchorPoint();
            const PlacedBox box =
                placeInParent(info->placement(), parentSize, child->getPosition(), child->getContentSize(),
                              anchor, {child->getScaleX(), child->getScaleY()});
            if (!(box.size == child->getContentSize()))
                child->setContentSize(box.size);
            child->setPosition(box.position);
        }
        doRelativeLayout(child.get());
    }
}

} // namespace k2d
