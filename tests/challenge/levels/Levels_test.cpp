// Every daily level can be won: the bot plays each day in the real game, through the
// calendar and real touches, without power-ups, until it wins or has tried 20 seeds. The
// ordinary run plays a sample of two weeks (KORVANE_LEVELS=2024,7,14 plays one day);
// `./check levels` plays every day, in shards
// (KORVANE_LEVELS=all, KORVANE_LEVELS_SHARD=i/n), each writing its tally to
// KORVANE_LEVELS_REPORT, and prints the first-try win rate by weekday.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../ChallengeFixture.h"
#include "app/GameData.h"
#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeKeys.h"
#include "challenge/DailyChallengeMgr.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

constexpr int kSeeds = 20;
// After the last packaged year every day of the window can be played.
constexpr Date kAfterTheWindow{2026, 1, 10};
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

struct Day {
    int year, month, day;
    [[nodiscard]] std::string key() const { return challenge::dayKey(year, month, day); }
    // 0 Monday to 6 Sunday.
    [[nodiscard]] int weekday() const
    {
        return (challenge::weekdayOfFirst(year, month) + day - 1 + 6) % challenge::kDaysInWeek;
    }
};

std::vector<Day> daysToPlay()
{
    std::vector<Day> days;
    const char* which = std::getenv("KORVANE_LEVELS");
    int year = 0, month = 0, day = 0;
    if (which)
        CLG_Str_To_Int(which, year, month, day);
    if (day) {
        days.push_back({year, month, day}); // one day, to look at it
    } else if (which && std::string(which) == "all") {
        for (int y = challenge::kFirstYear; y <= challenge::kLastYear; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= challenge::daysInMonth(y, m); ++d)
                    days.push_back({y, m, d});
    } else {
        // Two whole weeks, Monday to Sunday, of two different years.
        for (int d = 6; d <= 12; ++d)
            days.push_back({2023, 3, d});
        for (int d = 10; d <= 16; ++d)
            days.push_back({2025, 11, d});
    }
    if (const char* shard = std::getenv("KORVANE_LEVELS_SHARD")) {
        int index = 0, count = 1;
        if (std::sscanf(shard, "%d/%d", &index, &count) == 2 && count > 0) {
            std::vector<Day> mine;
            for (size_t i = 0; i < days.size(); ++i)
                if (int(i % size_t(count)) == index)
                    mine.push_back(days[i]);
            days = mine;
        }
    }
    return days;
}

class Levels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        // A player of every year: the store of an app that was there from the start.
        k2d::UserDefault::getInstance().setIntegerForKey(kKeyClgSaveVersion, 2);
        enterHub(game);
        ASSERT_TRUE(openChallengeTab(game));
    }

    GameHarness game{{.date = kAfterTheWindow}};
};

TEST_F(Levels, EveryDayCanBeWon)
{
    struct Tally {
        int days = 0, firstTry = 0;
    };
    Tally weekdays[challenge::kDaysInWeek];
    std::vector<std::string> neverWon;
    for (const Day& day : daysToPlay()) {
        const int tries = winDay(game, day.key(), kSeeds);
        const bool won = tries > 0;
        Tally& tally = weekdays[day.weekday()];
        ++tally.days;
        tally.firstTry += tries == 1;
        if (!won)
            neverWon.push_back(day.key());
        EXPECT_TRUE(won) << day.key() << " was never won in " << kSeeds << " tries";
        if (!challengeTab(game)) {
            game.advance(kTabSeconds);
            ASSERT_NE(challengeTab(game), nullptr) << "lost the calendar after " << day.key();
        }
    }
    std::FILE* report = stdout;
    std::ofstream file;
    if (const char* path = std::getenv("KORVANE_LEVELS_REPORT"))
        file.open(path);
    for (int w = 0; w < challenge::kDaysInWeek; ++w) {
        const Tally& t = weekdays[w];
        std::fprintf(report, "%-9s %4d days, won at the first try %4d (%3d%%)\n", kWeekdays[w], t.days,
                     t.firstTry, t.days ? t.firstTry * 100 / t.days : 0);
        if (file)
            file << "weekday " << w << " " << t.days << " " << t.firstTry << "\n";
    }
    for (const std::string& key : neverWon)
        if (file)
            file << "never " << key << "\n";
}

} // namespace
} // namespace korvane::test
