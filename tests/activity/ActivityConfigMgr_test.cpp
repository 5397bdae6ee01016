// Choosing the event: the remote value against the stored event, the date window, the
// download and its two endings, the fallback sets in turn, the level files, the history
// and the announcement's once-a-day gate. Each test has a manager and a store of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GameHarness.h"
#include "RealTimeWait.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityNotify.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// The remote value and the stored event go through init() to a state, and from there to a
// packaged, downloaded or fallback level set. The tests seed the store before init(), which reads
// it, then check the state, the stored string and the level count. A remote value holds event,
// version, kind, start and end day as yymmdd; the stored one holds event, activity, config and
// version. So remote "9-2-1-200101-200201" and stored "9-9-3-2" both name event 9 in version 2.
class EventChoice : public ::testing::Test {
protected:
    k2d::UserDefault& store() { return k2d::UserDefault::getInstance(); }
    std::string stored() { return store().getStringForKey("activity_curr_info", ""); }
    bool saveExists() { return fs::exists(game.writableDir() + "EventSave.data"); }
    void writeSave() { std::ofstream(game.writableDir() + "EventSave.data") << std::string(392, '\0'); }

    // Runs frames until the manager reports the download's end (the worker thread fails
    // fast: the test hosts name no server).
    bool awaitUpdateFinish()
    {
        bool finished = false;
        // The callback sets a local variable by reference, so the observer must be removed before
        // this function returns; a later notification would write to a variable that is gone.
        k2d::NotificationCenter::getInstance().addObserver(this, kMsgEventUpdateFinish,
                                                           [&](k2d::Ref*) { finished = true; });
        // With 600 tries and 5 ms between them the pauses add up to about three seconds. If no
        // notification comes in that time, finished stays false and the caller's ASSERT_TRUE ends
        // the test.
        waitInRealTime([&finished] { return finished; }, [this] { game.frames(1); },
                       {.tries = 600, .pause = std::chrono::milliseconds(5)});
        k2d::NotificationCenter::getInstance().removeAllObservers(this);
        return finished;
    }

    // Members are built in this order and destroyed in reverse, so the harness, with its folder
    // and its date, is in place before the manager exists and outlives it.
    GameHarness game{{.date = {2024, 1, 15}}};
    ActivityConfigMgr mgr;
};

TEST_F(EventChoice, NoRemoteValueOffersNothingAndLoadsTheFirstSet)
{
    mgr.init("");
    EXPECT_EQ(mgr.getSpecialInfo().state, ActivityConfigMgr::kReady);
    EXPECT_FALSE(mgr.isStartActivity());
    EXPECT_FALSE(mgr.canShowTipDialog());
    EXPECT_EQ(mgr.getAllLevelNums(), 80); // config id 0 has no file: event_1.bin
    EXPECT_EQ(stored(), "");
    // The guard belongs to the manager object: this second call would choose event 1 but is
    // ignored, while a new ActivityConfigMgr in the same test does choose again.
    mgr.init("1-1-0-000101-991231"); // once per process
    EXPECT_EQ(mgr.getCurEventId(), 0);
}

TEST_F(EventChoice, TheStoredEventStaysEvenOutsideItsWindow)
{
    store().setStringForKey("activity_curr_info", "9-9-3-2");
    // Event and version match the stored event, so nothing is downloaded and config 3 comes from
    // the store. The window ended in 2020, which closes the event for play but does not unload it.
    mgr.init("9-2-1-200101-200201");
    EXPECT_EQ(mgr.getSpecialInfo().state, ActivityConfigMgr::kReady);
    EXPECT_EQ(mgr.getSpecialInfo().configId, 3);
    EXPECT_EQ(mgr.getCurActivityId(), 9);
    EXPECT_FALSE(mgr.isStartActivity());
    EXPECT_EQ(mgr.getAllLevelNums(), 80); // event_3.bin
}

