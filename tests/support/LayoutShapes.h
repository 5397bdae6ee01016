// The window shapes every layout must hold, as the parameters of a look test, and the two
// checks such a test makes of a screen: a node's box in design points, and that a shown
// node lies inside an area (the window, or the part of it above a bar).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Geometry.h"
#include "scene/Node.h"

namespace korvane::test {

struct WindowShape {
    int width, height;
};

inline constexpr WindowShape kLayoutShapes[] = {{720, 1280}, {720, 1600}, {1024, 1280}};

// "720x1280": the name of a look test's instance, and of its screenshots.
inline std::string shapeName(const WindowShape& shape)
{
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

inline std::string shapeParamName(const ::testing::TestParamInfo<WindowShape>& info)
{
    return shapeName(info.param);
}

// The node's box in design points, whichever way its transform turns it.
inline k2d::Rect worldBox(const k2d::Node* node)
{
    const k2d::Vec2 low = node->convertToWorldSpace({0.f, 0.f});
    const k2d::Vec2 high =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

// Within a point of rounding.
inline void expectInside(const k2d::Node* node, const k2d::Rect& area, const std::string& what)
{
    ASSERT_NE(node, nullptr) << what;
    EXPECT_TRUE(node->isVisible()) << what;
    const k2d::Rect box = worldBox(node);
    EXPECT_GE(box.getMinX(), area.getMinX() - 1.f) << what;
    EXPECT_LE(box.getMaxX(), area.getMaxX() + 1.f) << what;
    EXPECT_GE(box.getMinY(), area.getMinY() - 1.f) << what;
    EXPECT_LE(box.getMaxY(), area.getMaxY() + 1.f) << what;
}

} // namespace korvane::test
