// The analytics milestones as events.log of the real desktop Java side records them: the
// thousands a score gain crosses, the first and second classic games, the games of the
// first week with their attribution tokens, one play day a calendar day, and the daily
// challenge's states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformJvm.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "framework/platform/SendEventMgr.h"

namespace platformtest {
namespace {

using Lines = std::vector<std::string>;

// Noon of a Wednesday in June, so a day later is another calendar day in any time zone.
constexpr int64_t kNoon = 1718193600;
constexpr int64_t kDay = 86400;

// Both objects come from getInstance(), so what one test sets is still there for the next; the
// fixture puts back the mode, score, game count and clock that the tests share.
class SendEventMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Java side has to be up before the first event is sent, and the clock is pinned
        // before any test sends a dated event.
        PlatformJvm::env();
        k2d::Clock::setWallOverride(kNoon);
        events = SendEventMgr::getInstance();
        data = GameData::getInstance();
        data->setGameMode(GameData::kModeClassic);
        data->setCurScoreNum(0);
        data->setGamePlayedTimes(0);
        // Drops whatever is already logged, so that a test reads only its own events.
        takeEvents();
    }
    void TearDown() override
    {
        data->setGameMode(GameData::kModeClassic);
        data->setCurScoreNum(0);
        k2d::Clock::setWallOverride(std::nullopt);
    }

    // The events of one score gain from `from` to `to`.
    Lines gain(int from, int to)
    {
        // The stored score is the total before the gain and the argument the total after it.
        data->setCurScoreNum(from);
        events->send_Classic_Score(to);
        return takeEvents();
    }

    SendEventMgr* events = nullptr;
    GameData* data = nullptr;
};

TEST_F(SendEventMgrTest, AScoreGainSendsEveryMilestoneItCrossesInOrderAndEachFirstOnce)
{
    // False arms the 20000 milestone; the same gain made twice below then shows first_point_20000
    // only the first time.
    events->setFB_ScoreFirst20000(false);
    EXPECT_EQ(gain(900, 2300), (Lines{"point\tpoints=1000", "first_point_1000", "point\tpoints=2000"}));
    EXPECT_EQ(gain(2300, 2900), Lines{});
    EXPECT_EQ(gain(19800, 21200), (Lines{"point\tpoints=20000", "first_point_20000"}));
    EXPECT_EQ(gain(19800, 21200), (Lines{"point\tpoints=20000"}));
    // Not every thousand counts higher up: 19800 to 21200 also passes 21000, and this gain passes
    // 101000 to 109000, yet only the ten-thousands are expected.
    EXPECT_EQ(gain(99000, 111000), (Lines{"point\tpoints=100000", "point\tpoints=110000"}));

    data->setGamePlayedTimes(3);
    // Landing exactly on 1000 counts as crossing it.
    EXPECT_EQ(gain(900, 1000), (Lines{"point\tpoints=1000"}));
    data->setGameMode(GameData::kModeChallenge);
    EXPECT_EQ(gain(900, 5000), Lines{});
}

TEST_F(SendEventMgrTest, TheFirstAndSecondClassicGamesAreReportedOnceAtTheirFirstPoints)
{
    // Here true means still to be sent, the reverse of setFB_ScoreFirst20000.
    events->setFB_GameFirstPlay(true);
    events->setFB_GameSecondPlay(true);
    events->send_Classic_Plays();
    EXPECT_EQ(takeEvents(), (Lines{"classic_game_start\tgame_playtimes=0", "game_first_play"}));

    data->setCurScoreNum(40);
    events->send_Classic_Plays();
    EXPECT_EQ(takeEvents(), Lines{}) << "only the first gain of a game counts";

    data->setCurScoreNum(0);
    data->setGamePlayedTimes(1);
    events->send_Classic_Plays();
    EXPECT_EQ(takeEvents(), (Lines{"classic_game_start\tgame_playtimes=1", "game_second_play"}));
    data->setGamePlayedTimes(2);
    events->send_Classic_Plays();
    EXPECT_EQ(takeEvents(), (Lines{"classic_game_start\tgame_playtimes=2"}));
}

TEST_F(SendEventMgrTest, EveryTenthGameOfTheFirstWeekSendsItsTokenUpToAHundred)
{
    struct Case {
        int64_t firstOpenDaysAgo;
        int playedBefore;
        Lines sent;
        int playedAfter;
    };
    // The count stops at 101: a game after 100 still raises it, one after 101 does not. Day 7
    // still counts, while on day 8 neither the count nor the log changes.
    const Case cases[] = {
        {0, 8, {}, 9},
        {0, 9, {"play_time_7_10", "attribution\ttoken=play010"}, 10},
        {7, 99, {"play_time_7_100", "attribution\ttoken=play100"}, 100},
        {0, 100, {}, 101},
        {0, 101, {}, 101},
        {8, 19, {}, 19},
    };
    for (const Case& c : cases) {
        events->init();
        // The extra 60 seconds put the first open just past a whole number of days, so the row for
        // day 7 is 604860 seconds old.
        events->setFirstOpen(static_cast<int>(kNoon - c.firstOpenDaysAgo * kDay - 60));
        events->setPlayTimes(c.playedBefore);
        events->sendPlayTimes();
        EXPECT_EQ(takeEvents(), c.sent) << c.playedBefore << " games, day " << c.firstOpenDaysAgo;
        EXPECT_EQ(events->getPlayTimes(), c.playedAfter) << c.playedBefore;
    }
}

TEST_F(SendEventMgrTest, APlayDayCountsOnceACalendarDay)
{
    // A stored date of 0 matches no current day, so the first call raises 4 to 5 and the second,
    // on the same day, adds nothing.
    events->setTodayDate(0);
    events->setTodayPlays(4);
    events->sendGameDays();
    events->sendGameDays();
    EXPECT_EQ(takeEvents(), (Lines{"game_days\tgame_day=5"}));
    k2d::Clock::setWallOverride(kNoon + kDay);
    events->sendGameDays();
    EXPECT_EQ(takeEvents(), (Lines{"game_days\tgame_day=6"}));
}

TEST_F(SendEventMgrTest, ChallengeStatesCarryTheDayAndTheMinutesPlayed)
{
    data->setGameMode(GameData::kModeChallenge);
    // Month and day are padded to two digits, giving 20240305, while a key without commas such as
    // "today" is sent unchanged.
    data->setChallengeKey("2024,3,5");
    // In seconds: 130 / 60 gives the duration of 2 whole minutes.
    data->setCurGameUsedTime(130);
    events->send_Challenge_State(3);
    // States 4 and -1 send nothing; of those tried here, only 3 (start) and 2 (fail) do.
    events->send_Challenge_State(4);
    events->send_Challenge_State(-1);
    data->setChallengeKey("today");
    events->send_Challenge_State(2);
    EXPECT_EQ(takeEvents(), (Lines{"challenge_start\tin_challenge=20240305\tduration=2",
                                   "challenge_fail\tin_challenge=today\tduration=2"}));

    events->setFB_GameFirstPutCell(false);
    events->send_Challenge_placeCell();
    events->send_Challenge_placeCell();
    // The log is read after both calls, so this fixes the events and their order, not which call
    // sent which.
    EXPECT_EQ(takeEvents(),
              (Lines{"first_challenge_play", "challenge_play\tin_challenge=today\tduration=2"}));
    // Neither SetUp nor TearDown resets the used time, so the test does it itself.
    data->setCurGameUsedTime(0);
}

} // namespace
} // namespace platformtest
