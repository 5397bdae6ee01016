// The magnet as a player meets it: in classic games once enough were finished, hidden
// until a video has been ready, used only for a watched video, its chain of falls and
// clears ending with the tray taking touches and the game saved, its cool-down ring
// running down across play screens, its hint shown once per installation, and a remote
// cool-down of 0 meaning none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/BasicNode.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/MagnetButton.h"
#include "game/play/MagnetCooldown.h"
#include "game/play/PowerRotateNode.h"
#include "game/play/PowersBarView.h"
#include "render/ProgressTimer.h"
#include "scene/Scene.h"
#include "widgets/Widget.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

// Two rows each a square short, the missing squares floating higher up their columns,
// and a loose pair above: the magnet drops the floaters, clears both rows, and the pair
// falls to the bottom.
constexpr BoardRows kFloaters = {
    "..........", "..........", "..........", "..........", "3........5",
    "..........", "..44......", "..........", "123456712.", ".765432176",
};
constexpr std::array<TrayPiece, 3> kSingles = {{{0, 3, 0}, {0, 6, 0}, {0, 2, 0}}};

MagnetButton* magnet()
{
    PowersBarView* bar = GameLayerData::getIntance()->getCurPowerBar();
    return bar ? bar->getMagnetButton() : nullptr;
}

bool magnetShown()
{
    MagnetButton* button = magnet();
    return button && button->getRootNode() && button->getRootNode()->isVisible();
}

bool magnetTouchable()
{
    auto* button = magnet() ? magnet()->getMapNode<k2d::Widget>("btn") : nullptr;
    return button && button->isTouchEnabled();
}

::testing::AssertionResult tapMagnet(GameHarness& game)
{
    if (!magnet())
        return ::testing::AssertionFailure() << "no magnet button";
    return game.tap(magnet()->getMapNode("btn"));
}

int squares(const std::string& picture)
{
    return int(std::count(picture.begin(), picture.end(), '#'));
}

// No square floats over an empty cell and no row is full.
bool settled(const std::string& picture)
{
    for (size_t i = 0; i + 11 < picture.size(); ++i) {
        if (picture[i] == '#' && picture[i + 11] == '.')
            return false;
    }
    return picture.find("##########") == std::string::npos;
}

HarnessOptions restoring(const std::string& folder)
{
    HarnessOptions options;
    options.restoreFrom = folder;
    return options;
}

Install magnetInstall()
{
    Install install = playedInstall(2);
    install.game = gameInProgress(kFloaters, 500, kSingles);
    return install;
}

// A video closed early uses nothing; a watched one pulls the board down, and the ring
// then runs down, on this play screen and on the next one.
void magnetRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_NE(magnet(), nullptr) << "two games played unlock it";
    EXPECT_FALSE(magnetShown()) << "no video has been ready yet";
    platformtest::takeEvents();
    ASSERT_TRUE(waitForVideo(game));
    game.advance(2.1);
    EXPECT_TRUE(magnetShown()) << "the button polls for a video";
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "classic_magnet_show").size(), 1u);
    const std::string before = boardPicture();

    platformtest::PlatformJvm::set("ads", "cancelled");
    ASSERT_TRUE(tapMagnet(game));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    ASSERT_TRUE(waitFor(game, [&game] { return !overlayShown(game); }));
    game.advance(2.0);
    EXPECT_EQ(boardPicture(), before) << "a video closed early uses no magnet";
    EXPECT_FALSE(magnet()->isCooling());
    EXPECT_TRUE(magnetTouchable());
    EXPECT_EQ(GameData::getInstance()->getMagenetCountDown(), 0);

    platformtest::PlatformJvm::set("ads", "viewed");
    ASSERT_TRUE(waitForVideo(game));
    ASSERT_TRUE(tapMagnet(game));
    ASSERT_TRUE(waitFor(game, [] { return magnet()->isCooling(); })) << "the video is watched";
    EXPECT_FALSE(magnetTouchable());
    ASSERT_NE(magnet()->getRing(), nullptr);
    EXPECT_TRUE(magnet()->getRing()->isVisible());
    EXPECT_NEAR(magnet()->getRing()->getPercentage(), 100.f, 3.f);
    game.frames(1);
    EXPECT_EQ(storedSetting(game, "cur_magnet_use_times"), "1");
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "classic_magnet_use").size(), 1u);

    // The chain: the floaters fall, two rows clear, the pair falls; then the tray is back.
    game.advance(4.0);
    const std::string after = boardPicture();
    EXPECT_TRUE(settled(after)) << after;
    EXPECT_EQ(squares(after), squares(before) - 20);
    EXPECT_EQ(savedBoardPicture(game), after) << "the game is saved as it stands";
    Bot bot(game);
    bot.play({BotMove::Kind::Place, 0, 9, 9});
    game.advance(0.5);
    EXPECT_EQ(squares(boardPicture()), squares(after) + 1) << "the tray takes touches again";
    EXPECT_EQ(savedBoardPicture(game), boardPicture());

    // 30 of the 60 seconds later the ring is half full; a new play screen shows the same.
    game.advance(24.5);
    EXPECT_NEAR(magnet()->getRing()->getPercentage(), 50.f, 3.f);
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(2);
    game.advance(1.0);
    ASSERT_NE(magnet(), nullptr);
    EXPECT_TRUE(magnet()->getRing()->isVisible());
    EXPECT_NEAR(magnet()->getRing()->getPercentage(), 100.f * 29.f / 60.f, 3.f);
    EXPECT_FALSE(magnetTouchable());
    game.advance(30.0);
    EXPECT_FALSE(magnet()->getRing()->isVisible()) << "the cool-down has run out";
    EXPECT_TRUE(magnetTouchable());

    // The refill offer's video goes unwatched and no other loads after it: the magnet,
    // tapped now, only says that the video is still loading.
    PowerRotateNode* rotate = GameLayerData::getIntance()->getCurPowerBar()->getRotateNode();
    ASSERT_TRUE(waitForVideo(game));
    ASSERT_TRUE(game.tap(rotate->getMapNode(PowerRotateNode::kAddPath)));
    game.advance(1.0);
    auto* offer = dynamic_cast<BasicNode*>(game.find("RewardAdsDialog"));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(game.tap(offer->getMapNode("root/btn_play")));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    platformtest::PlatformJvm::set("ads", "never");
    ASSERT_TRUE(waitFor(game, [&game] { return game.find("RewardAdsDialog") == nullptr; }));
    game.advance(1.0);
    ASSERT_FALSE(AdmobManager::getInstance()->isVideoAdLoaded());
    platformtest::takeEvents();
    ASSERT_TRUE(tapMagnet(game));
    EXPECT_TRUE(toastShowing(game, getLocalString("ads_loading_tip")));
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "E_Video_Show_Failed").size(), 1u);
    EXPECT_FALSE(magnet()->isCooling());
    EXPECT_TRUE(magnetShown()) << "once shown it stays";
}

