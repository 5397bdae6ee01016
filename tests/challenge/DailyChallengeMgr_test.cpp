// The daily-challenge model on a real settings store and writable directory: the date
// window, the catalogue, the progress store with its migrations, and the level in
// progress across leaving, a kill and the end of a game. Each test makes its own
// manager, so the game's own one is not touched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GameHarness.h"
#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeKeys.h"
#include "challenge/DailyChallengeMgr.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace {

using challenge::dayKey;
using korvane::test::Date;
using korvane::test::GameHarness;
using Bytes = std::vector<uint8_t>;

// Follows one day's data through the stores the manager joins: year files give the starting board
// and target, a file per day holds a game in progress, and the progress file and settings keep
// what was reached. The date is read when a manager is constructed and the stores in init(), so
// tests set the clock, settings and files first. A played level goes through toLoad, changes to
// getLevelCache(), saveLevelCache and toSync, and ends in toFailed or toFinish. A second manager
// over the same stores plays the part of a restarted app.
struct Level {
    int year, month, day, target;
};

// The test framework builds a new fixture for each test, so the harness starts afresh too. The
// helpers are static because the directory and the settings store are reached through singletons,
// not through the harness.
class ChallengeModel : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a game that did not start.
    void SetUp() override { ASSERT_TRUE(game.started()); }

    static std::string writable() { return k2d::FileUtils::getInstance().getWritablePath(); }
    static k2d::UserDefault& store() { return k2d::UserDefault::getInstance(); }
    // A missing file gives no bytes, so the tests take an empty result to mean that the file is
    // not there.
    static Bytes read(const std::string& name)
    {
        Bytes bytes;
        if (k2d::FileUtils::getInstance().isFileExist(writable() + name))
            k2d::FileUtils::getInstance().readFile(writable() + name, bytes);
        return bytes;
    }
    static void write(const std::string& name, const Bytes& bytes)
    {
        k2d::FileUtils::getInstance().createDirectory(writable() + "db");
        // ASSERT_TRUE returns from the function it stands in, so it needs a void function, and it
        // ends this helper, not the calling test.
        ASSERT_TRUE(k2d::FileUtils::getInstance().writeDataToFile(bytes, writable() + name));
    }
    // A year's level file in the writable directory, which the package's yields to: each
    // level a colour-2 square with one layer of ice in its first square, written from the
    // layout (month key, day, squares, a spare byte, target).
    static void writeYear(int year, const std::vector<Level>& levels)
    {
        Bytes bytes;
        for (const Level& l : levels) {
            Bytes record(108, 0);
            const uint32_t key = uint32_t(l.year * 100 + l.month);
            std::memcpy(record.data(), &key, 4);
            record[4] = uint8_t(l.day);
            // 22 is cover 2 and colour 2, by the ones and tens digits. Tests look for cover 2 to
            // tell that a board came from this file.
            record[5] = 22;
            // The target is stored low byte first: 600 is 0x0258, written as 58 02.
            record[106] = uint8_t(l.target & 0xFF);
            record[107] = uint8_t(l.target >> 8);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        write("db/DailyChallenge" + std::to_string(year) + ".bin", bytes);
    }
    // Saving needs a tray, so tests call this before saveLevelCache. The empty middle slot and the
    // parked piece make sure that both survive the trip through the file.
    static void fillTray(ChallengeInfo& level, int score)
    {
        level.score = score;
        level.nextTypes = {12, -1, 5};
        level.nextFileNums = {3, -1, 7};
        level.holderType = 9;
        level.holderFileNum = 4;
    }

    GameHarness game; // 15 June 2024
};

TEST_F(ChallengeModel, TodayIsReadOnceAndKeptInsideTheWindow)
{
    game.setDate({2021, 6, 1});
    // Construction alone reads the date; init() is not called here. The clock moves on before the
    // second manager, and the first must keep its own day.
    DailyChallengeMgr early;
    game.setDate({2026, 3, 10});
    DailyChallengeMgr late;
    EXPECT_EQ(early.getCurDate(), (std::vector<int>{2022, 1, 1}));
    EXPECT_EQ(late.getCurDate(), (std::vector<int>{2025, 12, 31}));
    // The selected month starts at the clamped today, so the calendar opens inside the window even
    // when the clock is past it.
    EXPECT_EQ(late.getSelYear() * 100 + late.getSelMonth(), 202512);
    EXPECT_EQ(late.getEndedYear(), 2025);
}