TEST_F(EventChoice, ANewEventWaitsForItsArchiveAndAFailedDownloadFallsBackInTurn)
{
    writeSave();
    // Event 9 is new to the store and its window is open, so init() only waits; download() starts
    // the transfer, and from then on the event already counts as started.
    mgr.init("9-2-1-240101-240201");
    EXPECT_EQ(mgr.getSpecialInfo().state, ActivityConfigMgr::kWaitingForContent);
    EXPECT_FALSE(mgr.isStartActivity());
    EXPECT_TRUE(mgr.download());
    EXPECT_TRUE(mgr.isDownloading());
    EXPECT_TRUE(mgr.isStartActivity());
    EXPECT_TRUE(mgr.download()); // later calls do nothing more
    ASSERT_TRUE(awaitUpdateFinish());
    EXPECT_EQ(mgr.getSpecialInfo().state, ActivityConfigMgr::kDownloaded);
    EXPECT_EQ(mgr.getCurActivityId(), 1);
    // The fallback changes the activity and the config to 1 but keeps event 9 and version 2 of the
    // remote value. The old save goes too, since it belongs to another level set.
    EXPECT_EQ(stored(), "9-1-1-2");
    EXPECT_EQ(mgr.get__activityLoopId(), 2);
    EXPECT_EQ(mgr.getCurActivityLevel(), 1);
    EXPECT_FALSE(saveExists());
    EXPECT_EQ(mgr.getAllLevelNums(), 80);
}

TEST_F(EventChoice, AnEventOutsideItsWindowIsNotLoaded)
{
    // Today is 15 January. The first window opens a day later; the second ends today, which shows
    // that the end day itself is already outside the window.
    for (const char* value : {"9-2-1-240116-240201", "9-2-1-240101-240115"}) {
        ActivityConfigMgr fresh;
        fresh.init(value);
        EXPECT_EQ(fresh.getSpecialInfo().state, ActivityConfigMgr::kOutsideWindow) << value;
        EXPECT_FALSE(fresh.download());
        EXPECT_EQ(fresh.getAllLevelNums(), 0);
    }
}

TEST_F(EventChoice, ANewVersionOfTheStoredEventDownloadsAtOnce)
{
    store().setStringForKey("activity_curr_info", "9-9-9-1");
    mgr.set__activityCurLevel(14);
    // The store holds version 1 of event 9 and the remote value names version 2. Unlike a new
    // event, this one starts its download inside init(), so the explicit download() below returns
    // false.
    mgr.init("9-2-1-240101-240201");
    EXPECT_TRUE(mgr.isDownloading());
    EXPECT_FALSE(mgr.download());
    ASSERT_TRUE(awaitUpdateFinish());
}

TEST_F(EventChoice, ASuccessfulDownloadSwitchesAndARandomEventDrawsItsLevelSet)
{
    mgr.init("12-3-2-240101-240201");
    mgr.set__activityCurLevel(4);
    // The handler for a successful download is called directly, so no server or worker thread
    // takes part. Kind 2 draws the config at random, hence the checks for a range of 1 to 5
    // instead of one number.
    mgr.replaceOnlineActivity(nullptr);
    EXPECT_EQ(mgr.getCurEventId(), 12);
    EXPECT_EQ(mgr.getCurActivityId(), 12);
    EXPECT_GE(mgr.getCurConfigId(), 1);
    EXPECT_LE(mgr.getCurConfigId(), 5);
    EXPECT_EQ(mgr.getSpecialInfo().configId, mgr.getCurConfigId());
    EXPECT_EQ(mgr.getCurActivityLevel(), 1); // a new event starts at 1
    EXPECT_EQ(mgr.getAllLevelNums(), 80);
}

TEST_F(EventChoice, FailedDownloadsTakeTheFallbackSetsInTurn)
{
    std::vector<int> activities;
    const char* values[] = {"9-1-1-240101-240201", "10-1-1-240101-240201", "11-1-1-240101-240201"};
    for (const char* value : values) {
        mgr.parseActivityOnline(value);
        // Each failure uses the loop id as the activity and moves it on: 1, 2 and 3 are used and 4
        // is left. From 5 it wraps to 1, as the last step shows.
        mgr.replaceOfflineActivity(nullptr);
        activities.push_back(mgr.getCurActivityId());
    }
    EXPECT_EQ(activities, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mgr.get__activityLoopId(), 4);
    mgr.set__activityLoopId(5);
    mgr.parseActivityOnline("13-1-1-240101-240201");
    mgr.replaceOfflineActivity(nullptr);
    EXPECT_EQ(mgr.getCurActivityId(), 5);
    EXPECT_EQ(mgr.get__activityLoopId(), 1);
}

TEST_F(EventChoice, ABuiltInEventReplacesTheStoredOneWithoutADateCheck)
{
    store().setStringForKey("activity_curr_info", "9-9-9-1");
    store().setIntegerForKey("activity_level_id", 12);
    writeSave();
    // Kind 0 marks a built-in event, which needs no archive and is taken although its window ended
    // in 2020. The event it replaces is first written to the history with its level, as "9,9,12";
    // then the level goes back to 1 and the save is deleted.
    mgr.init("3-1-0-200101-200102");
    EXPECT_EQ(mgr.getSpecialInfo().state, ActivityConfigMgr::kReady);
    EXPECT_EQ(stored(), "3-3-3-1");
    EXPECT_EQ(store().getStringForKey("activity_history_data", ""), "9,9,12");
    EXPECT_EQ(mgr.getCurActivityLevel(), 1);
    EXPECT_FALSE(saveExists());
    EXPECT_FALSE(mgr.isStartActivity()); // the window still applies to playing
}

