// Loading and letting go of images, sheets and armature files, now and at the next frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../FrameTest.h"
#include "LogCapture.h"
#include "RealTimeWait.h"
#include "core/Log.h"
#include "framework/helper/ResManager.h"
#include "render/ArmatureDataCache.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

using namespace k2d;

namespace {

// Loads and unloads a sheet, its page image and armature files through the resource manager, and
// reads the outcome back from the sprite frame, armature and texture caches. SetUp writes the
// files anew into the game's writable directory, and the tests then name them without a folder.
// References held by a test's own sprites, together with the frames it advances, decide when an
// image may go. The caches are reached through getInstance, so the tests that load something bring
// the counts back to zero before they end.
constexpr const char* kSheet = "res_sheet.plist";
constexpr const char* kPage = "res_sheet.png";
constexpr const char* kFrame = "res/dot.png";
constexpr const char* kArmatureFile = "res_hero.json";
constexpr const char* kBrokenArmature = "res_broken.json";

using korvane::test::waitInRealTime;

using korvane::test::LogCapture;

// The texture cache's reports among the lines kept.
int reports()
{
    int count = 0;
    // Tag and message must both match, so other lines of the manager do not count; the comparison
    // adds 0 or 1.
    for (const LogCapture::Line& line : LogCapture::lines())
        count += line.tag == "ResManager" && line.message.find("texture cache report") != std::string::npos;
    return count;
}

// A one-frame sheet of the test's own in the writable directory, which nothing else loads.
class ResManagerTest : public korvane::test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        const std::string dir = game.writableDir();
        // 8 by 8 pixels of four bytes make the 256 bytes of the buffer. If the page cannot be
        // saved, the assertion leaves SetUp and the test body does not run.
        ASSERT_TRUE(Image(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), true).savePNG(dir + kPage));
        std::ofstream(dir + kSheet) << korvane::test::oneFrameSheet(kFrame, kPage);
        std::ofstream(dir + kArmatureFile) << R"({"armatures": [{"name": "hero"}, {"name": "hero_shadow"}]})";
        // Well-formed JSON whose entry has no "name" key, so the load gets past the parser and is
        // refused for its content.
        std::ofstream(dir + kBrokenArmature) << R"({"armatures": [{"nom": "hero"}]})";
    }

    ResManager& res = *ResManager::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
};

TEST_F(ResManagerTest, AnImageInUseStaysUntilItsLastSpriteHasGone)
{
    ASSERT_NE(res.toloadImage(kPage), nullptr);
    RefPtr<Sprite> sprite = Sprite::create(kPage);
    game.frames(1); // the frame lets go of what it made
    // One reference is the cache's and one the sprite's; before the frame ran, temporaries could
    // have added to them.
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 2);
    res.unloadImage(kPage);
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 2);
    sprite = nullptr;
    // Letting go of the sprite takes away its own reference alone; a second unload is needed
    // before the cache gives up the image.
    res.unloadImage(kPage);
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 0);
    EXPECT_EQ(res.getTextureReferenceCount("never/loaded.png"), 0);
    res.unloadImage("never/loaded.png");
}

TEST_F(ResManagerTest, AScreensDelayedUnloadWaitsForTheNextFrame)
{
    res.toloadPlist(kSheet);
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName(kFrame);
    game.frames(1);
    // The screen's destructor runs while its sprite still holds the sheet's page.
    res.unloadPlistDelay(kSheet);
    res.unloadImageDelay("");
    shown = nullptr;
    // The sprite has gone but no frame has run, so the delayed unload is still pending and the
    // sheet must still be there.
    EXPECT_NE(frames.getSpriteFrameByName(kFrame), nullptr);
    game.frames(1);
    EXPECT_EQ(frames.getSpriteFrameByName(kFrame), nullptr);
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 0);
}

TEST_F(ResManagerTest, TheOldScreensUnloadLeavesWhatTheNewScreenLoadedAgain)
{
    res.toloadPlist(kSheet); // the old screen
    res.unloadPlistDelay(kSheet);
    res.toloadPlist(kSheet); // its successor, built in the same frame
    // Two frames, so that an unload due at the next one has surely had its turn before the sheet
    // is looked up.
    game.frames(2);
    EXPECT_NE(frames.getSpriteFrameByName(kFrame), nullptr);
    // No sprite is alive in this test, so a count above one means the loaded sheet holds its page
    // besides the cache.
    EXPECT_GT(res.getTextureReferenceCount(kPage), 1);

    res.unloadPlistDelay(kSheet); // the successor leaves too
    game.frames(2);
    EXPECT_EQ(frames.getSpriteFrameByName(kFrame), nullptr);
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 0);
}