TEST_F(ChallengeModel, AFreshInstallStartsAtTodaysYearWithAnEmptyStore)
{
    DailyChallengeMgr mgr;
    mgr.init();
    EXPECT_EQ(mgr.getClgSaveVersion(), 3);
    // With nothing stored, the start year is the clock's year, 2024 here.
    EXPECT_EQ(mgr.getStartYear(), 2024);
    // This is the last year the progress file covers, not the current one: the file already holds
    // the months up to the end of 2025.
    EXPECT_EQ(store().getIntegerForKey(kKeyClgSaveYear), 2025);
    const Bytes file = read(kFileChallengeSave);
    // Four years of 12 months at 132 bytes: 48 * 132 = 6336.
    ASSERT_EQ(file.size(), 6336u);
    for (int m = 0; m < 48; ++m) {
        const uint8_t* r = file.data() + m * 132;
        // Records run in calendar order from January 2022: record 25 is 2022 + 25 / 12 = 2024,
        // month 25 % 12 + 1 = 2.
        EXPECT_EQ(r[0] | r[1] << 8, 2022 + m / 12);
        EXPECT_EQ(r[2] | r[3] << 8, m % 12 + 1);
        // After year and month come the count and the day values; zero bytes are also 0.0 as
        // floats, so an unplayed month is blank.
        EXPECT_TRUE(std::all_of(r + 4, r + 132, [](uint8_t b) { return b == 0; })) << "month " << m;
    }
    // A player who starts in 2024 has no levels of earlier years.
    EXPECT_EQ(mgr.getChallengeInfo("2023,5,1"), nullptr);
    EXPECT_TRUE(mgr.getMonthChallengeInfos(2023, 5).empty());
    EXPECT_EQ(mgr.getMonthChallengeInfos(2024, 2).size(), 29u);
    EXPECT_EQ(mgr.getChallengeInfo("2024,2,9")->key, "2024,2,9");
    EXPECT_TRUE(mgr.showAchievementList(2021).empty());
    EXPECT_EQ(mgr.showAchievementList().size(), 12u); // 2024 alone
}

TEST_F(ChallengeModel, TheStoredVersionSettlesTheStartYear)
{
    struct Case {
        int version, start;
        Date clock;
        int want;
    };
    // A version 2 store starts at 2022 whatever the clock says. In a version 3 store a missing
    // start year becomes the clock's year, a start later than the clock is lowered to it (2024 to
    // 2023), and an earlier one stays.
    for (const Case& c : {Case{2, 0, {2024, 6, 15}, 2022}, Case{3, 2024, {2023, 6, 15}, 2023},
                          Case{3, 0, {2025, 1, 2}, 2025}, Case{3, 2023, {2025, 1, 2}, 2023}}) {
        store().setIntegerForKey(kKeyClgSaveVersion, c.version);
        store().setIntegerForKey(kKeyClgUserStart, c.start);
        game.setDate(c.clock);
        // The manager is made inside the loop, after settings and clock, because it would not
        // notice changes made later.
        DailyChallengeMgr mgr;
        mgr.init();
        EXPECT_EQ(mgr.getStartYear(), c.want) << "version " << c.version << ", start " << c.start;
        // Loading brings the version up to 3, which is why each round writes the version again.
        EXPECT_EQ(mgr.getClgSaveVersion(), 3);
    }
}

