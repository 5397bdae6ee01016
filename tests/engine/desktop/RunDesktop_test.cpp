// The desktop loop end to end in an offscreen window: launch, frames drawn through the
// Director into the window (read back from a screenshot), a clean end, and the two
// ways a run fails: a launch that refuses, and no display at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "TempFolder.h"
#include "app/Application.h"
#include "desktop/GLWindow.h"
#include "desktop/RunDesktop.h"
#include "render/Image.h"
#include "render/LayerColor.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/FileUtils.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

class RedScreen : public Application {
public:
    explicit RedScreen(bool launches) : launches_(launches) {}
    bool applicationDidFinishLaunching() override
    {
        ++launched;
        Director* director = Director::getInstance();
        director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}, 720, 1280));
        director->runWithScene(scene);
        return launches_;
    }
    int launched = 0;

private:
    bool launches_;
};

class RunDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Director::resetInstance();
    }
    void TearDown() override { Director::resetInstance(); }
};

TEST_F(RunDesktopTest, RunsFramesOfTheSceneAndEndsCleanly)
{
    RedScreen app(true);
    DesktopOptions options;
    options.maxFrames = 3;
    const TempFolder folder;
    options.screenshotPath = folder / "desktop_frame.png";
    options.dataDir = folder / "desktop_data/";

    EXPECT_EQ(runDesktop(app, options), 0);
    EXPECT_EQ(app.launched, 1);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));
    EXPECT_EQ(FileUtils::getInstance().getWritablePath(), options.dataDir);

    std::ifstream file(options.screenshotPath, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    Image shot;
    ASSERT_TRUE(shot.decode(bytes.data(), bytes.size(), options.screenshotPath));
    EXPECT_EQ(shot.width(), 432);
    EXPECT_EQ(shot.height(), 768);
    EXPECT_EQ(shot.pixel(216, 384), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot.pixel(1, 766), Color4B(255, 0, 0, 255));
}

// Feeds the loop window events on chosen frames.
class Recorder : public EventRecorder {
private:
    static WindowEvent event(WindowEvent::Type type, float x = 0, float y = 0, int w = 0, int h = 0)
    {
        WindowEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.width = w;
        e.height = h;
        return e;
    }
    void onFrame(int n) override
    {
        using T = WindowEvent::Type;
        if (n == 2) { // window pixels, y down: the middle, then a third of the way up
            postDesktopEvent(event(T::PointerDown, 216, 384));
            postDesktopEvent(event(T::PointerMove, 216, 256));
            postDesktopEvent(event(T::PointerUp, 216, 256));
        } else if (n == 3) {
            postDesktopEvent(event(T::BackKey));
        } else if (n == 4) {
            postDesktopEvent(event(T::Minimized));
            postDesktopEvent(event(T::Restored));
        } else if (n == 5) { // a drag of the window's corner: only where it rests counts
            postDesktopEvent(event(T::Resized, 0, 0, 500, 800));
            postDesktopEvent(event(T::Resized, 0, 0, 520, 820));
        }
    }
};

TEST_F(RunDesktopTest, WindowEventsReachTheGameAsTouchesKeysAndHooks)
{
    Recorder app;
    DesktopOptions options;
    options.maxFrames = 40; // about 0.7 s: long enough for the size to settle
    EXPECT_EQ(runDesktop(app, options), 0);
    EXPECT_FALSE(postDesktopEvent(WindowEvent{})); // no loop any more
    const std::vector<std::string> expected = {
        "began 360,640", "moved 360,853",          "ended 360,853", "key 6",
        "background",    "foreground, paused yes", "size 520x820",
    };
    EXPECT_EQ(app.log, expected);
}

TEST_F(RunDesktopTest, ARefusedLaunchEndsTheRunWithAFailure)
{
    RedScreen app(false);
    DesktopOptions options;
    options.maxFrames = 3;
    EXPECT_EQ(runDesktop(app, options), 1);
    EXPECT_EQ(app.launched, 1);
}

TEST_F(RunDesktopTest, WithoutADisplayItSaysSoAndFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            RedScreen app(true);
            std::exit(runDesktop(app, DesktopOptions{}));
        },
        ::testing::ExitedWithCode(1), "no display");
}

} // namespace
} // namespace k2d
