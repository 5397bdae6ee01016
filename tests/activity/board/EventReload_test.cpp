// The level files replaced while a level is played, through real touches. Reloaded on
// their own, the level in play goes on with the record and fixed piece order it started
// with and ends with its result. Replaced by content that lands from a download (the
// archive's file in the writable directory, then the download's success), the loaded set
// is the new file's levels only, the level in play stays playable, and the tab then
// starts the new set.
#include <gtest/gtest.h>

#include "../EventFixture.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "core/NotificationCenter.h"
#include "framework/platform/CDownAsset.h"
#include "game/board/GameBoardBase.h"
#include "game/play/GameTopBase.h"
#include "home/HomeLayer.h"

namespace korvane::test {
namespace {

constexpr int kEvent = 62;

// Two target jewels, one in each of rows 0 and 1, which a single square in column 0 clears;
// three singles, then 2 x 2 squares.
LevelDraft twoJewels()
{
    LevelDraft level{.id = 1,
                     .targets = {{11, 1, 2}},
                     .squares = {{5, 11}, {15, 11}},
                     .fixed = {kSingle, kSingle, kSingle, kSquare, kSquare, kSquare}};
    level.fillRow(0, {0, 5}).fillRow(1, {0, 5});
    return level;
}

TEST_F(EventBoardTest, ALevelInPlayKeepsItsRecordAndOrderWhenTheFilesAreReloaded)
{
    writeEvent(game, kEvent, {twoJewels(), {.id = 2, .targets = {{12, 1, 3}}}});
    useEvent(kEvent, 1);
    startLevel(game, 1);
    ActivityGameData* run = ActivityGameData::getInstance();
    ASSERT_TRUE(dropOn(game, 0, {{5, 5}}));
    ASSERT_TRUE(dropOn(game, 1, {{0, 0}}));
    ASSERT_EQ(run->getTargetCache(11), 1);

    // New content for the event: one level, which would need nine jewels and serve Ls.
    LevelDraft replaced = twoJewels();
    replaced.targets = {{11, 1, 9}};
    replaced.fixed = {kLFour, kLFour, kLFour, kLFour};
    writeEvent(game, kEvent, {replaced});
    ActivityConfigMgr::getInstance()->toloadLevelConfig(kEvent);
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getAllLevelNums(), 1);

    // The last single clears row 1: the second jewel wins the level it started as, and the
    // refill still follows that level's order.
    ASSERT_TRUE(dropOn(game, 2, {{1, 0}}));
    EXPECT_EQ(run->getTargetCache(11), 2);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kWon);
    EXPECT_EQ(run->getTouchCache(0).x, kSquare);
    game.advanceUntil(
        [this] {
            return dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog")) != nullptr;
        },
        0.5, 40);
    auto* result = dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog"));
    ASSERT_NE(result, nullptr) << "the level ends with its result";
    EXPECT_TRUE(result->isWon());
}

// New content landing while a level is played: the archive's level file, extracted into the
// writable directory, replaces the packaged set of its number, and the download's success
// switches to it. The level in play goes on and is left; the tab then starts the new set.
TEST_F(EventBoardTest, ContentLandingMidLevelLeavesTheLevelPlayableAndTheTabOnTheNewSet)
{
    writeEvent(game, kEvent, {twoJewels(), {.id = 2, .targets = {{12, 1, 3}}}});
    useEvent(kEvent, 1);
    startLevel(game, 1);
    ASSERT_TRUE(dropOn(game, 0, {{5, 5}}));
    ASSERT_TRUE(dropOn(game, 1, {{0, 0}}));

    // The offered event (1, from the fixture) arrives as one score level.
    writeEvent(game, 1, {{.id = 1, .mode = 1, .scoreGoal = 777, .squares = {{99, 4}}}});
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    mgr->downloadActivity(1, 1);
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateSucc);
    EXPECT_EQ(mgr->getAllLevelNums(), 1);
    EXPECT_EQ(mgr->getCurActivityLevel(), 1);

    ASSERT_TRUE(dropOn(game, 2, {{1, 0}}));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NE(Bot::pieceOf(slot), nullptr) << "the tray refilled, slot " << slot;
    ASSERT_TRUE(game.tap(GameLayerData::getIntance()->getCurTopBoard()->getMapNode("btn_back")));
    game.frames(2);
    if (BasicDialog* confirm = topDialog(game, "TipsDialog")) {
        ASSERT_TRUE(game.tap(confirm->getMapNode("root/btn_yes")));
    }
    game.frames(2);
    game.advance(kSettleSeconds);
    ASSERT_NE(hubOf(game), nullptr);
    auto* tab = dynamic_cast<HomeActivityLayer*>(hubOf(game)->getTabLayer(HomeLayer::kActivity));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_play")));
    game.frames(2);
    game.advance(1.0);
    EXPECT_TRUE(ActivityGameData::getInstance()->isScore());
    GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->getGrid(9, 9), nullptr) << "the new set's level 1";
}

} // namespace
} // namespace korvane::test