TEST_F(ChallengeModel, TheSelectedMonthPagesAcrossTheTurnOfTheYear)
{
    // Version 2 puts the start year at 2022. A fresh store would start in 2025 and have no levels
    // for the earlier months paged to below.
    store().setIntegerForKey(kKeyClgSaveVersion, 2);
    game.setDate({2025, 6, 15});
    DailyChallengeMgr mgr;
    mgr.init();
    mgr.setSelYear(2023);
    mgr.setSelMonth(1);
    // With false the neighbouring month is only read; with true the selection moves there as well.
    // January 2023 therefore stays selected until the second call.
    EXPECT_EQ(mgr.getPreviousMonthChallengeInfos(false).size(), 31u);
    EXPECT_EQ(mgr.getSelYear() * 100 + mgr.getSelMonth(), 202301);
    const auto december = mgr.getPreviousMonthChallengeInfos(true);
    EXPECT_EQ(mgr.getSelYear() * 100 + mgr.getSelMonth(), 202212);
    ASSERT_EQ(december.size(), 31u);
    EXPECT_EQ(december.front()->key, "2022,12,1");
    EXPECT_EQ(december.back()->key, "2022,12,31");
    mgr.setSelYear(2024);
    mgr.setSelMonth(12);
    const auto january = mgr.getNextMonthChallengeInfos(true);
    ASSERT_FALSE(january.empty());
    EXPECT_EQ(january.front()->key, "2025,1,1");
    EXPECT_EQ(mgr.getSelYear() * 100 + mgr.getSelMonth(), 202501);
    // The three lists are the month before the selected one, the selected one and the month after,
    // here December 2024 to February 2025.
    const auto three = mgr.getMonthChallengeInfosVec();
    ASSERT_FALSE(three[0].empty());
    ASSERT_FALSE(three[2].empty());
    EXPECT_EQ(three[0].front()->key, "2024,12,1");
    EXPECT_EQ(three[2].front()->key, "2025,2,1");
    // The current month is today's, not the selected one: June 2025 with 30 days. Passing true
    // moves the selection back to it.
    EXPECT_EQ(mgr.getCurrentMonthChallengeInfos(true).size(), 30u);
    EXPECT_EQ(mgr.getSelYear() * 100 + mgr.getSelMonth(), 202506);
    // A month has a valid neighbour as long as the step stays within January 2022 to December
    // 2025.
    EXPECT_TRUE(mgr.isValidLastMonth(2022, 2));
    EXPECT_FALSE(mgr.isValidLastMonth(2022, 1));
    EXPECT_TRUE(mgr.isValidNextMonth(2025, 11));
    EXPECT_FALSE(mgr.isValidNextMonth(2025, 12));
}

TEST_F(ChallengeModel, TheOldTextStoreMigrates)
{
    std::string board = "73&1";
    for (int i = 1; i < 100; ++i)
        board += ",11";
    // Every finished entry counts, also those of a day outside the month records, which
    // stay untouched.
    const std::string states = "2022,3,5&1|2022,3,6&0|2022,3,7&yes|2021,12,5&1|2026,1,2&1|2022,3,40&1";
    store().setStringForKey(kKeyOldChallengeStates, states);
    // Three old levels: a full one with a parked piece, one cut off after its score, and a full
    // one whose last field, -1, means nothing is parked.
    store().setStringForKey(kKeyOldChallengeInfos, "2022,5,1;3000;" + board +
                                                       ";12&3,5&7,1&2;x;9|2022,5,2;6000|" + "2022,5,3;1500;" +
                                                       board + ";4&2,7&3,1&1;x;-1");
    DailyChallengeMgr mgr;
    mgr.init();
    EXPECT_TRUE(mgr.isFinish("2022,3,5"));
    EXPECT_FALSE(mgr.isFinish("2022,3,6"));
    EXPECT_FALSE(mgr.isFinish("2022,3,7"));
    // Four entries end in "&1", among them the days in 2021 and 2026 and day 40. The total counts
    // them all, while March 2022 counts only the 5th.
    EXPECT_EQ(mgr.getClgFinishCount(), 4);
    EXPECT_EQ(mgr.getMonthCache(2022, 3)->finishCount, 1);
    EXPECT_EQ(mgr.getMonthCache(2021, 12), nullptr);
    EXPECT_EQ(mgr.getMonthCache(2026, 1), nullptr);
    // The stored 3000 points are measured against the day's target when migrating, before the
    // level is opened.
    EXPECT_FLOAT_EQ(mgr.getClgLevelPercent("2022,5,1"), 0.5f);
    EXPECT_EQ(mgr.getClgSaveVersion(), 3);
    EXPECT_EQ(mgr.getStartYear(), 2022);
    EXPECT_EQ(read(kFileChallengeSave).size(), 6336u);
    // File names pad month and day with zeros, 20220501, although the key is "2022,5,1". The entry
    // that was cut off gets no file.
    EXPECT_EQ(read("ChallengeLevel20220501.data").size(), 220u);
    EXPECT_TRUE(read("ChallengeLevel20220502.data").empty());
    // Migration reads the old text and leaves it in the settings.
    EXPECT_EQ(store().getStringForKey(kKeyOldChallengeStates), states);

    // Starting a migrated day resumes it from its file, with or without a parked piece.
    ASSERT_TRUE(mgr.toLoad("2022,5,1"));
    EXPECT_TRUE(mgr.hasCache());
    EXPECT_EQ(mgr.getLevelCache()->score, 3000);
    EXPECT_EQ(mgr.getLevelCache()->nextTypes, (std::vector<int32_t>{12, 5, 1}));
    EXPECT_EQ(mgr.getLevelCache()->holderType, 9);
    ASSERT_TRUE(mgr.toLoad("2022,5,3"));
    EXPECT_TRUE(mgr.hasCache());
    EXPECT_EQ(mgr.getLevelCache()->score, 1500);
    EXPECT_EQ(mgr.getLevelCache()->holderType, -1);
    EXPECT_EQ(mgr.getLevelCache()->holderFileNum, -1);
}

