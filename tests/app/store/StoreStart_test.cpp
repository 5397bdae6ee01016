// The player store as it comes up at a start, each start a process of its own (the store
// is made once a process): the records of a week, month or day that has passed start again
// and the others stay, the year never counting; and a player who has not finished the
// tutorial is counted as starting it.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameHarness.h"
#include "PlatformJvm.h"
#include "SettingsFile.h"
#include "TempFolder.h"
#include "app/GameData.h"

namespace fs = std::filesystem;
using korvane::test::Date;
using korvane::test::GameHarness;
using korvane::test::HarnessOptions;

namespace {

constexpr int kRecord = 500;

int64_t localNoon(const Date& date)
{
    std::tm t{};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A folder holding the settings store's file with these values, for the harness to restore.
struct Install {
    explicit Install(const std::map<std::string, std::string>& settings)
    {
        korvane::test::writeSettingsFile(dir, settings);
    }

    const korvane::test::TempFolder folder;
    const fs::path dir = folder.root();
};

// The game started on `date` from an install with these settings; `check` runs once the
// store is up, in the child process.
bool startOn(const Date& date, const std::map<std::string, std::string>& settings,
             const std::function<void()>& check)
{
    const Install install(settings);
    return platformtest::inAChildProcess([&] {
        platformtest::PlatformJvm::env();
        HarnessOptions options;
        options.date = date;
        options.restoreFrom = install.dir.string();
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        check();
    });
}

struct PeriodCase {
    const char* what;
    const char* record; // the store key of the record; its stamp is this followed by "Time"
    int (GameData::*get)() const;
    Date stamped;
    Date started;
    bool reset;
};

TEST(StoreStart, ARecordStartsAgainOnlyWhenItsWeekMonthOrDayHasPassed)
{
    const PeriodCase cases[] = {
        {"stamped on a Sunday, started the next Monday",
         "BestWeekScore",
         &GameData::getBestWeekScore,
         {2024, 6, 16},
         {2024, 6, 17},
         true},
        {"stamped on a Monday, started the Sunday after",
         "BestWeekScore",
         &GameData::getBestWeekScore,
         {2024, 6, 10},
         {2024, 6, 16},
         false},
        {"stamped in March, started in March a year later",
         "BestMonthScore",
         &GameData::getBestMonthScore,
         {2023, 3, 15},
         {2024, 3, 20},
         false},
        {"stamped in May, started in June",
         "BestMonthScore",
         &GameData::getBestMonthScore,
         {2024, 5, 31},
         {2024, 6, 1},
         true},
        {"stamped yesterday",
         "BestTodayScore",
         &GameData::getBestTodayScore,
         {2024, 6, 14},
         {2024, 6, 15},
         true},
        {"stamped this morning",
         "BestTodayScore",
         &GameData::getBestTodayScore,
         {2024, 6, 15},
         {2024, 6, 15},
         false},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> settings = {
            {"toturialGuided", "true"},
            {c.record, std::to_string(kRecord)},
            {std::string(c.record) + "Time", std::to_string(localNoon(c.stamped))},
        };
        const bool passed = startOn(c.started, settings, [&c] {
            GameData* data = GameData::getInstance();
            EXPECT_EQ((data->*c.get)(), c.reset ? 0 : kRecord);
            EXPECT_EQ(data->getBestScoreNum(), 0) << "the all-time best has no period";
        });
        EXPECT_TRUE(passed);
    }
}

TEST(StoreStart, APlayerWhoHasNotFinishedTheTutorialIsCountedAsStartingIt)
{
    const struct {
        const char* guided;
        bool firstOpen;
    } cases[] = {{"false", true}, {"true", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guided);
        const bool passed = startOn({}, {{"toturialGuided", c.guided}}, [&c] {
            EXPECT_EQ(GameData::getInstance()->getIsFirstOpen(), c.firstOpen);
            int sent = 0;
            for (const std::string& line : platformtest::takeEvents())
                sent += line == "first_guide_start";
            EXPECT_EQ(sent, c.firstOpen ? 1 : 0);
        });
        EXPECT_TRUE(passed);
    }
}

} // namespace
