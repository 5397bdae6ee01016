// The game-over screen starts the content download that is still to come: an announced
// event whose archive the player does not have yet goes first. A program of its own,
// since the event's choice is made once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameHarness.h"
#include "RealTimeWait.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityNotify.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "game/board/GameNotify.h"
#include "game/play/GameLayerBase.h"

namespace korvane::test {
namespace {

TEST(GameOverScreen, StartsTheDownloadOfAnAnnouncedEvent)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    // A returning player (tutorial done in an earlier run, no game played yet, so the
    // play screen's own start asks for nothing) to whom an event is announced whose
    // window holds the harness's date.
    GameData* data = GameData::getInstance();
    data->setIsToturialGuided(true);
    data->setIsFirstOpen(false);
    data->setGamePlayedTimes(0);
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    events->init("9-2-1-240601-240701");
    ASSERT_EQ(events->getSpecialInfo().state, ActivityConfigMgr::kWaitingForContent);

    game.advance(3.0);
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(1.0);
    EXPECT_FALSE(events->isDownloading());

    bool finished = false;
    k2d::NotificationCenter::getInstance().addObserver(&finished, kMsgEventUpdateFinish,
                                                       [&finished](k2d::Ref*) { finished = true; });
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    game.advance(GameLayerBase::kReviveOfferDelay + GameLayerBase::kLeaveDelay + 0.2);
    game.frames(1);
    ASSERT_NE(game.find("NewGameOverLayer"), nullptr);
    EXPECT_TRUE(events->isDownloading() || finished) << "the event's archive is asked for";

    // The worker fails fast (the test hosts name no server); let it end before the game.
    waitInRealTime([&finished] { return finished; }, [&game] { game.frames(1); },
                   {.tries = 600, .pause = std::chrono::milliseconds(5)});
    k2d::NotificationCenter::getInstance().removeAllObservers(&finished);
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace korvane::test