TEST_F(EventChoice, EventSevenOnANewDevicePicksUpItsOldProgress)
{
    store().setStringForKey("activity_history_data", "7,7,15");
    // With no current event in the store, the level comes from the history entry, 15, instead of
    // 1. The end day 991231 has to be read as 2099, or the event would not be open in 2024.
    mgr.init("7-1-0-000101-991231");
    EXPECT_EQ(mgr.getCurActivityLevel(), 15);
    EXPECT_TRUE(mgr.isStartActivity());
}

TEST_F(EventChoice, TheAnnouncementShowsOncePerLocalDay)
{
    mgr.init("1-1-0-000101-991231");
    EXPECT_TRUE(mgr.canShowTipDialog());
    mgr.toShowTipDialog();
    EXPECT_FALSE(mgr.canShowTipDialog());
    game.advance(24 * 3600 / 24.0); // an hour of frames does not change the day
    EXPECT_FALSE(mgr.canShowTipDialog());
    // One second past midnight is enough: the gate compares calendar days, not the hours since the
    // last showing.
    game.setDate({2024, 1, 16, 0, 0, 1});
    EXPECT_TRUE(mgr.canShowTipDialog());
}

TEST_F(EventChoice, OnTheFirstOfJanuaryANeverShownAnnouncementStaysShut)
{
    game.setDate({2024, 1, 1, 9, 0, 0});
    mgr.init("1-1-0-000101-991231");
    EXPECT_FALSE(mgr.canShowTipDialog()); // day 0 is the stored default
}

TEST_F(EventChoice, TimeLeftRunsToTheEndDay)
{
    mgr.init("1-1-0-000101-240117");
    game.setDate({2024, 1, 15, 22, 59, 59});
    // The end is 17 January at 00:00. From here 1 day, 1 hour and 1 second are left, and the odd
    // second does not raise the hours. Below, 1 hour, 30 minutes and 30 seconds are left, and
    // there the minutes round up to 31.
    EXPECT_EQ(mgr.getLastEventsTime(), "01d 01h");
    game.setDate({2024, 1, 16, 22, 29, 30});
    EXPECT_EQ(mgr.getLastEventsTime(), "01h 31m");
}

TEST_F(EventChoice, LevelQueriesFollowTheSpecialTables)
{
    store().setStringForKey("activity_curr_info", "9-9-12-1");
    mgr.init("9-1-1-240101-240201"); // config id 12 has no file: event_1.bin
    ASSERT_EQ(mgr.getAllLevelNums(), 80);
    // Levels count from 1, so level 80 of 80 is the last one and level 81 has no record. In the
    // badge table 0 stands for no badge.
    EXPECT_TRUE(mgr.isMaxLevel(80));
    EXPECT_FALSE(mgr.isMaxLevel(79));
    EXPECT_EQ(mgr.getBadgeId(26), 9003);
    EXPECT_EQ(mgr.getBadgeId(27), 0);
    EXPECT_EQ(mgr.getRewardInfo(80), 10);
    EXPECT_EQ(mgr.getRewardInfo(6), 5);
    EXPECT_EQ(mgr.getPictureId(39), 1);
    EXPECT_EQ(mgr.getFrontPictureCellNum(0, 24), 2);
    EXPECT_EQ(mgr.getFrontPictureCellNum(0, 0), 0);
    EXPECT_EQ(mgr.getFrontPictureCellNum(0, 80), 7);
    EXPECT_NE(mgr.getActivityFixedInfo(1), nullptr);
    EXPECT_EQ(mgr.getActivityConfigInfo(81), nullptr);
}