// A fresh play screen over the game in progress; how often the tray then called the
// position risky.
int reopenAndCountRiskyCalls(GameHarness& game)
{
    int risky = 0;
    const int observer = 0;
    k2d::NotificationCenter::getInstance().addObserver(
        &observer, kMsgMagnetHighlight, [&risky](k2d::Ref* payload) {
            const auto* info = dynamic_cast<const CCInfo*>(payload);
            risky += info && info->value == 1;
        });
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(2);
    game.advance(2.5);
    k2d::NotificationCenter::getInstance().removeAllObservers(&observer);
    return risky;
}

// Its hint: the first risky position once the button shows, cooling or not, and never
// again; it appears and goes at once.
void hintRoad(const std::string& install, const std::string& kept)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    // The magnet was used a moment ago, on an earlier play screen of this run.
    GameData::getInstance()->setMagenetCountDown(static_cast<int>(k2d::Clock::now()));
    openClassicGame(game);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(2.1);
    ASSERT_TRUE(magnetShown());
    ASSERT_TRUE(magnet()->isCooling());
    EXPECT_EQ(magnet()->getTip(), nullptr) << "no hint before the button showed";

    // Placing a single square leaves the long five and the parked square of nine, both
    // without a place: the tray calls the position risky.
    Bot bot(game);
    bot.play({BotMove::Kind::Place, 1, 0, 0});
    game.framesUntil([] { return magnet()->getTip() != nullptr; }, 30);
    k2d::Node* tip = magnet()->getTip();
    ASSERT_NE(tip, nullptr) << "the cool-down does not hold the hint back";
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getScale(), 1.f) << "shown as it is";
    EXPECT_EQ(storedSetting(game, "first_magnet_highrisk"), "false");
    game.advance(0.5);
    game.tapAt({360.f, 1100.f});
    EXPECT_FALSE(tip->isVisible()) << "any touch hides it at once";
    game.advance(0.5);
    EXPECT_FALSE(tip->isVisible());

    // A new play screen finds the same risky position, now with the video at hand.
    EXPECT_EQ(reopenAndCountRiskyCalls(game), 1);
    EXPECT_EQ(magnet()->getTip(), nullptr) << "it shows once";
    game.frames(2);
    std::filesystem::copy(game.writableDir(), kept, std::filesystem::copy_options::recursive);
}

void hintAfterRestart(const std::string& kept)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(kept));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_TRUE(waitForVideo(game));
    EXPECT_EQ(reopenAndCountRiskyCalls(game), 1);
    EXPECT_EQ(magnet()->getTip(), nullptr) << "not even after a restart";
}

