// The rotate power as a player meets it: the refill offer with the video watched, closed
// early and not loaded, the shop behind it, rotate mode turning a tray piece that then
// fits, the power a used rotation costs, and the stored count after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/BasicNode.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
#include "game/board/ShapeTable.h"
#include "game/play/PowerRotateNode.h"
#include "game/play/PowersBarView.h"
#include "game/play/RewardAdsDialog.h"
#include "scene/Scene.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

// A flat three, which fits the gap once turned, a flat two and another flat three.
constexpr std::array<TrayPiece, 3> kFlatThree = {{{8, 5, 0}, {2, 3, 0}, {8, 6, 0}}};

PowerRotateNode* rotateButton()
{
    PowersBarView* bar = GameLayerData::getIntance()->getCurPowerBar();
    return bar ? bar->getRotateNode() : nullptr;
}

int shownCount()
{
    PowerRotateNode* button = rotateButton();
    auto* label = button ? button->getMapNode<k2d::TextBMFont>(PowerRotateNode::kCountPath) : nullptr;
    return label ? std::stoi(label->getString()) : -1;
}

int storedRotates(GameHarness& game)
{
    game.frames(1);
    const std::string value = storedSetting(game, "rotate_num");
    return value.empty() ? 0 : std::stoi(value);
}

::testing::AssertionResult tapIn(GameHarness& game, const char* dialog, const char* path)
{
    auto* pop = dynamic_cast<BasicNode*>(game.find(dialog));
    if (!pop)
        return ::testing::AssertionFailure() << "no " << dialog;
    return game.tap(pop->getMapNode(path));
}

::testing::AssertionResult tapPower(GameHarness& game, const char* path)
{
    PowerRotateNode* button = rotateButton();
    if (!button)
        return ::testing::AssertionFailure() << "no rotate button";
    return game.tap(button->getMapNode(path));
}

RewardAdsDialog* refillOffer(GameHarness& game)
{
    return dynamic_cast<RewardAdsDialog*>(game.find("RewardAdsDialog"));
}

// The move that puts the piece of a slot with its lowest square on (row, col).
BotMove placeLowestAt(int slot, int row, int col)
{
    const Cell* piece = Bot::pieceOf(slot);
    int lowest = 0;
    for (const shapes::Offset square : shapes::squares(piece->getType(), piece->getRotateDirection()))
        lowest = std::min<int>(lowest, square.row);
    return {BotMove::Kind::Place, slot, row - lowest, col};
}

Install rotateInstall(int rotates)
{
    Install install = playedInstall(0);
    install.settings["rotate_num"] = std::to_string(rotates);
    install.game = gameInProgress(kThreeGaps, 120, kFlatThree);
    return install;
}

