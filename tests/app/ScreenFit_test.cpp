// Screen adaptation: the 720 x 1280 design keeps its short side and stretches the other to
// the screen, at launch and when the window changes (a Chromebook's window is fitted to
// the design on its side and turned back).
#include <gtest/gtest.h>

#include "app/AppAdapter.h"

using namespace k2d;

namespace {

struct LaunchFit {
    Size frame;
    Size adapted;
    float scale;
    bool stretchedX;
};

TEST(ScreenFitTest, TheDesignStretchesAlongTheScreensRelativelyLongerSide)
{
    const LaunchFit fits[] = {
        {{720.f, 1280.f}, {720.f, 1280.f}, 1.f, false},
        {{1080.f, 2340.f}, {720.f, 1560.f}, 1.21875f, false},
        {{1440.f, 1800.f}, {1024.f, 1280.f}, 1024.f / 720.f, true},
    };
    for (const LaunchFit& fit : fits) {
        const ScreenFit got = fitDesignToFrame(fit.frame, kDesignSize);
        EXPECT_NEAR(got.adapted.width, fit.adapted.width, 1e-3f) << fit.frame.width << "x" << fit.frame.height;
        EXPECT_NEAR(got.adapted.height, fit.adapted.height, 1e-3f) << fit.frame.width << "x" << fit.frame.height;
        EXPECT_NEAR(got.scale, fit.scale, 1e-4f) << fit.frame.width << "x" << fit.frame.height;
        EXPECT_EQ(got.stretchedX, fit.stretchedX) << fit.frame.width << "x" << fit.frame.height;
    }
}

TEST(ScreenFitTest, AChangedWindowGetsTheDesignOfItsAspect)
{
    EXPECT_EQ(designForWindow(1080.f, 2400.f, false), Size(720.f, 1600.f));
    EXPECT_EQ(designForWindow(1024.f, 1280.f, false), Size(1024.f, 1280.f));
    // A Chromebook's 1920 x 1080 window shows the portrait design with bars at the sides.
    EXPECT_EQ(designForWindow(1920.f, 1080.f, true), Size(720.f, 1280.f));
    EXPECT_EQ(designForWindow(2880.f, 1080.f, true), Size(720.f, 1920.f));
}

} // namespace