// No video: the button does not show, and a hint for it waits, until a video loads after all.
void noVideoRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("ads", "never");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    game.advance(10.0);
    EXPECT_FALSE(AdmobManager::getInstance()->isVideoAdLoaded());
    EXPECT_FALSE(magnetShown());

    // The ads start and their load fails in real time, then videos come back: the ads try
    // the failed load again by themselves (the game asks once a run), and the button shows.
    waitFor(
        game, [] { return false; }, 1.5);
    EXPECT_FALSE(magnetShown());
    platformtest::PlatformJvm::set("ads", "viewed");
    EXPECT_TRUE(waitFor(
        game, [] { return magnetShown(); }, 15.0))
        << "a failed load is tried again";
}

// A cool-down of 0 seconds is none: the magnet is ready again at once.
void noCoolDownRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("remote.Magnet_CDTime", "0");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(2.1);
    ASSERT_TRUE(magnetShown());
    ASSERT_TRUE(tapMagnet(game));
    ASSERT_TRUE(waitFor(game, [] { return GameData::getInstance()->getMagenetCountDown() > 0; }));
    game.advance(0.1);
    EXPECT_FALSE(magnet()->isCooling());
    EXPECT_FALSE(magnet()->getRing()->isVisible());
    EXPECT_TRUE(magnetTouchable());
}

// With "Magnet_Unlock" at 5, whether the powers bar of a play screen (`scene`) holds the
// magnet after `played` finished games.
void unlockRoad(const std::string& install, eSceneType scene, bool expected)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("remote.Magnet_Unlock", "5");
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    game.advance(6.0);
    SceneManager::getInstance().gotoScene(scene);
    game.frames(2);
    ASSERT_NE(GameLayerData::getIntance()->getCurPowerBar(), nullptr);
    EXPECT_EQ(magnet() != nullptr, expected);
}

} // namespace

TEST(Magnet, ComesWithTheGameAfterItsUnlockCountAndOnlyToClassicGames)
{
    struct Case {
        int played;
        eSceneType scene;
        bool magnet;
    };
    constexpr Case cases[] = {
        {4, kSceneClassicGame, false},    // the fifth game
        {5, kSceneClassicGame, true},     // the sixth
        {40, kSceneChallengeGame, false}, // the daily challenge never has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        const TempFolder scratch;
        playedInstall(c.played).writeTo(scratch / "install");
        EXPECT_TRUE(inAProcessOfItsOwn([&] { unlockRoad(scratch / "install", c.scene, c.magnet); }));
    }
}

TEST(MagnetCoolDown, LeftAndRingFollowTheClockAndZeroMeansNone)
{
    const struct {
        int64_t start;
        int length;
        int64_t now;
        int left;
        float percent;
    } cases[] = {
        {0, 60, 1000, 0, 0.f},       // never used
        {1000, 120, 1030, 90, 75.f}, // 30 s after a use of a two-minute cool-down
        {1000, 60, 1060, 0, 0.f},    // just over
        {1000, 60, 900, 60, 100.f},  // the clock set back: no longer than the cool-down
        {1000, 0, 1000, 0, 0.f},     // no cool-down
        {1000, -5, 1000, 0, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const int left = magnet_cooldown::remaining(c.start, c.length, c.now);
        EXPECT_EQ(left, c.left);
        EXPECT_FLOAT_EQ(magnet_cooldown::percent(left, c.length), c.percent);
    }
}

TEST(Magnet, AWatchedVideoPullsTheBoardDownAndTheRingRunsDownAcrossScreens)
{
    const TempFolder scratch;
    magnetInstall().writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { magnetRoad(scratch / "install"); }));
}

TEST(Magnet, ItsHintShowsOncePerInstallation)
{
    const TempFolder scratch;
    // Holes of one square only, a long five in the tray and a square of nine parked.
    constexpr BoardRows kHoles = {
        "1.2.3.4.5.", ".6.7.1.2.3", "4.5.6.7.1.", ".2.3.4.5.6", "7.1.2.3.4.",
        ".5.6.7.1.2", "3.4.5.6.7.", ".1.2.3.4.5", "6.7.1.2.3.", ".4.5.6.7.1",
    };
    Install install = playedInstall(2);
    install.settings["transfer_cell_type"] = "1704";
    install.game = gameInProgress(kHoles, 700, {{{12, 3, 0}, {0, 6, 0}, {0, 2, 0}}});
    install.writeTo(scratch / "install");
    ASSERT_TRUE(inAProcessOfItsOwn([&] { hintRoad(scratch / "install", scratch / "kept"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { hintAfterRestart(scratch / "kept"); }));
}

TEST(Magnet, StaysHiddenWithoutAVideoAndHasNoCoolDownOfZero)
{
    const TempFolder scratch;
    magnetInstall().writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { noVideoRoad(scratch / "install"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { noCoolDownRoad(scratch / "install"); }));
}
