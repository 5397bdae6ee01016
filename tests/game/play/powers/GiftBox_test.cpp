// The gift box as a player meets it: offered after a clear of three lines while a video
// is ready, taken for a video watched or closed early, sent away by its first landing,
// spent when no video is left, and paid in full whatever its size, also when the screen
// is left with icons still flying.
// The time of the last gift box is stored as it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/BasicNode.h"
#include "game/board/GameLayerData.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameLayerBase.h"
#include "game/play/MagnetButton.h"
#include "game/play/PowersBarView.h"
#include "scene/Scene.h"
#include "text/BMFontConfiguration.h"
#include "text/LabelBMFont.h"
#include "widgets/TextBMFont.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

// Slot 0 holds the piece that the bot drops into the gaps of kThreeGaps, so its shape and that
// board must be changed together.
constexpr std::array<TrayPiece, 3> kUpright = {{{7, 5, 0}, {0, 3, 0}, {0, 6, 0}}};

// Looks the box up afresh at each call, because the box is removed during a road and a kept
// pointer would outlive it. Null means either that the play screen is gone or that it has no box;
// the roads also use it to see that the box has left.
GameCollectNode* giftBox(GameHarness& game)
{
    k2d::Node* screen = game.find("GameLayer");
    return screen ? dynamic_cast<GameCollectNode*>(screen->getChildByTag(GameLayerBase::kGiftTag)) : nullptr;
}

// Reads a number from the stored settings and not from GameData. A key that is missing or empty
// counts as 0, so a 0 here does not prove that anything was written.
int stored(GameHarness& game, const char* key)
{
    // Each call moves the game on by a frame, which matters where a road counts icons in flight;
    // such places read GameData directly.
    game.frames(1);
    const std::string value = storedSetting(game, key);
    return value.empty() ? 0 : std::stoi(value);
}

// The move that clears the three rows, and the gift until it takes a tap.
void clearThreeAndWaitForTheGift(GameHarness& game)
{
    ASSERT_TRUE(waitForVideo(game)) << "a gift needs a video ready";
    Bot bot(game);
    // Places the piece of tray slot 0, the first one in kUpright.
    bot.drop({BotMove::Kind::Place, 0, 2, 4});
    game.advance(0.5);
    ASSERT_NE(giftBox(game), nullptr) << "three lines cleared bring the gift box";
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->isCollectActive(); })) << "it opens";
}

::testing::AssertionResult tapGift(GameHarness& game)
{
    // The lookup is repeated here so that a box that has already left gives a readable failure and
    // not a call on null.
    GameCollectNode* gift = giftBox(game);
    if (!gift)
        return ::testing::AssertionFailure() << "no gift box";
    return game.tap(gift->getMapNode("box_anim/collect_btn"));
}

HarnessOptions restoring(const std::string& folder)
{
    HarnessOptions options;
    options.restoreFrom = folder;
    return options;
}

// Builds on an install with two finished games and sets the stock of rotates that the roads count
// up from. They expect 2 to start with, so another value would shift their sums.
Install giftInstall(int rotates)
{
    Install install = playedInstall(2);
    install.settings["rotate_num"] = std::to_string(rotates);
    install.game = gameInProgress(kThreeGaps, 200, kUpright);
    return install;
}

// Watched or closed early (`answer`), the one power of a three-line gift lands in the
// rotate button, and the box leaves once it has.
void paidRoad(const std::string& install, const std::string& answer)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    // Drops the events gathered while the game was opening, so that the count below covers the
    // clear alone.
    platformtest::takeEvents();
    clearThreeAndWaitForTheGift(game);
    const std::vector<std::string> shown = eventsNamed(platformtest::takeEvents(), "spin_show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("spin_num=1"), std::string::npos) << shown[0];
    EXPECT_EQ(stored(game, "rotate_pack_show_times"), 1);
    const auto* count = giftBox(game)->getMapNode<k2d::TextBMFont>("font_reward_num");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "*1");
    const k2d::BMFontConfiguration* font = count->getVirtualRenderer()->getConfiguration();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->glyph(U'*'), nullptr) << "its font draws the star, as an x";

    // The answer is set after the video has loaded and before the tap that shows it.
    platformtest::PlatformJvm::set("ads", answer);
    ASSERT_TRUE(tapGift(game));
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->getIconsInFlight() == 1; }))
        << "the video answers";
    // Reading the setting costs one frame of the flight, and the icon must still be in the air
    // after it: 2 stays 2 here and becomes 3 after the 1.1 s below.
    EXPECT_EQ(stored(game, "rotate_num"), 2) << "nothing before it lands";
    game.advance(1.1);
    EXPECT_EQ(stored(game, "rotate_num"), 3) << "a " << answer << " video pays";
    EXPECT_NE(giftBox(game), nullptr) << "it slides away";
    // The landing starts the slide, so the box needs this second wait before it is gone, and the
    // time of the last gift is looked at after that.
    game.advance(1.1);
    EXPECT_EQ(giftBox(game), nullptr);
    EXPECT_NEAR(stored(game, "last_rotate_pack_time"), double(k2d::Clock::now()), 2.0);
}

