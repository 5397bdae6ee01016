// The star bar and the power box as a player meets them: star squares cleared by a move
// are counted and stored at once, the box's power is stored the moment its last star is,
// the stars fly, the bar fills and the box opens and sends its power to the rotate
// button, and what is left over starts the next bar, before and after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Bot.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/ResManager.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/BoxCollectProgressView.h"
#include "game/play/GameLayerBase.h"
#include "game/play/PowerRotateNode.h"
#include "game/play/PowersBarView.h"
#include "scene/Scene.h"
#include "widgets/LoadingBar.h"
#include "widgets/TextBMFont.h"

using namespace powers;
using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::HarnessOptions;

namespace {

// The bottom row full but for column 4, four of its squares carrying stars.
constexpr BoardRows kStarRow = {
    "..........", "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "..........", "a2b4.5c7d1",
};
constexpr std::array<TrayPiece, 3> kSingles = {{{0, 3, 0}, {0, 6, 0}, {0, 2, 0}}};

BoxCollectProgressView* starBar()
{
    GameLayerBase* screen = GameLayerData::getIntance()->getCurGameLayer();
    if (!screen)
        return nullptr;
    for (const auto& child : screen->getChildren()) {
        if (auto* bar = dynamic_cast<BoxCollectProgressView*>(child.get()))
            return bar;
    }
    return nullptr;
}

float barPercent()
{
    BoxCollectProgressView* bar = starBar();
    auto* fill = bar ? bar->getMapNode<k2d::LoadingBar>("bar") : nullptr;
    return fill ? fill->getPercent() : -1.f;
}

int shownRotates()
{
    PowersBarView* powers = GameLayerData::getIntance()->getCurPowerBar();
    auto* label =
        powers ? powers->getRotateNode()->getMapNode<k2d::TextBMFont>(PowerRotateNode::kCountPath) : nullptr;
    return label ? std::stoi(label->getString()) : -1;
}

int stored(GameHarness& game, const char* key)
{
    game.frames(1);
    const std::string value = storedSetting(game, key);
    return value.empty() ? 0 : std::stoi(value);
}

int played(const GameHarness& game, const std::string& sound)
{
    const std::vector<std::string> all = game.sounds();
    return int(std::count(all.begin(), all.end(), sound));
}

HarnessOptions restoring(const std::string& folder)
{
    HarnessOptions options;
    options.restoreFrom = folder;
    return options;
}

// Eight stars stored, four cleared at once: the ninth and tenth fill the box, whose power
// is stored before a star has flown; the other two wait for the next box.
void fourStarsRoad(const std::string& install, const std::string& kept)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_NE(starBar(), nullptr);
    EXPECT_FLOAT_EQ(barPercent(), 80.f);
    platformtest::takeEvents();

    Bot bot(game);
    bot.drop({BotMove::Kind::Place, 0, 0, 4});
    game.advance(0.3);
    EXPECT_EQ(GameData::getInstance()->getStarNum(), 2) << "counted at the clear";
    EXPECT_EQ(stored(game, "star_num"), 2);
    EXPECT_EQ(stored(game, "rotate_num"), 1) << "the box's power is stored before the stars fly";
    EXPECT_EQ(stored(game, "classic_prop_get"), 1);
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "e_classic_open_box").size(), 1u);
    EXPECT_EQ(starBar()->getShownStars(), 8) << "the bar waits for the stars";

    // Four flights 0.1 s apart, each landing a step higher, then the fill by two.
    game.advance(2.2);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(played(game, "audio/starAdd" + std::to_string(n) + ".mp3"), 1) << n;
    EXPECT_EQ(played(game, "audio/starAdd5.mp3"), 0);
    game.advance(0.6);
    EXPECT_EQ(played(game, BoxCollectProgressView::kOpenSound), 1) << "the bar is full and the box opens";
    EXPECT_EQ(starBar()->getPendingStars(), 2);

    // The box lets its power go to the rotate button; the new bar takes the two left.
    game.advance(2.6);
    EXPECT_FALSE(starBar()->isBarBusy());
    EXPECT_EQ(starBar()->getShownStars(), 2);
    EXPECT_FLOAT_EQ(barPercent(), 20.f);
    EXPECT_EQ(shownRotates(), 1);
    EXPECT_EQ(stored(game, "rotate_num"), 1) << "the flight adds nothing the box had not stored";
    EXPECT_EQ(stored(game, "used_power_box_id"), 1);
    std::filesystem::copy(game.writableDir(), kept, std::filesystem::copy_options::recursive);
}