// The refill offer, opened from an empty rotate button, with each answer a video can give.
// The stand-in loads its next video after each one it shows, unless it is told by then
// that none will load any more; the not-loaded answer comes last for that reason.
void refillRoad(const std::string& install, const std::string& kept)
{
    platformtest::PlatformJvm::env();
    HarnessOptions options;
    options.restoreFrom = install;
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_EQ(shownCount(), 0);

    // No power left: the switch opens the refill offer instead of rotate mode.
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kSwitchPath));
    game.frames(2);
    ASSERT_NE(refillOffer(game), nullptr);
    EXPECT_FALSE(rotateButton()->isRotateMode());
    ASSERT_TRUE(waitForVideo(game));
    game.advance(1.0);

    // Watched: one power, stored at once, and the offer closes.
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_play"));
    ASSERT_TRUE(waitFor(game, [&game] { return refillOffer(game) == nullptr; })) << "the video answers";
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 1);
    EXPECT_EQ(storedRotates(game), 1);
    game.advance(2.5);
    EXPECT_EQ(shownCount(), 1) << "the button shows the power once its light has played";

    // Closed early: the offer closes and pays nothing. No video loads after it.
    platformtest::PlatformJvm::set("ads", "cancelled");
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath)) << "the plus opens the offer";
    game.frames(2);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(1.0);
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_play"));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    platformtest::PlatformJvm::set("ads", "never");
    ASSERT_TRUE(waitFor(game, [&game] { return refillOffer(game) == nullptr; }));
    game.advance(1.0);
    EXPECT_EQ(storedRotates(game), 1);
    EXPECT_EQ(shownCount(), 1);

    // Not loaded: a toast, the play button rests for 3 s, nothing is granted.
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath));
    game.frames(2);
    game.advance(1.0);
    ASSERT_FALSE(AdmobManager::getInstance()->isVideoAdLoaded());
    platformtest::takeEvents();
    const auto failedTries = [] {
        return eventsNamed(platformtest::takeEvents(), "E_Video_Show_Failed").size();
    };
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_play"));
    EXPECT_TRUE(toastShowing(game, getLocalString("ads_loading_tip")));
    EXPECT_EQ(failedTries(), 1u);
    game.advance(1.0);
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_play"));
    EXPECT_EQ(failedTries(), 0u) << "the button rests after a failed try";
    game.advance(2.1);
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_play"));
    EXPECT_EQ(failedTries(), 1u) << "and wakes 3 s later";
    EXPECT_EQ(storedRotates(game), 1);
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/frame/btn_close"));
    game.frames(2);
    EXPECT_EQ(refillOffer(game), nullptr);

    // The shop button opens the shop and the offer goes, so closing the shop is the game.
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath));
    game.frames(2);
    game.advance(1.0);
    ASSERT_TRUE(tapIn(game, "RewardAdsDialog", "root/btn_shop"));
    game.frames(2);
    EXPECT_EQ(refillOffer(game), nullptr);
    k2d::Node* shop = game.find("ShopView");
    ASSERT_NE(shop, nullptr);
    game.advance(1.5);
    ASSERT_TRUE(game.tap(findNamed(shop, "btn_close")));
    game.advance(1.0);
    EXPECT_EQ(game.find("ShopView"), nullptr);
    EXPECT_NE(game.find("GameLayer"), nullptr);

    // The power turns the flat three upright; it fills the three rows and is paid for.
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kSwitchPath));
    EXPECT_TRUE(rotateButton()->isRotateMode());
    EXPECT_FALSE(rotateButton()->getMapNode(PowerRotateNode::kAddPath)->isVisible());
    EXPECT_TRUE(rotateButton()->getMapNode(PowerRotateNode::kOnPath)->isVisible());
    Cell* flat = Bot::pieceOf(0);
    ASSERT_NE(flat, nullptr);
    ASSERT_TRUE(game.tap(flat));
    game.advance(0.6);
    ASSERT_EQ(Bot::pieceOf(0)->getType(), 7) << "one tap turns the piece a quarter";
    EXPECT_EQ(storedRotates(game), 1) << "turning alone costs nothing";
    Bot bot(game);
    bot.play(placeLowestAt(0, 0, 4));
    game.advance(1.0);
    EXPECT_EQ(boardPicture().substr(7 * 11), "..........\n..........\n..........\n")
        << "the three rows cleared";
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 0);
    EXPECT_EQ(storedRotates(game), 0);
    EXPECT_EQ(shownCount(), 0);
    EXPECT_FALSE(rotateButton()->isRotateMode()) << "the last power ends rotate mode";
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "rotate_UseFinish").size(), 1u);
    game.frames(2);
    std::filesystem::copy(game.writableDir(), kept, std::filesystem::copy_options::recursive);
}

// Three powers: two turned pieces placed one after the other cost two and the mode stays
// on; turning the last piece and switching off costs the third.
void modeRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    HarnessOptions options;
    options.restoreFrom = install;
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_EQ(shownCount(), 3);
    k2d::Node* icon = rotateButton()->getMapNode(PowerRotateNode::kIconPath);
    ASSERT_NE(icon, nullptr);
    const float iconX = icon->getPositionX();
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kSwitchPath));
    ASSERT_TRUE(rotateButton()->isRotateMode());
    game.advance(1.0);
    EXPECT_EQ(icon->getPositionX(), -iconX) << "the icon moves to the other side";
    EXPECT_EQ(icon->getRotation(), 0.f) << "and stands still there";
    Bot bot(game);
    // Each stands upright after its turn and goes into the empty top rows.
    for (const auto& [slot, col] : {std::pair{1, 0}, std::pair{2, 2}}) {
        ASSERT_TRUE(game.tap(Bot::pieceOf(slot)));
        game.advance(0.6);
        bot.play(placeLowestAt(slot, 7, col));
        game.advance(1.0);
    }
    EXPECT_EQ(storedRotates(game), 1);
    EXPECT_TRUE(rotateButton()->isRotateMode());
    ASSERT_TRUE(game.tap(Bot::pieceOf(0)));
    game.advance(0.6);
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kSwitchPath));
    game.advance(0.5);
    EXPECT_FALSE(rotateButton()->isRotateMode());
    EXPECT_EQ(storedRotates(game), 0) << "a turned piece left in the tray is paid for when the mode ends";
    EXPECT_EQ(shownCount(), 0);
}

// The same install started again: the button shows what was stored.
void restartRoad(const std::string& kept)
{
    platformtest::PlatformJvm::env();
    HarnessOptions options;
    options.restoreFrom = kept;
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 0);
    openClassicGame(game);
    EXPECT_EQ(shownCount(), 0);
}

} // namespace

TEST(RotatePower, TheRefillOfferPaysOneWatchedVideoAndRotateModeSpendsItOnATurnedPiece)
{
    const TempFolder scratch;
    rotateInstall(0).writeTo(scratch / "install");
    ASSERT_TRUE(inAProcessOfItsOwn([&] { refillRoad(scratch / "install", scratch / "kept"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { restartRoad(scratch / "kept"); })) << "after a restart";
}

TEST(RotatePower, EachTurnedPiecePlacedCostsOneAndSoDoesOneLeftWhenTheModeEnds)
{
    const TempFolder scratch;
    rotateInstall(3).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { modeRoad(scratch / "install"); }));
}
