// A reward level won just before a kill: the files as they lie once the result shows, the
// event tab never reached, are what the next start gets. That start credits the reward
// exactly once, and its hub, its event map and a rebuild of both credit nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../activity/EventFixture.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "KillScenes.h"
#include "TempFolder.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "core/NotificationCenter.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 120s;
// The built-in event 1, its levels replaced by a file in the writable directory.
constexpr const char* kOffered = "1-1-0-000101-991231";
constexpr int kEvent = 1;
constexpr int kRewardLevel = 6; // a reward of 5
constexpr int kReward = 5;

std::string counts()
{
    return std::to_string(GameData::getInstance()->getRotateNum()) + " " +
           std::to_string(ActivityConfigMgr::getInstance()->getOwedRewardLevel());
}

int failed(int fd, const std::string& why)
{
    ChildProcess::report(fd, "error " + why);
    return 1;
}

// The first start: the reward level won, its result shown, the files taken into `snapshot`.
int winAndTakeTheFiles(int fd, const std::string& snapshot)
{
    GameHarness game;
    if (!game.started())
        return failed(fd, "the game did not start");
    ActivityConfigMgr::getInstance()->init(kOffered);
    enterHub(game);
    game.advance(kSettleSeconds);
    writeEvent(game, kEvent, eightLevels(kRewardLevel));
    useEvent(kEvent, kRewardLevel);
    startLevel(game, kRewardLevel);
    ChildProcess::report(fd, "before " + counts());
    if (const auto dropped = dropOn(game, 0, {{0, 0}}); !dropped)
        return failed(fd, dropped.message());
    game.advanceUntil([&game] { return topDialog(game, "ActivityOverDialog") != nullptr; }, 0.5, 40);
    auto* result = dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog"));
    if (!result || !result->isWon())
        return failed(fd, "the reward level was not won");
    fs::copy(game.writableDir(), snapshot, fs::copy_options::recursive);
    ChildProcess::report(fd, "won " + counts());
    endAsKilled(0);
}

// The next start from those files: the counts after the start, on the hub, on the event
// map, and after the map and the hub were built again.
int startAgain(int fd, const std::string& install)
{
    HarnessOptions options;
    options.restoreFrom = install;
    GameHarness game(options);
    if (!game.started())
        return failed(fd, "the game did not start");
    // The start's own step, with the remote value that offers the same event.
    ActivityConfigMgr::getInstance()->init(kOffered);
    ChildProcess::report(fd, "started " + counts());
    enterHub(game);
    game.advance(kSettleSeconds);
    HomeLayer* hub = hubOf(game);
    if (!hub || !game.tap(hub->getMapNode("BRoot/activity")))
        return failed(fd, "no event tab");
    game.frames(1);
    game.advance(kSettleSeconds);
    auto* tab = dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity));
    if (!tab || !tab->getMapTable())
        return failed(fd, "no event map");
    ChildProcess::report(fd, "map " + counts());
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.advance(1.0);
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    game.advance(kSettleSeconds);
    ChildProcess::report(fd, "rebuilt " + counts());
    endAsKilled(0);
}

} // namespace

TEST(OwedRewardKill, ARewardWonJustBeforeAKillIsCreditedOnceAtTheNextStart)
{
    const TempFolder root;
    const fs::path snapshot = root.root() / "snapshot";
    int before = 0;
    {
        ChildProcess winning([&](int fd) { return winAndTakeTheFiles(fd, snapshot.string()); });
        before = std::stoi(lineOf(winning, "before", kStartTimeout));
        EXPECT_EQ(lineOf(winning, "won", kStartTimeout),
                  std::to_string(before) + " " + std::to_string(kRewardLevel))
            << "won and owed, not credited before the tab";
        ASSERT_EQ(winning.wait(), 0);
    }
    // The one write that counts the win holds its reward owed.
    EXPECT_EQ(settingInFile(snapshot.string(), "activity_level_id"), std::to_string(kRewardLevel + 1));
    EXPECT_EQ(settingInFile(snapshot.string(), "activity_reward_owed"), std::to_string(kRewardLevel));

    ChildProcess next([&](int fd) { return startAgain(fd, snapshot.string()); });
    const std::string credited = std::to_string(before + kReward) + " 0";
    EXPECT_EQ(lineOf(next, "started", kStartTimeout), credited)
        << "the next start credits what the win left owed";
    EXPECT_EQ(lineOf(next, "map", kStartTimeout), credited) << "and its event map nothing more";
    EXPECT_EQ(lineOf(next, "rebuilt", kStartTimeout), credited) << "nor the map and the hub built again";
    EXPECT_EQ(next.wait(), 0);
}