TEST_F(ChallengeModel, AProgressFileOfAnEarlierYearCoversFewerMonths)
{
    // Day 1 of every month finished; the first record claims a month outside the window.
    Bytes file(48 * 132, 0);
    for (int m = 0; m < 48; ++m) {
        uint8_t* r = file.data() + m * 132;
        const int year = m == 0 ? 2019 : 2022 + m / 12;
        r[0] = uint8_t(year), r[1] = uint8_t(year >> 8), r[2] = uint8_t(m % 12 + 1);
        // 1.0 as a float is 00 00 80 3F, so only the upper two bytes need writing. The count stays
        // 0, and the days must be recognised as finished from their progress alone.
        r[10] = 0x80, r[11] = 0x3F; // day 1: 1.0
    }
    write(kFileChallengeSave, file);
    // With 2023 as the last year covered, only the first 24 records are taken. The 2024 records
    // hold finished days too, yet must read as empty.
    store().setIntegerForKey(kKeyClgSaveYear, 2023);
    store().setIntegerForKey(kKeyClgSaveVersion, 3);
    store().setIntegerForKey(kKeyClgUserStart, 2022);
    DailyChallengeMgr mgr;
    mgr.init();
    EXPECT_FALSE(mgr.isFinish("2022,1,1"));
    EXPECT_TRUE(mgr.isFinish("2022,2,1"));
    EXPECT_TRUE(mgr.isFinish("2023,12,1"));
    EXPECT_FALSE(mgr.isFinish("2024,1,1"));
    // The pair is finished days and days in the month.
    EXPECT_EQ(mgr.getChallengeProgress(2023, 12), (std::vector<int>{1, 31}));
    // Saving writes all 48 months again and moves the covered year to 2025, so the next start
    // reads the whole file.
    mgr.saveChallengeCache();
    EXPECT_EQ(read(kFileChallengeSave).size(), 6336u);
    EXPECT_EQ(store().getIntegerForKey(kKeyClgSaveYear), 2025);
}

// Starts on either side of the window: the first in 2026, then one with the clock back in
// 2024 that finishes a day, then 2026 again. Every month's progress and cup outlives them.
TEST_F(ChallengeModel, EveryMonthOutlivesStartsOnEitherSideOfTheWindow)
{
    // A restart drops the settings singleton before the clock is set, so the next manager sees
    // only what really reached the disk.
    const auto restart = [this](Date clock) {
        k2d::UserDefault::destroyInstance(); // the store is read again from its file
        game.setDate(clock);
    };
    restart({2026, 12, 30});
    {
        DailyChallengeMgr first;
        first.init();
        for (int year = 2022; year <= 2025; ++year)
            for (int month = 1; month <= 12; ++month)
                first.updateChallengeCache(year, month, 2, 0.5f);
        // The form without a day sets the whole month, here all 28 days, which earns its cup.
        first.updateChallengeCache(2022, 2, 1.f);
        first.updateChallengeCache(2025, 11, 1.f);
        first.saveChallengeCache();
    }
    restart({2024, 3, 1});
    {
        DailyChallengeMgr early;
        early.init();
        // No explicit save follows: toFinish has to store the day itself. What it writes must also
        // keep the 2025 months, although the clock says 2024.
        early.toFinish("2024,3,1");
    }
    restart({2026, 6, 1});
    DailyChallengeMgr late;
    late.init();
    for (int year = 2022; year <= 2025; ++year)
        for (int month = 1; month <= 12; ++month)
            EXPECT_GT(late.getClgLevelPercent(dayKey(year, month, 2)), 0.f) << year << "-" << month;
    EXPECT_TRUE(late.isFinish("2024,3,1"));
    EXPECT_TRUE(late.isChallengeFinish(2022, 2));
    EXPECT_TRUE(late.isChallengeFinish(2025, 11));
    EXPECT_EQ(store().getIntegerForKey(kKeyClgSaveYear), 2025);
}