// The video is spent elsewhere before the tap: a toast, no power, and the box leaves
// when its 20 s are up.
void spentRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    clearThreeAndWaitForTheGift(game);
    // The magnet shares the loaded video with the gift. Closing that video early uses no magnet,
    // so the board and the waiting box stay as they were.
    MagnetButton* magnet = GameLayerData::getIntance()->getCurPowerBar()->getMagnetButton();
    ASSERT_NE(magnet, nullptr);
    platformtest::PlatformJvm::set("ads", "cancelled");
    ASSERT_TRUE(game.tap(magnet->getMapNode("btn")));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    // Switched while the video is already on screen: this one still ends as cancelled, but the
    // load that follows it brings nothing, which leaves the gift without a video.
    platformtest::PlatformJvm::set("ads", "never");
    ASSERT_TRUE(waitFor(game, [&game] { return !overlayShown(game); }));
    game.advance(1.0);
    ASSERT_FALSE(AdmobManager::getInstance()->isVideoAdLoaded());

    ASSERT_TRUE(tapGift(game));
    EXPECT_TRUE(toastShowing(game, getLocalString("ads_no_net_tip")));
    EXPECT_FALSE(giftBox(game)->isCollectActive()) << "the offer is spent";
    // A second tap on the spent offer must change nothing; the stock of 2 checked at the end
    // covers both taps.
    ASSERT_TRUE(tapGift(game));
    game.advance(25.0);
    EXPECT_EQ(giftBox(game), nullptr) << "gone when its time ran out";
    EXPECT_EQ(stored(game, "rotate_num"), 2);
}

// A four-power gift: the first icon's landing sends the box away, and the three still in
// the air land during its slide.
void firstLandingRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    // Set before the game is built, so the value is there from its start. The second number comes
    // back as the reward count, 4 here.
    platformtest::PlatformJvm::set("remote.Rotate_Gift_cfg", "3,4");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    clearThreeAndWaitForTheGift(game);
    ASSERT_EQ(giftBox(game)->getRewardCount(), 4);
    platformtest::PlatformJvm::set("ads", "viewed");
    ASSERT_TRUE(tapGift(game));
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->getIconsInFlight() > 0; }));
    GameData* data = GameData::getInstance();
    // Goes on frame by frame and stops at the landing itself. A longer step could let a second
    // icon land, and the checks for a stock of 3 and for 4 - 1 = 3 icons in flight would fail.
    game.framesUntil([data] { return data->getRotateNum() >= 3; }, 120);
    ASSERT_EQ(data->getRotateNum(), 3) << "the first icon landed";
    EXPECT_TRUE(giftBox(game)->isHiding()) << "and the box is on its way out";
    EXPECT_EQ(giftBox(game)->getIconsInFlight(), 3);
    int lastCount = 3;
    for (int frame = 0; frame < 180 && giftBox(game); ++frame) {
        game.frames(1);
        // The count is taken only if the box outlived the frame, so a payment made as the box goes
        // would not show. Reaching 2 + 4 = 6 therefore means that the last icon landed before
        // that.
        if (giftBox(game))
            lastCount = data->getRotateNum();
    }
    EXPECT_EQ(giftBox(game), nullptr);
    EXPECT_EQ(lastCount, 6) << "every icon landed while the box was there";
}

