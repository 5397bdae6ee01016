// The rules by which the player data store reads its remote-configuration texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/RemoteValues.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/SendEventMgr.h"

namespace {

TEST(RemoteValuesTest, AdLimitsFallBackToTheDefaultsUnlessBothAreWholeNumbers)
{
    struct Case {
        const char* text;
        int score;
        int seconds;
    };
    for (const Case& c :
         {Case{"2000,60", 2000, 60}, Case{"2000,60,9", 2000, 60}, Case{"2000", 1000, 180},
          Case{"", 1000, 180}, Case{"abc,60", 1000, 180}, Case{"2000,6x", 1000, 180}, Case{",", 1000, 180}}) {
        const AdLimits limits = parseAdLimits(c.text);
        EXPECT_EQ(limits.score, c.score) << c.text;
        EXPECT_EQ(limits.seconds, c.seconds) << c.text;
    }
}

TEST(RemoteValuesTest, GiftTablePicksTheEntryOfTheGamesPlayedCappedAtTheLargest)
{
    const std::vector<comboInfo> table = parseComboTable("1,1|5,2|10,3");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(comboCount(table, 3), 0);
    EXPECT_EQ(comboCount(table, 5), 2);
    EXPECT_EQ(comboCount(table, 40), 3);
    EXPECT_EQ(comboCount({}, 4), 0);

    // No number reads 0, further numbers replace a and b in turn, a lone number has b 0.
    const std::vector<comboInfo> odd = parseComboTable("x,2|7|1,2,3,4|");
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_EQ(odd[0].a, 0);
    EXPECT_EQ(odd[0].b, 2);
    EXPECT_EQ(odd[1].a, 7);
    EXPECT_EQ(odd[1].b, 0);
    EXPECT_EQ(odd[2].a, 3);
    EXPECT_EQ(odd[2].b, 4);
    EXPECT_EQ(odd[3].a, 0);
}

TEST(RemoteValuesTest, SplittingKeepsEmptyPieces)
{
    EXPECT_EQ(splitKeepingEmpty("", ','), std::vector<std::string>{""});
    EXPECT_EQ(splitKeepingEmpty("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(PlatformConfig::listItem("a,b,c", 1), "b");
    EXPECT_EQ(PlatformConfig::listItem("a,b,c", 3), "");
    EXPECT_EQ(SendEventMgr::challengeDay("2024,3,5"), "20240305");
    EXPECT_EQ(SendEventMgr::challengeDay("20240305"), "20240305");
}

} // namespace

// The cups' achievements are one fixed table: every challenge month has its own identifier
// of 18 characters whatever the remote configuration holds, and nothing else has one.
TEST(RemoteValuesTest, EveryChallengeMonthHasItsOwnFixedAchievement)
{
    std::set<std::string> ids;
    for (int year = 2022; year <= 2025; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const std::string id = PlatformConfig::achievementId(year * 100 + month);
            EXPECT_EQ(id.size(), 18u) << year * 100 + month;
            EXPECT_EQ(PlatformConfig::achievementMonth(id), year * 100 + month);
            ids.insert(id);
        }
    }
    EXPECT_EQ(ids.size(), 48u);
    for (const int outside : {202112, 202200, 202213, 202601, 0})
        EXPECT_EQ(PlatformConfig::achievementId(outside), "") << outside;
    for (const char* unknown : {"", "korvane.cup.202601", "korvane.cup.20240"})
        EXPECT_EQ(PlatformConfig::achievementMonth(unknown), 0) << unknown;
}
