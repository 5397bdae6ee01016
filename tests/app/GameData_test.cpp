// The player store in a running game: a set writes its key only for a new value while add
// and less always write; the best-score records and their new-record bits; and the
// Base64-kept values, whose stored text is the encoding of the decimal digits; and the
// modes' names.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

TEST_F(GameTest, EncodedValuesReadBackAndAMissingKeyGivesItsDefault)
{
    GameData* data = GameData::getInstance();
    k2d::UserDefault& store = k2d::UserDefault::getInstance();

    for (const int value : {0, 7, 1250, -42}) {
        data->saveDataByKeyValue("coded_number", value);
        EXPECT_EQ(data->loadIntDataByKey("coded_number", 99), value);
    }
    data->saveDataByKeyValue("coded_number", 1250);
    EXPECT_EQ(store.getStringForKey("coded_number"), "MTI1MA==") << "the digits' Base64";
    EXPECT_EQ(data->loadStringDataByKey("coded_number", "none"), "1250");

    EXPECT_EQ(data->loadIntDataByKey("never_written", 5), 5);
    EXPECT_EQ(data->loadStringDataByKey("never_written", "fallback"), "fallback");

    store.setStringForKey("coded_text", "a29ydmFuZQ==");
    EXPECT_EQ(data->loadStringDataByKey("coded_text", ""), "korvane");
    EXPECT_EQ(data->loadIntDataByKey("coded_text", 5), 0) << "no number in it";
}

TEST_F(GameTest, AModeNumberNamesItsModeAndMinusOneNamesTheRunningMode)
{
    GameData* data = GameData::getInstance();
    const int before = data->getGameMode();
    const struct {
        int running;
        int asked;
        const char* name;
    } cases[] = {
        {0, -1, "classic"}, {1, -1, "challenge"}, {2, -1, "activity"}, {7, -1, "unknow"},
        {2, 0, "classic"},  {2, 1, "challenge"},  {0, 2, "activity"},  {0, 7, "unknow"},
    };
    for (const auto& c : cases) {
        data->setGameMode(c.running);
        EXPECT_EQ(data->modeString(c.asked), c.name)
            << "mode " << c.asked << " while " << c.running << " runs";
    }
    data->setGameMode(before);
}

TEST_F(GameTest, ASetWritesOnlyANewValueAndAddAndLessAlwaysWrite)
{
    GameData* data = GameData::getInstance();
    k2d::UserDefault& store = k2d::UserDefault::getInstance();
    data->setRotateNum(0);
    data->setRotateNum(5);
    EXPECT_EQ(store.getIntegerForKey("rotate_num", -9), 5);
    // Whatever the file holds now shows whether the next call wrote.
    store.setIntegerForKey("rotate_num", 77);
    data->setRotateNum(5);
    EXPECT_EQ(store.getIntegerForKey("rotate_num", -9), 77) << "the same value is not written again";
    data->addRotateNum(0);
    EXPECT_EQ(store.getIntegerForKey("rotate_num", -9), 5) << "add writes even when nothing changes";
    data->setRotateNum(0);
    data->lessRotateNum();
    EXPECT_EQ(data->getRotateNum(), -1);
    EXPECT_EQ(store.getIntegerForKey("rotate_num", -9), -1);

    data->setShakeState(false);
    store.setBoolForKey("game_shake_state", true);
    data->setShakeState(false);
    EXPECT_TRUE(store.getBoolForKey("game_shake_state", false)) << "a flag likewise";
    data->setShakeState(true);
    data->setShakeState(false);
    EXPECT_FALSE(store.getBoolForKey("game_shake_state", true));
    data->setRotateNum(0);
}

TEST_F(GameTest, ABestScoreSetsEachRecordsNewBitOnceAndReportsOnlyANewBit)
{
    GameData* data = GameData::getInstance();
    k2d::UserDefault& store = k2d::UserDefault::getInstance();
    constexpr int kUntouched = -1;
    // Against records of 1000 all time, 800 this month, 600 this week and 400 today; an
    // earlier score of the day (0: none) has set its bits first.
    const struct {
        const char* what;
        int earlier;
        int score;
        bool reported;
        int flags;
        int stored; // kUntouched: the key was not written
    } cases[] = {
        {"above all four", 0, 5000, true, 15, 15},
        {"above the day's only", 0, 450, true, 8, 8},
        {"equal to the day's", 0, 400, false, 0, kUntouched},
        {"above the day's again, its bit set", 450, 500, false, 8, kUntouched},
        {"above the week's too, the day's bit set", 450, 700, true, 12, 12},
        {"above the week's and the day's again, both bits set", 700, 750, false, 12, kUntouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->resetNewRecord();
        data->setBestScoreNum(1000);
        data->setBestMonthScore(800);
        data->setBestWeekScore(600);
        data->setBestTodayScore(400);
        if (c.earlier > 0)
            data->updateBestScore(c.earlier);
        store.deleteValueForKey("new_record_flag");
        EXPECT_EQ(data->updateBestScore(c.score), c.reported);
        EXPECT_EQ(data->getNewRecordFlags(), c.flags);
        EXPECT_EQ(store.getIntegerForKey("new_record_flag", kUntouched), c.stored);
    }

    // A record is stamped with the time the game started, not the time it was made.
    game.setWallClock(k2d::Clock::now() + 86400);
    data->updateBestScore(9000);
    EXPECT_EQ(store.getIntegerForKey("BestTodayScoreTime", 0), data->getRecordTime("never_stamped"));
    EXPECT_NE(store.getIntegerForKey("BestTodayScoreTime", 0), static_cast<int>(k2d::Clock::now()));

    data->resetNewRecord();
    for (auto set : {&GameData::setBestScoreNum, &GameData::setBestMonthScore, &GameData::setBestWeekScore,
                     &GameData::setBestTodayScore})
        (data->*set)(0);
}

} // namespace
} // namespace korvane::test
