// The game starts in the test's process as it starts on a phone: the real application
// object on the packaged assets, fitted to the 720 x 1280 design, its first scene running
// and drawn for real, in a writable directory of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "GameHarness.h"
#include "GameTest.h"
#include "audio/AudioEngine.h"
#include "core/Clock.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/Device.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;
using namespace k2d;

namespace korvane::test {
namespace {

// A drawn screen, not a cleared one: many colours, and hardly any black (the design
// fills the default window exactly, so there are no bars).
::testing::AssertionResult looksDrawn(const Image& shot)
{
    std::set<uint32_t> colours;
    size_t black = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const Color4B p = shot.pixel(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
            black += p.r == 0 && p.g == 0 && p.b == 0;
        }
    }
    const size_t pixels = size_t(shot.width()) * size_t(shot.height());
    if (pixels == 0 || colours.size() < 256 || black * 20 > pixels) {
        return ::testing::AssertionFailure()
               << colours.size() << " colours, " << black << " of " << pixels << " pixels black";
    }
    return ::testing::AssertionSuccess();
}

Image readPNG(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    Image image;
    image.decode(bytes.data(), bytes.size(), path);
    return image;
}

TEST_F(GameTest, LaunchesIntoItsFirstSceneFittedToTheDesign)
{
    const View* view = Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720.f, 1280.f));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getFrameSize(), Size(432.f, 768.f));
    EXPECT_GT(game.scene()->getChildrenCount(), 0u);

    // Nothing ran before the test asked for it.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    game.drawFrames(3);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
    EXPECT_TRUE(game.missingAssets().empty());
}

TEST_F(GameTest, AScreenshotIsWrittenAndShowsTheScene)
{
    game.drawFrames(2);
    const std::string path = game.screenshot("app_launch");
    ASSERT_FALSE(path.empty());
    const Image shot = readPNG(path);
    EXPECT_EQ(shot.width(), 432);
    EXPECT_EQ(shot.height(), 768);
    EXPECT_TRUE(looksDrawn(shot));
}

// Still frames draw the scene as it stands: they count as frames, but no time passes and
// nothing on the screen moves on.
TEST_F(GameTest, StillFramesDrawWithoutTimePassing)
{
    game.drawFrames(2);
    const double before = Clock::steadySeconds();
    const Image standing = game.capture();
    game.drawStill(30);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 32u);
    EXPECT_EQ(Clock::steadySeconds(), before);
    EXPECT_TRUE(game.capture().data() == standing.data()) << "the scene moved on";
}

// Nothing of one game reaches the next: not its writable directory, settings, sounds or
// vibrations.
TEST(GameHarnessTest, EachGameStartsCleanAndLeavesNothingBehind)
{
    std::string first;
    {
        GameHarness game;
        ASSERT_TRUE(game.started());
        first = game.writableDir();
        ASSERT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        std::ofstream(first + "SaveGame.data") << "left behind";
        UserDefault::getInstance().setIntegerForKey("rotate_num", 9);
        AudioEngine::getInstance().playEffect("audio/click.mp3");
        Device::vibrate(0.1f);
    }
    EXPECT_FALSE(fs::exists(first));

    GameHarness again;
    ASSERT_TRUE(again.started());
    EXPECT_NE(again.writableDir(), first);
    EXPECT_TRUE(fs::is_empty(again.writableDir()));
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("rotate_num", -1), -1);
    EXPECT_TRUE(again.sounds().empty());
    EXPECT_TRUE(again.vibrations().empty());
}

} // namespace
} // namespace korvane::test
