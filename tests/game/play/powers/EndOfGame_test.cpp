// The end of a classic game beside the real desktop Java side: its two waits, the emptied
// play screen takes no back key and no restart while the interstitial before the
// game-over screen plays, and the revive offer's video is answered even when a gift box
// leaves the screen while the video plays (only the screen that showed a video may drop
// its answer).
#include <gtest/gtest.h>

#include <string>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/BasicNode.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameLayerBase.h"
#include "game/play/ReviveDialog.h"
#include "storage/FileUtils.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

constexpr std::array<TrayPiece, 3> kUpright = {{{7, 5, 0}, {0, 3, 0}, {0, 6, 0}}};

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

HarnessOptions restoring(const std::string& folder)
{
    HarnessOptions options;
    options.restoreFrom = folder;
    return options;
}

std::string installWithAGame(const TempFolder& scratch)
{
    Install install = playedInstall(2);
    install.game = gameInProgress(kThreeGaps, 200, kUpright);
    install.writeTo(scratch / "install");
    return scratch / "install";
}

// The game ends, the revive offer is closed, and the interstitial plays over the emptied
// screen: the back key and a restart find the game still over.
void interstitialRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_TRUE(waitFor(
        game, [] { return AdmobManager::getInstance()->isFullAdLoaded(); }, 10.0))
        << "an interstitial is ready";
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    if (auto* offer = dynamic_cast<BasicNode*>(game.find("ReviveDialog"))) {
        game.advance(1.5);
        ASSERT_TRUE(game.tap(offer->getMapNode("root/frame/btn_close")));
    }
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); })) << "the interstitial plays";
    ASSERT_NE(game.find("GameLayer"), nullptr);
    EXPECT_TRUE(registry()->getIsGameOver());
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr) << "no question over an emptied screen";
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameRestart);
    game.frames(2);
    EXPECT_EQ(registry()->getCurGameBoard(), nullptr) << "no new game behind the interstitial";
    ASSERT_TRUE(waitFor(game, [&game] { return game.find("NewGameOverLayer") != nullptr; }))
        << "the game-over screen follows";
}

// A gift box is on the screen when the game ends; the player takes the revive video and
// the box leaves while it plays. The video's reward still revives the game.
void giftLeavesDuringTheReviveVideo(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_TRUE(waitForVideo(game));
    Bot bot(game);
    bot.drop({BotMove::Kind::Place, 0, 2, 4});
    game.advance(0.5);
    k2d::Node* screen = game.find("GameLayer");
    ASSERT_NE(screen->getChildByTag(GameLayerBase::kGiftTag), nullptr) << "three lines bring the gift box";

    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    auto* offer = dynamic_cast<BasicNode*>(game.find("ReviveDialog"));
    ASSERT_NE(offer, nullptr) << "a revive is offered";
    game.advance(1.5);
    platformtest::PlatformJvm::set("ads", "viewed");
    ASSERT_TRUE(game.tap(offer->getMapNode("root/btn_play")));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); })) << "the video plays";
    if (k2d::Node* gift = screen->getChildByTag(GameLayerBase::kGiftTag))
        gift->removeFromParent();
    ASSERT_TRUE(waitFor(game, [] { return !registry()->getIsGameOver(); })) << "the video revives the game";
    game.advance(0.5);
    EXPECT_EQ(game.find("ReviveDialog"), nullptr);
    EXPECT_EQ(GameData::getInstance()->getUseReviveTimes(), 1);
}

// The end's two waits as a player meets them, in seconds: the revive offer comes 3.5 s
// after the game is over, and the game is left 0.6 s after the offer is closed (its save
// dropped on the way to the game-over screen).
void theEndsWaits(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_TRUE(waitForVideo(game));
    const std::string save = game.writableDir() + GameLayerData::kSaveFile;
    ASSERT_TRUE(k2d::FileUtils::getInstance().isFileExist(save));

    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    game.advance(3.4);
    EXPECT_EQ(game.find("ReviveDialog"), nullptr) << "no offer 3.4 s after the end";
    game.advance(0.2);
    auto* offer = dynamic_cast<BasicNode*>(game.find("ReviveDialog"));
    ASSERT_NE(offer, nullptr) << "offered by 3.6 s";

    game.advance(1.5);
    ASSERT_TRUE(game.tap(offer->getMapNode("root/frame/btn_close")));
    game.advance(0.5);
    EXPECT_TRUE(k2d::FileUtils::getInstance().isFileExist(save)) << "still there 0.5 s after the close";
    game.advance(0.2);
    EXPECT_FALSE(k2d::FileUtils::getInstance().isFileExist(save)) << "the game is left by 0.7 s";
}

} // namespace

TEST(EndOfGame, TheReviveOfferComesThreeAndAHalfSecondsAfterTheEndAndTheLeaveSixTenthsAfterItsClose)
{
    const TempFolder scratch;
    const std::string install = installWithAGame(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { theEndsWaits(install); }));
}

TEST(EndOfGame, TheEmptiedScreenTakesNoBackKeyNorRestartDuringTheInterstitial)
{
    const TempFolder scratch;
    const std::string install = installWithAGame(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { interstitialRoad(install); }));
}

TEST(EndOfGame, AGiftBoxThatLeavesDuringTheReviveVideoLeavesTheReviveItsAnswer)
{
    const TempFolder scratch;
    const std::string install = installWithAGame(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { giftLeavesDuringTheReviveVideo(install); }));
}