TEST_F(ResManagerTest, AsynchronousLoadsCompleteOnTheGameThread)
{
    // A plain int is enough because the callback runs inside the frames pumped below. 400 tries
    // with pauses of 5 ms give the loader about two seconds.
    int done = 0;
    res.toloadPlistAsync(kSheet, [&] { ++done; });
    res.toloadImageAsync(kPage, nullptr);
    // The loader thread decodes in real time; frames come back-to-back here.
    waitInRealTime([&done] { return done != 0; }, [this] { game.frames(1); },
                   {.tries = 400, .pause = std::chrono::milliseconds(5)});
    EXPECT_EQ(done, 1);
    EXPECT_NE(frames.getSpriteFrameByName(kFrame), nullptr);
    // The page was asked for by the sheet and by itself, yet unloading the sheet is enough to
    // bring its count to zero.
    res.unloadPlist(kSheet);
    EXPECT_EQ(frames.getSpriteFrameByName(kFrame), nullptr);
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 0);
}

TEST_F(ResManagerTest, ArmatureFilesCountTheirLoadsAndTheBrokenOneStaysOut)
{
    ArmatureDataCache& armatures = ArmatureDataCache::getInstance();
    res.toloadArmature(kArmatureFile);               // the old screen
    res.toloadArmatureAsync(kArmatureFile, nullptr); // its successor
    // No frame has run since the asynchronous call: without an image to wait for, it registers the
    // file at once and the count goes from 1 to 2.
    EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 2);
    EXPECT_TRUE(armatures.hasArmature("hero_shadow"));
    res.unloadArmature(kArmatureFile);
    EXPECT_TRUE(armatures.hasArmature("hero")) << "the successor still holds it";
    res.unloadArmature(kArmatureFile);
    EXPECT_FALSE(armatures.hasArmature("hero"));
    EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 0);
    res.unloadArmature(kArmatureFile); // one release too many is harmless
    EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 0);

    int warnings = 0;
    {
        // The capture covers the broken load alone, and the warnings are counted while it still
        // lives.
        const LogCapture log;
        res.toloadArmature(kBrokenArmature);
        warnings = LogCapture::count(LogLevel::Warn);
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(armatures.getReferenceCount(kBrokenArmature), 0);
    EXPECT_FALSE(armatures.hasArmature("hero"));
}

TEST_F(ResManagerTest, AnAsynchronousArmatureWaitsForItsImageAndReleasesIt)
{
    ArmatureDataCache& armatures = ArmatureDataCache::getInstance();
    int done = 0;
    res.toloadArmatureAsync(kArmatureFile, kPage, [&] { ++done; });
    EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 0) << "registered once the image is in";
    waitInRealTime([&done] { return done != 0; }, [this] { game.frames(1); },
                   {.tries = 400, .pause = std::chrono::milliseconds(5)});
    ASSERT_EQ(done, 1);
    EXPECT_TRUE(armatures.hasArmature("hero"));
    // Nothing draws the image yet, so the one reference is the cache's; the two-argument unload
    // below gives back the file and the image together.
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 1);
    res.unloadArmature(kArmatureFile, kPage);
    EXPECT_FALSE(armatures.hasArmature("hero"));
    EXPECT_EQ(res.getTextureReferenceCount(kPage), 0);
}

TEST_F(ResManagerTest, RepeatedReportRequestsPrintOnce)
{
    EXPECT_EQ(ResManager::imageOfPlist("textures/shop_gold.plist"), "textures/shop_gold.png");
    // Dots in the folder and in the stem stay as they are; the last extension alone is replaced.
    EXPECT_EQ(ResManager::imageOfPlist("a.b/sheet.v2.plist"), "a.b/sheet.v2.png");
    int printed = 0;
    {
        const LogCapture log;
        res.printTextureCache(0.01f);
        res.printTextureCache(0.01f);
        // A tenth of a second is ten times the delay asked for, enough for both requests to come
        // due if they had not been merged into one.
        game.advance(0.1);
        printed = reports();
    }
    EXPECT_EQ(printed, 1);
}

} // namespace
