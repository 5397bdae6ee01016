// Screen adaptation: the 720 x 1280 design keeps its short side and stretches the other to
// the screen, at launch and when the window changes (a Chromebook's window is fitted to
// the design on its side and turned back).
#include <gtest/gtest.h>

#include <utility>

#include "GameHarness.h"
#include "app/AppAdapter.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/View.h"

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
        EXPECT_NEAR(got.adapted.width, fit.adapted.width, 1e-3f)
            << fit.frame.width << "x" << fit.frame.height;
        EXPECT_NEAR(got.adapted.height, fit.adapted.height, 1e-3f)
            << fit.frame.width << "x" << fit.frame.height;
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

namespace korvane::test {
namespace {

TEST(ScreenFitLaunchTest, AWiderScreenGetsAWiderDesignAndTheSplashFillsIt)
{
    GameHarness game({.width = 1280, .height = 1600});
    ASSERT_TRUE(game.started());
    const AppAdapter* adapter = AppAdapter::getInstance();
    EXPECT_EQ(adapter->mDesignSize, kDesignSize);
    EXPECT_EQ(adapter->mAdaptedSize, Size(1024.f, 1280.f));
    EXPECT_NEAR(adapter->mScale, 1024.f / 720.f, 1e-4f);
    EXPECT_NEAR(adapter->mScaleX, 1024.f / 720.f, 1e-4f);
    EXPECT_EQ(Director::getInstance()->getView()->getDesignResolutionSize(), Size(1024.f, 1280.f));
    EXPECT_EQ(Director::getInstance()->getView()->getResolutionPolicy(), ResolutionPolicy::ShowAll);

    // The loading screen's background reaches every corner: no bars.
    game.drawFrames(1);
    const Image shot = game.capture();
    game.screenshot("splash_wide");
    for (const auto& [x, y] : {std::pair{1, 1}, {1278, 1}, {1, 1598}, {1278, 1598}}) {
        const Color4B corner = shot.pixel(x, y);
        EXPECT_GT(corner.r + corner.g + corner.b, 0) << x << ", " << y;
    }
}

} // namespace
} // namespace korvane::test
