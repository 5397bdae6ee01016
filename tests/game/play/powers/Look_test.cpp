// Screenshots of every power-up effect on three screens, to be looked at beside the
// look: the powers bar and rotate mode, stars flying to the bar and the box opening, the
// gift box from its arrival to its flights, the magnet cooling down and its hint, the
// refill offer's lesson and the consent reward. They land in <build>/screenshots.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/play/MagnetButton.h"
#include "game/play/PowerRotateNode.h"
#include "game/play/PowersBarView.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

constexpr BoardRows kLookBoard = {
    "..........", "..........", "..........", "..........", "..........",
    "..2.......", ".3355.....", "1a34.5c7d2", "76e4.3217f", "2345.6b12a",
};
constexpr std::array<TrayPiece, 3> kLookTray = {{{7, 5, 0}, {0, 3, 0}, {2, 6, 0}}};

PowersBarView* powersBar()
{
    return GameLayerData::getIntance()->getCurPowerBar();
}

void shoot(GameHarness& game, const std::string& name)
{
    const std::string size = std::to_string(game.width()) + "x" + std::to_string(game.height());
    EXPECT_FALSE(game.screenshot("powers_" + size + "_" + name).empty()) << name;
}

void lookRoad(const std::string& install, int width, int height)
{
    platformtest::PlatformJvm::env();
    HarnessOptions options;
    options.width = width;
    options.height = height;
    options.restoreFrom = install;
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    game.advance(6.0);
    ASSERT_TRUE(waitForVideo(game));
    game.advance(2.5);
    shoot(game, "bar");

    PowerRotateNode* rotate = powersBar()->getRotateNode();
    ASSERT_TRUE(game.tap(rotate->getMapNode(PowerRotateNode::kSwitchPath)));
    game.advance(0.4);
    shoot(game, "rotate_on");
    ASSERT_TRUE(game.tap(rotate->getMapNode(PowerRotateNode::kSwitchPath)));
    game.advance(0.2);

    Bot bot(game);
    bot.drop({BotMove::Kind::Place, 0, 2, 4});
    game.advance(1.0);
    shoot(game, "stars_flying");
    game.advance(0.8);
    shoot(game, "gift_arriving");
    game.advance(1.2);
    shoot(game, "box_opening");
    game.advance(1.5);
    shoot(game, "gift_offer");
    ASSERT_TRUE(game.tap(findNamed(game.find("GameLayer"), "collect_btn")));
    ASSERT_TRUE(waitFor(game, [&game] { return !overlayShown(game); }));
    game.advance(0.7);
    shoot(game, "gift_flight");
    game.advance(3.0);

    MagnetButton* magnet = powersBar()->getMagnetButton();
    ASSERT_NE(magnet, nullptr);
    ASSERT_TRUE(waitForVideo(game));
    ASSERT_TRUE(game.tap(magnet->getMapNode("btn")));
    ASSERT_TRUE(waitFor(game, [&game] { return !overlayShown(game); }));
    game.advance(0.9);
    shoot(game, "magnet_falling");
    game.advance(8.0);
    shoot(game, "magnet_cooling");
    magnet->setMagnetTipsVisible(true);
    game.advance(0.5);
    shoot(game, "magnet_hint");
    magnet->setMagnetTipsVisible(false);

    ASSERT_TRUE(game.tap(rotate->getMapNode(PowerRotateNode::kAddPath)));
    // The lesson: the tap, the turn, the drop, the clear.
    for (const char* moment : {"tap", "turn", "drop", "clear"}) {
        game.advance(0.5);
        shoot(game, std::string("refill_") + moment);
    }
    game.back();
    game.advance(0.5);
    DialogMgr::getInstance()->show("RewardGDPRDialog", 2);
    game.advance(0.6);
    shoot(game, "consent_offer");
}

} // namespace

// The design screen, a tall phone and a wide tablet.
TEST(Look, EveryPowerUpEffectOnTheScreensTheLayoutsHold)
{
    const TempFolder scratch;
    Install install = playedInstall(2);
    install.settings["rotate_num"] = "5";
    install.settings["star_num"] = "6";
    install.settings["used_power_box_id"] = "1";
    install.game = gameInProgress(kLookBoard, 3860, kLookTray);
    install.writeTo(scratch / "install");
    for (const auto& size : {std::pair{720, 1280}, std::pair{720, 1600}, std::pair{1024, 1280}})
        EXPECT_TRUE(inAProcessOfItsOwn([&] { lookRoad(scratch / "install", size.first, size.second); }));
}
