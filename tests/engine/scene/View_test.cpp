/*
 * Checks how a view fits a fixed design size into a window frame and converts points between the
 * two. One test covers scale and viewport, the other the conversion in both directions.
 */
#include <gtest/gtest.h>

#include "core/RefPtr.h"
#include "scene/View.h"

namespace k2d {
namespace {

struct FitCase {
    Size frame;
    Size design;
    float scale;
    Rect viewport;
};

TEST(ViewTest, ShowAllFitsTheWholeDesignWithBarsWhereAspectsDiffer)
{
    // ShowAll takes the smaller of the two axis ratios and centres the picture. For a 1920 x 1080
    // frame and a 720 x 1280 design, the ratios are 2.667 and 0.84375; 720 * 0.84375 = 607.5 wide
    // leaves bars of (1920 - 607.5) / 2 = 656.25.
    const FitCase cases[] = {
        {{432.f, 768.f}, {720.f, 1280.f}, 0.6f, {0.f, 0.f, 432.f, 768.f}},
        {{1080.f, 2340.f}, {720.f, 1560.f}, 1.5f, {0.f, 0.f, 1080.f, 2340.f}},
        {{1920.f, 1080.f}, {720.f, 1280.f}, 0.84375f, {656.25f, 0.f, 607.5f, 1080.f}},
        {{800.f, 1280.f}, {720.f, 1280.f}, 1.f, {40.f, 0.f, 720.f, 1280.f}},
    };
    for (const FitCase& c : cases) {
        RefPtr<View> view = View::create("Korvane", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ShowAll);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        const Rect v = view->getViewport();
        EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 1e-3f);
        EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 1e-3f);
        EXPECT_NEAR(v.size.width, c.viewport.size.width, 1e-3f);
        EXPECT_NEAR(v.size.height, c.viewport.size.height, 1e-3f);
        EXPECT_EQ(view->getVisibleSize(), c.design);
        EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    }
}

TEST(ViewTest, FramePointsBecomeDesignPointsWithYUp)
{
    RefPtr<View> view = View::create("Korvane", {800.f, 1280.f});
    view->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    // The scale is 1 here with bars of 40 at the sides, so frame x 40 is design x 0, and frame y
    // 0, at the top, becomes design y 1280.
    EXPECT_EQ(view->convertToGL({40.f, 0.f}), Vec2(0.f, 1280.f)) << "top-left of the picture";
    EXPECT_EQ(view->convertToGL({760.f, 1280.f}), Vec2(720.f, 0.f));
    const Vec2 p{123.f, 456.f};
    EXPECT_EQ(view->convertToFrame(view->convertToGL(p)), p);

    view->setDesignResolutionSize(0.f, 1280.f, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720.f, 1280.f)) << "a bad design is ignored";
}

} // namespace
} // namespace k2d