TEST_F(EventChoice, ARewardStillOwedIsCreditedOnceAtTheStartAndNeverTwice)
{
    GameData* data = GameData::getInstance();
    data->setRotateNum(2);
    store().setIntegerForKey("activity_reward_owed", 18); // left by a win the tab never showed
    mgr.init("1-1-0-000101-991231");
    // The 2 rotations plus the 5 that level 18 pays make 7. The key is erased with the credit, so
    // the second manager below finds nothing to pay.
    EXPECT_EQ(data->getRotateNum(), 7);
    EXPECT_FALSE(store().hasKey("activity_reward_owed"));
    ActivityConfigMgr nextStart;
    nextStart.init("1-1-0-000101-991231");
    EXPECT_EQ(data->getRotateNum(), 7) << "a store without the mark owes nothing";

    // The marks wins leave: none for a plain level; another level's credit leaves the mark;
    // a reward still owed is credited before the next one is marked.
    mgr.oweRewardOf(7);
    EXPECT_EQ(mgr.getOwedRewardLevel(), 0);
    mgr.oweRewardOf(6);
    EXPECT_EQ(mgr.getOwedRewardLevel(), 6);
    EXPECT_EQ(mgr.creditWonReward(18), 5);
    EXPECT_EQ(mgr.getOwedRewardLevel(), 6);
    mgr.oweRewardOf(80);
    // Crediting level 18 took the count from 7 to 12. Marking level 80 first pays the 5 still owed
    // for level 6, which gives 17; the payment below adds 10 and makes 27.
    EXPECT_EQ(data->getRotateNum(), 17);
    EXPECT_EQ(mgr.payOwedReward(), 10);
    EXPECT_EQ(mgr.payOwedReward(), 0);
    EXPECT_EQ(data->getRotateNum(), 27);
}

TEST_F(EventChoice, HistoryKeepsTheFurthestLevel)
{
    store().setStringForKey("activity_history_data", "9,9,30");
    store().setStringForKey("activity_curr_info", "9-9-9-1");
    mgr.readCurrentActivity();
    mgr.set__activityCurLevel(5);
    // Level 5 is behind the recorded 30 and leaves the entry alone; only 31, further on, replaces
    // it.
    mgr.updateHistoryData();
    EXPECT_EQ(store().getStringForKey("activity_history_data", ""), "9,9,30");
    mgr.set__activityCurLevel(31);
    mgr.updateHistoryData();
    EXPECT_EQ(store().getStringForKey("activity_history_data", ""), "9,9,31");
}

// A downloaded set of 70 levels after the packaged 80: the map is the new file's levels
// and fixed orders only, so the last level is 70; an empty file leaves no levels at all.
TEST_F(EventChoice, ALevelFileLoadedAfterALongerOneHoldsOnlyItsOwnLevels)
{
    fs::create_directories(game.writableDir() + "activity");
    {
        std::ofstream bin(game.writableDir() + "activity/event_90.bin", std::ios::binary);
        for (int level = 1; level <= 70; ++level) {
            std::string record(316, '\0');
            // The goal is stored low byte first: 0xe8 is 232, and 3 * 256 + 232 = 1000. Byte 0
            // carries the level's own number, from 1 to 70.
            record[0] = char(level), record[2] = 1, record[4] = char(0xe8), record[5] = 3; // goal 1000
            bin << record;
        }
    }
    std::ofstream(game.writableDir() + "activity/eventFixed_90.txt") << "2|3,4";
    // This file exists but has no bytes. That differs from a missing file, which makes the loader
    // take event_1.bin, so the result here has to be 0 levels and not 80.
    std::ofstream(game.writableDir() + "activity/event_91.bin").close();

    mgr.toloadLevelConfig(3);
    ASSERT_EQ(mgr.getAllLevelNums(), 80);
    ASSERT_NE(mgr.getActivityFixedInfo(1), nullptr);
    // The load has to clear both the levels and the fixed orders of the set before it. Otherwise
    // levels 71 to 80 and the packaged order of level 1 would still be found.
    mgr.toloadLevelConfig(90);
    EXPECT_EQ(mgr.getAllLevelNums(), 70);
    EXPECT_TRUE(mgr.isMaxLevel(70)); // the result dialog of level 70 ends the event
    EXPECT_EQ(mgr.getActivityConfigInfo(71), nullptr);
    ASSERT_NE(mgr.getActivityConfigInfo(70), nullptr);
    EXPECT_EQ(mgr.getActivityConfigInfo(70)->scoreGoal, 1000);
    EXPECT_EQ(mgr.getActivityFixedInfo(1), nullptr) << "a fixed order of the packaged set stayed";
    ASSERT_NE(mgr.getActivityFixedInfo(2), nullptr);
    EXPECT_EQ(mgr.getActivityFixedInfo(2)->types, (std::vector<int8_t>{3, 4}));
    mgr.toloadLevelConfig(91);
    EXPECT_EQ(mgr.getAllLevelNums(), 0);
    EXPECT_EQ(mgr.getActivityFixedInfo(2), nullptr);
}

} // namespace
} // namespace korvane::test
