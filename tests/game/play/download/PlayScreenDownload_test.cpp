// The play screen asks for the content still to come (the event's archive first, the
// shop pack when the event has none) in the run that finished the tutorial: at its entry
// once a game or a challenge day was played, at a restart whatever was played. A later run
// leaves that to the game-over screen and the challenge's end. Each run is a child
// process of its own, since the event manager asks for its archive once per process; the
// parent never starts the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "GameHarness.h"
#include "RealTimeWait.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityNotify.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"

namespace korvane::test {
namespace {

bool inAProcessOfItsOwn(const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        run();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Session {
    const char* what;
    bool tutorialFinishedInThisRun; // GameData's first-open mark
    int gamesPlayed;
    bool entryAsks;   // entering a classic game starts the event's download
    bool restartAsks; // a restart of that game starts it (when the entry did not)
};

void play(const Session& run)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    GameData* data = GameData::getInstance();
    data->setIsToturialGuided(true);
    data->setIsFirstOpen(run.tutorialFinishedInThisRun);
    data->setGamePlayedTimes(run.gamesPlayed);
    // An announced event whose window holds the harness's date and whose archive the
    // player does not have yet.
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    events->init("9-2-1-240601-240701");
    ASSERT_EQ(events->getSpecialInfo().state, ActivityConfigMgr::kWaitingForContent);
    bool finished = false;
    k2d::NotificationCenter::getInstance().addObserver(&finished, kMsgEventUpdateFinish,
                                                       [&finished](k2d::Ref*) { finished = true; });
    const auto asked = [&] { return events->isDownloading() || finished; };

    game.advance(3.0);
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(1.0);
    EXPECT_EQ(asked(), run.entryAsks) << "at the entry";
    if (!run.entryAsks) {
        k2d::NotificationCenter::getInstance().postNotification(kMsgGameRestart);
        game.frames(2);
        game.advance(1.0);
        EXPECT_EQ(asked(), run.restartAsks) << "at the restart";
    }
    // The worker fails fast (the test hosts name no server); let it end before the game.
    waitInRealTime([&] { return !asked() || finished; }, [&game] { game.frames(1); },
                   {.tries = 600, .pause = std::chrono::milliseconds(5)});
    k2d::NotificationCenter::getInstance().removeAllObservers(&finished);
}

TEST(PlayScreenDownloads, OnlyTheRunThatFinishedTheTutorialAsksFromThePlayScreen)
{
    const Session runs[] = {
        {"the tutorial's run, a game played", true, 1, true, false},
        {"the tutorial's run, nothing played yet", true, 0, false, true},
        {"a later run", false, 1, false, false},
    };
    for (const Session& run : runs)
        EXPECT_TRUE(inAProcessOfItsOwn([&run] { play(run); })) << run.what;
}

} // namespace
} // namespace korvane::test