// A store lost with its last good copy reads as a first start. The progress file that is
// there is read, never written over with an empty one, and what the store knew is rebuilt
// from it.
TEST_F(ChallengeModel, AFirstStartKeepsAReadableProgressFile)
{
    {
        DailyChallengeMgr before;
        before.init();
        before.updateChallengeCache(2023, 5, 1.f);
        before.updateChallengeCache(2024, 6, 3, 0.5f);
        before.saveChallengeCache();
    }
    const Bytes file = read(kFileChallengeSave);
    // Only the settings are wiped; the progress file stays where it is.
    for (const char* key : {kKeyClgSaveYear, kKeyClgSaveVersion, kKeyClgFinishCount, kKeyClgUserStart})
        store().deleteValueForKey(key);
    DailyChallengeMgr after;
    after.init();
    // The file must come through byte for byte, which rules out even a rewrite with default
    // values.
    EXPECT_EQ(read(kFileChallengeSave), file);
    EXPECT_TRUE(after.isChallengeFinish(2023, 5));
    EXPECT_FLOAT_EQ(after.getClgLevelPercent("2024,6,3"), 0.5f);
    // The clock is in 2024, but May 2023 has progress, so the start year goes back to the earliest
    // year played.
    EXPECT_EQ(after.getStartYear(), 2023) << "the first year played is shown";
    // The 31 days of May 2023 are finished; the day at 0.5 adds nothing.
    EXPECT_EQ(after.getClgFinishCount(), 31);
    EXPECT_EQ(after.getClgSaveVersion(), 3);

    // Junk in the file's place is no progress: the start goes on as a first one.
    write(kFileChallengeSave, Bytes(6336, 0xFF));
    for (const char* key : {kKeyClgSaveYear, kKeyClgSaveVersion, kKeyClgFinishCount, kKeyClgUserStart})
        store().deleteValueForKey(key);
    DailyChallengeMgr fresh;
    fresh.init();
    EXPECT_FALSE(fresh.isChallengeFinish(2023, 5));
    EXPECT_EQ(fresh.getStartYear(), 2024);
}

TEST_F(ChallengeModel, AFinishedDayStaysFinished)
{
    // init() is left out: the month records can be updated in memory without reading the stores.
    DailyChallengeMgr mgr;
    mgr.updateChallengeCache(2024, 2, 3, 1.f);
    // A finished day does not go down again, so replaying it badly costs nothing.
    mgr.updateChallengeCache(2024, 2, 3, 0.4f);
    mgr.updateChallengeCache(2024, 2, 4, 1.2f);
    // NaN, a year before the window and day 32 are ignored. Only the 3rd and the 4th, at 1.2,
    // count, which gives the 2 of 29 below.
    mgr.updateChallengeCache(2024, 2, 5, NAN);
    mgr.updateChallengeCache(2021, 2, 5, 1.f);
    mgr.updateChallengeCache(2024, 2, 32, 1.f);
    EXPECT_FLOAT_EQ(mgr.getClgLevelPercent("2024,2,3"), 1.f);
    EXPECT_EQ(mgr.getClgLevelPercent("2024,2,5"), 0.f);
    EXPECT_EQ(mgr.getChallengeProgress(2024, 2), (std::vector<int>{2, 29}));
    EXPECT_FALSE(mgr.isChallengeFinish(2024, 2));
    mgr.updateChallengeCache(2023, 4, 1.f);
    EXPECT_EQ(mgr.getChallengeProgress(2023, 4), (std::vector<int>{30, 30}));
    EXPECT_TRUE(mgr.isChallengeFinish(2023, 4));
    EXPECT_TRUE(mgr.showAchievementList(2023).at(202304));
    // Unlike the form for one day, the form for a whole month does lower finished days, and the
    // cup goes with them.
    mgr.updateChallengeCache(2023, 4, 0.3f);
    EXPECT_FALSE(mgr.isChallengeFinish(2023, 4));
}