// A six-power gift: every icon lands before the box goes.
void bigGiftRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("remote.Rotate_Gift_cfg", "3,6");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    clearThreeAndWaitForTheGift(game);
    ASSERT_EQ(giftBox(game)->getRewardCount(), 6);
    ASSERT_TRUE(tapGift(game));
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->getIconsInFlight() > 0; }));
    int lastCount = stored(game, "rotate_num");
    // The loop ends with the box or after 600 frames; the null check below tells the two apart.
    // The stock should then be 2 + 6 = 8, in GameData as well as in the stored settings.
    for (int frame = 0; frame < 600 && giftBox(game); ++frame) {
        game.frames(1);
        lastCount = GameData::getInstance()->getRotateNum();
    }
    EXPECT_EQ(giftBox(game), nullptr);
    EXPECT_EQ(lastCount, 8) << "all six landed while the box was there";
    EXPECT_EQ(stored(game, "rotate_num"), 8);
}

// A six-power gift, and the player goes home while its icons fly: all six are paid.
void leftMidFlightRoad(const std::string& install, const std::string& kept)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("remote.Rotate_Gift_cfg", "3,6");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    clearThreeAndWaitForTheGift(game);
    ASSERT_TRUE(tapGift(game));
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->getIconsInFlight() > 0; }));
    game.advance(0.6);
    // The road proves something only if the gift is partly unpaid when the player leaves, so it
    // insists on icons in the air and a stock still below 8.
    ASSERT_GT(giftBox(game)->getIconsInFlight(), 1);
    ASSERT_LT(stored(game, "rotate_num"), 8);
    game.back();
    game.frames(1);
    auto* confirm = dynamic_cast<BasicNode*>(game.find("TipsDialog"));
    ASSERT_NE(confirm, nullptr) << "leaving a game with points asks first";
    ASSERT_TRUE(game.tap(confirm->getMapNode("root/btn_yes")));
    ASSERT_TRUE(waitFor(
        game, [&game] { return game.find("GameLayer") == nullptr; }, 8.0));
    game.advance(1.0);
    EXPECT_EQ(stored(game, "rotate_num"), 8);
    game.frames(2);
    // Keeps the game's files for the restart. Without an overwrite option the copy throws if a
    // file is already there, so `kept` has to be a fresh folder.
    std::filesystem::copy(game.writableDir(), kept, std::filesystem::copy_options::recursive);
}

// Runs in a new process, where GameData has nothing left in memory from the earlier run, so the 8
// must come from the kept files.
void afterRestart(const std::string& kept)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(kept));
    ASSERT_TRUE(game.started());
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 8);
}

} // namespace

// Each road gets its own process because GameData, AdmobManager and the platform settings are
// shared by a whole process; an "ads" answer or a stock left by one road would otherwise reach the
// next.
TEST(GiftBox, AWatchedOrCancelledVideoPaysAndTheBoxLeavesOnceItsPowerLanded)
{
    const TempFolder scratch;
    giftInstall(2).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { paidRoad(scratch / "install", "viewed"); }));
    // Starts from the same folder as the run before and again expects a stock of 2, so a run must
    // leave the install as it found it.
    EXPECT_TRUE(inAProcessOfItsOwn([&] { paidRoad(scratch / "install", "cancelled"); }));
}

TEST(GiftBox, TheFirstLandingSendsTheBoxAwayAndTheOthersLandOnItsWay)
{
    const TempFolder scratch;
    giftInstall(2).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { firstLandingRoad(scratch / "install"); }));
}

TEST(GiftBox, WithoutAVideoAtTheTapTheOfferIsSpent)
{
    const TempFolder scratch;
    giftInstall(2).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { spentRoad(scratch / "install"); }));
}

TEST(GiftBox, EveryPowerOfALargeGiftIsPaidEvenWhenTheScreenIsLeftMidFlight)
{
    const TempFolder scratch;
    giftInstall(2).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { bigGiftRoad(scratch / "install"); }));
    // Asserted, unlike the road before it, because the restart needs the folder that this road
    // copies at its very end.
    ASSERT_TRUE(inAProcessOfItsOwn([&] { leftMidFlightRoad(scratch / "install", scratch / "kept"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { afterRestart(scratch / "kept"); })) << "after a restart";
}