void afterRestart(const std::string& kept)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(kept));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    ASSERT_NE(starBar(), nullptr);
    EXPECT_EQ(starBar()->getShownStars(), 2);
    EXPECT_FLOAT_EQ(barPercent(), 20.f);
    EXPECT_EQ(shownRotates(), 1);
}

// A played install whose store holds 23 stars, more than two full bars; its folder.
std::string overfullInstall(const TempFolder& scratch)
{
    Install install = playedInstall(0);
    install.settings["star_num"] = "23";
    install.writeTo(scratch / "install");
    return scratch / "install";
}

// A stored count of more than a full bar (23 of 10) pays two boxes at once, keeps 3, and
// the bar shows both openings before it settles on the 3. The second box's flight finds
// the button already showing the stored count and adds nothing: both powers were stored
// at entry.
void overfullRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    EXPECT_EQ(stored(game, "rotate_num"), 2);
    EXPECT_EQ(stored(game, "star_num"), 3);
    game.advance(3.0);
    EXPECT_EQ(shownRotates(), 2) << "the first box's flight shows what is stored";
    EXPECT_EQ(stored(game, "rotate_num"), 2);
    game.advance(5.0);
    EXPECT_EQ(played(game, BoxCollectProgressView::kOpenSound), 2);
    EXPECT_EQ(starBar()->getShownStars(), 3);
    EXPECT_FALSE(starBar()->isBarBusy());
    EXPECT_EQ(stored(game, "rotate_num"), 2);
    EXPECT_EQ(shownRotates(), 2);
}

// The game ends while the box's power flies to the rotate button: the flight is cut short
// and the button shows the power the box stored, without adding one.
void gameOverMidFlightRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    PowerRotateNode* rotate = GameLayerData::getIntance()->getCurPowerBar()->getRotateNode();
    game.framesUntil([rotate] { return rotate->getChildByName(PowerRotateNode::kFlyName) != nullptr; }, 600);
    ASSERT_NE(rotate->getChildByName(PowerRotateNode::kFlyName), nullptr) << "the first box's power flies";
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    EXPECT_EQ(rotate->getChildByName(PowerRotateNode::kFlyName), nullptr);
    EXPECT_EQ(stored(game, "rotate_num"), 2);
    EXPECT_EQ(shownRotates(), 2);
}

// The box's opening loads its own sheet; once the player has left the play screen the
// sheet goes with it, however many boxes opened.
void openingSheetGoesWithTheScreen(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    game.advance(8.0);
    ASSERT_EQ(played(game, BoxCollectProgressView::kOpenSound), 2);
    const std::string sheet = ResManager::imageOfPlist(BoxCollectProgressView::kOpenSheet);
    EXPECT_GT(ResManager::getInstance()->getTextureReferenceCount(sheet), 0) << "loaded for the openings";
    SceneManager::getInstance().gotoScene(kSceneHome);
    game.frames(1);
    game.advance(3.0);
    EXPECT_EQ(ResManager::getInstance()->getTextureReferenceCount(sheet), 0) << "still cached on the hub";
}

} // namespace

TEST(StarBar, ClearedStarsAreStoredAtOnceAndTheFullBarOpensTheBoxForTheRotateButton)
{
    const TempFolder scratch;
    Install install = playedInstall(0);
    install.settings["star_num"] = "8";
    install.settings["used_power_box_id"] = "1";
    install.game = gameInProgress(kStarRow, 300, kSingles);
    install.writeTo(scratch / "install");
    ASSERT_TRUE(inAProcessOfItsOwn([&] { fourStarsRoad(scratch / "install", scratch / "kept"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { afterRestart(scratch / "kept"); })) << "after a restart";
}

TEST(StarBar, AStoredCountOfMoreThanAFullBarPaysEveryBoxInIt)
{
    const TempFolder scratch;
    const std::string install = overfullInstall(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { overfullRoad(install); }));
}

TEST(StarBar, AGameOverDuringTheBoxsFlightAddsNoPowerTheBoxHadStored)
{
    const TempFolder scratch;
    const std::string install = overfullInstall(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { gameOverMidFlightRoad(install); }));
}

TEST(StarBar, TheOpeningsSheetGoesWithThePlayScreen)
{
    const TempFolder scratch;
    const std::string install = overfullInstall(scratch);
    EXPECT_TRUE(inAProcessOfItsOwn([&] { openingSheetGoesWithTheScreen(install); }));
}