TEST_F(ChallengeModel, ALevelInProgressIsSavedLeftResumedAndEnded)
{
    writeYear(2024, {{2024, 3, 9, 600}, {2024, 3, 10, 800}});
    DailyChallengeMgr mgr;
    mgr.init();
    const std::string key = "2024,3,9";
    ASSERT_TRUE(mgr.toLoad(key));
    // The pointer leads into the manager's own level, so changes through it are what
    // saveLevelCache writes. It is compared again after the restart below.
    ChallengeInfo* level = mgr.getLevelCache();
    EXPECT_FALSE(mgr.hasCache());
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(level->covers[0], 2);
    // Colour and cover both come from the square value 22 of the year file; the score starts at 0.
    EXPECT_EQ(level->fileNums[0], 2);
    mgr.saveLevelCache(); // a fresh copy has no tray yet: nothing is written
    EXPECT_TRUE(read("ChallengeLevel20240309.data").empty());

    // The task key names the day being played. It stays in the settings while the game runs, so a
    // start after a kill knows which level to measure.
    mgr.setClgLevelTaskKey(key);
    fillTray(*level, 150);
    mgr.saveLevelCache();
    EXPECT_EQ(read("ChallengeLevel20240309.data").size(), 220u);
    mgr.toSync(key);
    // toSync turns the score into progress, 150 / 600 = 0.25, and clears the task key, because the
    // level was left in an orderly way.
    EXPECT_FLOAT_EQ(mgr.getClgLevelPercent(key), 0.25f);
    EXPECT_EQ(store().getStringForKey(kKeyClgTaskKey), "");
    EXPECT_TRUE(mgr.hasCache());
    EXPECT_TRUE(mgr.toLoad(key)); // still in memory

    {
        // This manager shares nothing in memory with the first one; what it knows comes from the
        // settings and files.
        DailyChallengeMgr restarted; // the app was killed and starts again
        restarted.init();
        EXPECT_FLOAT_EQ(restarted.getClgLevelPercent(key), 0.25f);
        ASSERT_TRUE(restarted.toLoad(key));
        EXPECT_TRUE(restarted.hasCache());
        const ChallengeInfo* again = restarted.getLevelCache();
        EXPECT_EQ(again->score, 150);
        EXPECT_EQ(again->nextTypes, (std::vector<int32_t>{12, -1, 5}));
        EXPECT_EQ(again->nextFileNums, (std::vector<int32_t>{3, -1, 7}));
        EXPECT_EQ(again->holderType, 9);
        EXPECT_EQ(again->holderFileNum, 4);
        EXPECT_EQ(again->covers, level->covers);
    }

    // Failing clears the progress and deletes the day's file, so the next toLoad takes the level
    // from the catalogue with score 0.
    mgr.toFailed(key);
    EXPECT_EQ(mgr.getClgLevelPercent(key), 0.f);
    EXPECT_TRUE(read("ChallengeLevel20240309.data").empty());
    ASSERT_TRUE(mgr.toLoad(key));
    EXPECT_EQ(mgr.getLevelCache()->score, 0);
    EXPECT_FALSE(mgr.hasCache());

    const int finished = mgr.getClgFinishCount();
    mgr.toFinish(key);
    mgr.toFinish(key); // a day won again still counts
    EXPECT_TRUE(mgr.isFinish(key));
    // The total counts wins, not days: two wins of one day add 2.
    EXPECT_EQ(mgr.getClgFinishCount(), finished + 2);
    // Losing a replay does not take the finished day away.
    mgr.toFailed(key);
    EXPECT_TRUE(mgr.isFinish(key));
}

TEST_F(ChallengeModel, LeavingWithNoScoreResumesNothing)
{
    writeYear(2024, {{2024, 3, 9, 600}});
    DailyChallengeMgr mgr;
    mgr.init();
    ASSERT_TRUE(mgr.toLoad("2024,3,9"));
    // The level was loaded but has neither score nor tray, so leaving it must not give the player
    // something to resume.
    mgr.toSync("2024,3,9");
    EXPECT_FALSE(mgr.hasCache());
    EXPECT_EQ(mgr.getClgLevelPercent("2024,3,9"), 0.f);
    // The written year file holds only 9 March, and a day without a level cannot be loaded.
    EXPECT_FALSE(mgr.toLoad("2024,3,11")); // no level that day
}

