// The rotate power as a player meets it: the refill offer with the video watched, closed
// early and not loaded, the shop behind it, rotate mode turning a tray piece that then
// fits, the power a used rotation costs, and the stored count after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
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

// Three rows full but for column 4: a piece turned upright fills them.
constexpr BoardRows kThreeGaps = {
    "..........", "..........", "..........", "..........", "..........",
    "..........", "..........", "1234.5671.", "7654.3217.", "2345.6712.",
};
// A flat three, which fits the gap once turned, and two single squares.
constexpr std::array<TrayPiece, 3> kFlatThree = {{{8, 5, 0}, {0, 3, 0}, {0, 6, 0}}};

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

Install rotateInstall(int rotates)
{
    Install install = playedInstall(0);
    install.settings["rotate_num"] = std::to_string(rotates);
    install.game = gameInProgress(kThreeGaps, 120, kFlatThree);
    return install;
}

// The refill offer, opened from an empty rotate button, with each answer a video can give.
void refillRoad(const std::string& install, const std::string& kept)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("ads", "never");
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
    game.advance(1.0);

    // Not loaded: a toast, the play button rests for 3 s, nothing is granted.
    platformtest::takeEvents();
    ASSERT_TRUE(game.tap("RewardAdsDialog/root/btn_play"));
    EXPECT_TRUE(toastShowing(game, getLocalString("ads_loading_tip")));
    game.advance(1.0);
    EXPECT_FALSE(game.tap("RewardAdsDialog/root/btn_play")) << "the button rests after a failed try";
    game.advance(2.1);
    EXPECT_TRUE(game.tap("RewardAdsDialog/root/btn_play")) << "and wakes 3 s later";
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "E_Video_Show_Failed").size(), 2u);
    EXPECT_EQ(storedRotates(game), 0);
    ASSERT_TRUE(game.tap("RewardAdsDialog/root/frame/btn_close"));
    game.frames(2);
    EXPECT_EQ(refillOffer(game), nullptr);

    // Watched: one power, stored at once, and the offer closes.
    platformtest::PlatformJvm::set("ads", "viewed");
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath)) << "the plus asks for a video and opens the offer";
    game.frames(2);
    ASSERT_NE(refillOffer(game), nullptr);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(1.0);
    ASSERT_TRUE(game.tap("RewardAdsDialog/root/btn_play"));
    ASSERT_TRUE(waitFor(game, [&game] { return refillOffer(game) == nullptr; })) << "the video answers";
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 1);
    EXPECT_EQ(storedRotates(game), 1);
    game.advance(2.5);
    EXPECT_EQ(shownCount(), 1) << "the button shows the power once its light has played";

    // Closed early: the offer closes and pays nothing.
    platformtest::PlatformJvm::set("ads", "cancelled");
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath));
    game.frames(2);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(1.0);
    ASSERT_TRUE(game.tap("RewardAdsDialog/root/btn_play"));
    ASSERT_TRUE(waitFor(game, [&game] { return refillOffer(game) == nullptr; }));
    game.advance(1.0);
    EXPECT_EQ(storedRotates(game), 1);
    EXPECT_EQ(shownCount(), 1);

    // The shop button opens the shop and the offer goes, so closing the shop is the game.
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kAddPath));
    game.frames(2);
    game.advance(1.0);
    ASSERT_TRUE(game.tap("RewardAdsDialog/root/btn_shop"));
    game.frames(2);
    EXPECT_EQ(refillOffer(game), nullptr);
    k2d::Node* shop = game.find("ShopView");
    ASSERT_NE(shop, nullptr);
    game.advance(1.0);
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
    bot.play({BotMove::Kind::Place, 0, 2, 4});
    game.advance(1.0);
    EXPECT_EQ(boardPicture().substr(7 * 11), "..........\n..........\n..........\n") << "the three rows cleared";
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
    {
        auto* w = dynamic_cast<k2d::Widget*>(rotateButton()->getMapNode(PowerRotateNode::kSwitchPath));
        const k2d::Vec2 c = GameHarness::centreOf(*w);
        std::fprintf(stderr, "DBG size %f %f centre %f %f touch %d vis %d run %d\n", w->getContentSize().width,
                     w->getContentSize().height, c.x, c.y, w->isTouchEnabled(), w->isVisibleInTree(), w->isRunning());
    }
    ASSERT_TRUE(tapPower(game, PowerRotateNode::kSwitchPath));
    ASSERT_TRUE(rotateButton()->isRotateMode());
    Bot bot(game);
    for (int slot : {1, 2}) {
        // A single square turns too, as far as the tray is concerned.
        ASSERT_TRUE(game.tap(Bot::pieceOf(slot)));
        game.advance(0.6);
        bot.play({BotMove::Kind::Place, slot, 9, slot});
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
    const Scratch scratch;
    rotateInstall(0).writeTo(scratch.dir + "/install");
    ASSERT_TRUE(inAProcessOfItsOwn([&] { refillRoad(scratch.dir + "/install", scratch.dir + "/kept"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { restartRoad(scratch.dir + "/kept"); })) << "after a restart";
}

TEST(RotatePower, EachTurnedPiecePlacedCostsOneAndSoDoesOneLeftWhenTheModeEnds)
{
    const Scratch scratch;
    rotateInstall(3).writeTo(scratch.dir + "/install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { modeRoad(scratch.dir + "/install"); }));
}
