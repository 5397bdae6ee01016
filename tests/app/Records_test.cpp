// What the game asks of its files and of the device is the test's to see: its names
// resolve in a writable directory of its own before the package, a missing asset fails
// the test unless the test expected it, and the sounds and vibrations asked for are kept.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "audio/AudioEngine.h"
#include "render/Sprite.h"
#include "storage/Device.h"
#include "storage/FileUtils.h"

namespace fs = std::filesystem;
using namespace k2d;

namespace korvane::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(GameTest, NamesResolveInTheWritableDirectoryBeforeThePackage)
{
    FileUtils& files = FileUtils::getInstance();
    EXPECT_EQ(files.getWritablePath(), game.writableDir());
    EXPECT_EQ(files.fullPathForFilename("audio/click.mp3"), GameHarness::packageDir() + "audio/click.mp3");

    // Downloaded content overrides what was packaged.
    fs::create_directories(game.writableDir() + "audio");
    std::ofstream(game.writableDir() + "audio/click.mp3") << "downloaded";
    EXPECT_EQ(files.fullPathForFilename("audio/click.mp3"), game.writableDir() + "audio/click.mp3");

    // A save not yet written is no missing asset.
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(files.readFile(game.writableDir() + "SaveGame.data", bytes));
    EXPECT_EQ(game.missingAssets(), Names{});
}

// Through the game's own reads and through the engine's loaders alike.
TEST_F(GameTest, AMissingAssetFailsTheTestByName)
{
    EXPECT_NONFATAL_FAILURE((void)FileUtils::getInstance().getDataFromFile("db/typesNone.json"),
                            "missing file: db/typesNone.json");
    EXPECT_NONFATAL_FAILURE(Sprite::create("textures/bg/none.png"), "missing file: textures/bg/none.png");
    EXPECT_EQ(game.missingAssets(), (Names{"db/typesNone.json", "textures/bg/none.png"}));
}

TEST_F(GameTest, AMissingAssetTheTestExpectsPasses)
{
    game.expectMissing("db/language/xx.xml");
    EXPECT_TRUE(FileUtils::getInstance().getStringFromFile("db/language/xx.xml").empty());
    EXPECT_EQ(game.missingAssets(), Names{"db/language/xx.xml"});
}

TEST_F(GameTest, SoundsAndVibrationsAreKeptInOrder)
{
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_NE(audio.playEffect("audio/click.mp3"), AudioEngine::kInvalidId);
    audio.stopAllEffects();
    audio.playEffect("audio/click.mp3", true);
    Device::vibrate(0.1f);
    Device::vibrate(0.2f);

    EXPECT_EQ(game.sounds(), (Names{"audio/click.mp3", "audio/click.mp3"}));
    ASSERT_EQ(game.audioRequests().size(), 3u);
    EXPECT_EQ(game.audioRequests()[1].call, AudioCall::StopAllEffects);
    EXPECT_TRUE(game.audioRequests()[2].loop);
    EXPECT_EQ(game.vibrations(), (std::vector<float>{0.1f, 0.2f}));
}

} // namespace
} // namespace korvane::test