TEST_F(ChallengeModel, AGameKilledMidLevelIsMeasuredAgainAtStart)
{
    writeYear(2024, {{2024, 3, 9, 600}});
    {
        DailyChallengeMgr before;
        before.init();
        ASSERT_TRUE(before.toLoad("2024,3,9"));
        before.setClgLevelTaskKey("2024,3,9");
        fillTray(*before.getLevelCache(), 300);
        // The block ends without toSync, as a kill would: the level file and the task key are
        // there, but the progress was never updated.
        before.saveLevelCache();
    }
    DailyChallengeMgr after;
    after.init();
    // init() follows the task key to the level file and catches up: 300 / 600 = 0.5.
    EXPECT_FLOAT_EQ(after.getClgLevelPercent("2024,3,9"), 0.5f);
    // The key is kept and the level is ready to resume, unlike after toSync, which clears the key.
    EXPECT_EQ(after.getClgLevelTaskKey(), "2024,3,9");
    EXPECT_TRUE(after.hasCache());
}

TEST_F(ChallengeModel, AShortLevelFileCountsAsMissing)
{
    writeYear(2024, {{2024, 3, 9, 600}});
    // One byte less than the 220 a level file needs.
    write("ChallengeLevel20240309.data", Bytes(219, 1));
    DailyChallengeMgr mgr;
    mgr.init();
    ASSERT_TRUE(mgr.toLoad("2024,3,9"));
    EXPECT_FALSE(mgr.hasCache());
    EXPECT_EQ(mgr.getLevelCache()->score, 0);
    // Cover 2 shows that the board came from the year file; the bytes of the short file are all 1.
    EXPECT_EQ(mgr.getLevelCache()->covers[0], 2);
}

TEST_F(ChallengeModel, ATargetOfZeroIsNeverDividedBy)
{
    writeYear(2024, {{2024, 3, 9, 0}});
    // Setting the task key beforehand makes init() meet the zero target as well, not just toSync.
    store().setStringForKey(kKeyClgTaskKey, "2024,3,9");
    DailyChallengeMgr mgr;
    mgr.init();
    ASSERT_TRUE(mgr.toLoad("2024,3,9"));
    mgr.getLevelCache()->score = 100;
    // 100 / 0 as floats would be infinity, which is above 1 and would pass for a finished day.
    // Progress has to stay 0.
    mgr.toSync("2024,3,9");
    EXPECT_EQ(mgr.getClgLevelPercent("2024,3,9"), 0.f);
    EXPECT_FALSE(mgr.isFinish("2024,3,9"));
}

TEST_F(ChallengeModel, ClearingTheLevelClearsItsOwnDay)
{
    writeYear(2024, {{2024, 3, 9, 600}, {2024, 3, 10, 600}});
    DailyChallengeMgr mgr;
    mgr.init();
    ASSERT_TRUE(mgr.toLoad("2024,3,9"));
    fillTray(*mgr.getLevelCache(), 40);
    mgr.saveLevelCache();
    // The key passed is the 10th, but the level held is the 9th. The file removed is the one
    // belonging to the level held.
    mgr.clearLevelCache("2024,3,10");
    EXPECT_TRUE(read("ChallengeLevel20240309.data").empty());
    EXPECT_EQ(mgr.getLevelCache()->key, "");
}

// An emptied level in progress has the key "", which names no day: nothing starts with it.
TEST_F(ChallengeModel, AnEmptyKeyStartsNoLevel)
{
    writeYear(2024, {{2024, 3, 9, 600}});
    DailyChallengeMgr mgr;
    mgr.init();
    ASSERT_EQ(mgr.getLevelCache()->key, "");
    // The level held has the key "" too, so merely comparing the keys would take it for the wanted
    // level, still in memory, and start a game without a board.
    EXPECT_FALSE(mgr.toLoad(""));
    ASSERT_TRUE(mgr.toLoad("2024,3,9"));
    // Failing empties the level again, so the same refusal is checked after a real game and not
    // just at the start.
    mgr.toFailed("2024,3,9");
    EXPECT_FALSE(mgr.toLoad(""));
    EXPECT_TRUE(mgr.getLevelCache()->covers.empty());
}

} // namespace
