// The run state of the level in play against level files written by hand: resuming,
// winning by score or by targets once, losing and starting the lost level again, the target jewels handed to
// the tray, the fixed order, the slots, and a save whose values would reach outside the block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "LogCapture.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// These numbers go into byte 0 of the records in event_50.bin, and 8 also opens the line in
// eventFixed_50.txt; a change here has to be made there too.
constexpr int kScoreLevel = 5, kTargetLevel = 6, kJewelLevel = 7, kFixedLevel = 8;

// Category 1 keeps the kind as the target's id and category 2 adds 100 to it: {12, 2, 3} asks for
// three of target 112, not of 12.
struct Goal {
    uint8_t kind, category, count;
};

// Builds one 316-byte level record. Mode 1 is won by score and mode 2 by targets. There is room
// for three goals, as kinds, categories and counts take three bytes each from byte 6; a fourth
// goal would run into the next group. The squares start at byte 115, one byte a cell.
Bytes record(int level, int mode, int scoreGoal, const std::vector<Goal>& goals,
             const std::vector<std::pair<int, int>>& squares)
{
    Bytes r(316, 0);
    r[0] = uint8_t(level), r[2] = uint8_t(mode), r[4] = uint8_t(scoreGoal & 0xff),
    r[5] = uint8_t(scoreGoal >> 8);
    // The commas make this a single statement, so all three assignments belong to the loop, which
    // has no braces.
    for (size_t i = 0; i < goals.size(); ++i)
        r[6 + i] = goals[i].kind, r[9 + i] = goals[i].category, r[12 + i] = goals[i].count;
    for (const auto& [cell, kind] : squares)
        r[115 + size_t(cell)] = uint8_t(kind);
    return r;
}

// Both objects are the process-wide instances, so state passes from one test to the next unless
// SetUp() clears it. The manager supplies the level records and the current level; the run state
// plays on them and keeps its block in memory and in EventSave.data.
class RunState : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(game.writableDir() + "activity");
        std::ofstream levels(game.writableDir() + "activity/event_50.bin", std::ios::binary);
        for (const Bytes& r : {record(kScoreLevel, 1, 1000, {}, {{0, 3}}),
                               record(kTargetLevel, 2, 0, {{11, 1, 10}, {12, 2, 3}}, {{0, 11}}),
                               record(kJewelLevel, 2, 0, {{12, 1, 6}}, {{0, 12}, {1, 12}, {2, 12}, {3, 12}}),
                               record(kFixedLevel, 1, 500, {}, {})})
            levels.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
        // The stream lives until SetUp() ends, so it has to be closed here; otherwise the loader
        // below could read a file whose last bytes are still in the buffer.
        levels.close();
        std::ofstream(game.writableDir() + "activity/eventFixed_50.txt") << "8|3,50,7";
        k2d::UserDefault::getInstance().setStringForKey("activity_curr_info", "50-50-50-1");
        // Reading the stored event directly goes round init(), so neither a date window nor a
        // download plays a part in these tests.
        mgr->readCurrentActivity();
        mgr->set__activityCurLevel(kScoreLevel);
        mgr->toloadLevelConfig(50);
        run->loadCache(); // no save yet: the run state of an earlier test goes
    }

    bool saveExists() { return fs::exists(game.writableDir() + "EventSave.data"); }
    void writeSave(const EventStateBlock& block)
    {
        const auto bytes = block.toBytes();
        std::ofstream(game.writableDir() + "EventSave.data", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    GameHarness game;
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    ActivityGameData* run = ActivityGameData::getInstance();
};

TEST_F(RunState, StartingTheLevelInMemoryAgainResumesIt)
{
    run->gameInit(kScoreLevel);
    run->addTargetCache(0, 300);
    run->setBoardBlock(4, 4, 6, 1, 0);
    run->gameInit(kScoreLevel);
    EXPECT_EQ(run->getTargetCache(0), 300);
    EXPECT_EQ(run->getBoardBlock(4, 4, ActivityGameData::kSquareLayer), 6);
    EXPECT_EQ(run->getBoardBlock(0, 0, ActivityGameData::kSquareLayer), 3);
}

TEST_F(RunState, AScoreLevelIsWonOnceAndItsSaveGoes)
{
    run->gameInit(kScoreLevel);
    run->gameSave();
    ASSERT_TRUE(saveExists());
    run->addTargetCache(0, 600);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kPlaying);
    // The score reaches 1200 of 1000 and the level is won, which moves the manager on to level 6.
    // The third 600 still counts, giving 1800, but must not move the level again.
    run->addTargetCache(0, 600);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kWon);
    EXPECT_EQ(mgr->getCurActivityLevel(), kScoreLevel + 1);
    EXPECT_FALSE(saveExists());
    EXPECT_FALSE(run->hasCache());
    run->addTargetCache(0, 600);
    EXPECT_EQ(run->getTargetCache(0), 1800);
    EXPECT_EQ(mgr->getCurActivityLevel(), kScoreLevel + 1);
    run->gameSave(); // a won level is not saved
    EXPECT_FALSE(saveExists());
}

TEST_F(RunState, ATargetLevelIsWonWhenEveryTargetIsIn)
{
    run->gameInit(kTargetLevel);
    EXPECT_TRUE(run->isTarget(11));
    EXPECT_TRUE(run->isTarget(112));
    EXPECT_FALSE(run->isTarget(12));
    // Target 11 has its 10 pieces, yet the level goes on until target 112 has its 3 as well.
    run->addTargetCache(11, 10);
    EXPECT_TRUE(run->isFinishTarget(11));
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kPlaying);
    run->addTargetCache(0, 50); // no score in a target level
    EXPECT_EQ(run->getTargetCache(0), 0);
    run->addTargetCache(112, 3);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kWon);

    run->gameInit(kScoreLevel);
    run->addTargetCache(11, 1); // no targets in a score level
    EXPECT_EQ(run->getTargetCache(11), 0);
    EXPECT_FALSE(run->isTarget(11));
}

TEST_F(RunState, JewelsAreHandedOutUntilBoardAndTrayHoldTheNeed)
{
    run->gameInit(kJewelLevel); // 4 of the 6 on the board
    EXPECT_EQ(run->getTouchTarget(), 12);
    // Asking does not count as handing out; this call does. Board and tray go from 4 to 5 to 6,
    // and at 6, the need, the answer becomes 0.
    run->addTouchTarget(12);
    EXPECT_EQ(run->getTouchTarget(), 12);
    run->addTouchTarget(12);
    EXPECT_EQ(run->getTouchTarget(), 0);
}

TEST_F(RunState, AResumedAndReplayedLevelIsOfferedAllItNeeds)
{
    run->gameInit(kJewelLevel);
    EventStateBlock block = *run->getStateBlock();
    // Five collected and one on the board make the six needed, so nothing is handed out. The
    // replay clears the five and restores the record's four squares, which leaves two to hand out.
    block.collected[0] = 5; // five collected, one left on the board
    block.square.fill(0);
    block.square[9] = 12;
    writeSave(block);
    run->loadCache();
    run->gameInit(kJewelLevel);
    EXPECT_EQ(run->getTargetCache(12), 5);
    EXPECT_EQ(run->getTouchTarget(), 0);
    run->gameReplay();
    EXPECT_EQ(run->getTargetCache(12), 0);
    EXPECT_EQ(run->getBoardBlock(0, 3, ActivityGameData::kSquareLayer), 12);
    EXPECT_EQ(run->getTouchTarget(), 12); // the four of the record, and two to hand out
}

TEST_F(RunState, ALostLevelKeepsItsBlockUntilItIsReplayedOrAnotherLevelStarts)
{
    run->gameInit(kScoreLevel);
    run->addTargetCache(0, 300);
    run->gameSave();
    // Losing deletes the file but not the block, so the score can still be read after the loss.
    run->gameFail();
    EXPECT_FALSE(saveExists());
    EXPECT_EQ(run->getTargetCache(0), 300);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kLost);
    // Started again, the level goes on from the block in memory, lost or not.
    run->gameInit(kScoreLevel);
    EXPECT_EQ(run->getTargetCache(0), 300);
    EXPECT_EQ(run->getGameResult(), ActivityGameData::kPlaying);
    EXPECT_FALSE(saveExists());
    run->gameReplay();
    EXPECT_EQ(run->getTargetCache(0), 0) << "the replay starts it afresh";
    run->addTargetCache(0, 300);
    run->gameFail();
    run->gameInit(kTargetLevel);
    EXPECT_EQ(run->getTargetCache(0), 0) << "another level drops the block";
}

TEST_F(RunState, TheFixedOrderStopsAtAValueThatIsNoShape)
{
    run->gameInit(kFixedLevel);
    EXPECT_EQ(run->getTouchBlock(), 3);
    // The order is 3, 50, 7. The 50 is no shape and ends it for good: the next call gives -1 again
    // and the 7 is never reached.
    EXPECT_EQ(run->getTouchBlock(), -1);
    EXPECT_EQ(run->getTouchBlock(), -1);
    run->gameInit(kScoreLevel); // no fixed order
    EXPECT_EQ(run->getTouchBlock(), -1);
}

TEST_F(RunState, SlotsAndLayersStayInsideTheBlock)
{
    run->gameInit(kScoreLevel);
    run->setTouchCache(3, 9, 4, 0);
    EXPECT_EQ(run->getTouchCache(3), (_Vec3Int{9, 4, 0}));
    // Slots run from 0 to 3. An index outside them reads as an empty slot, type -1, and a cell or
    // layer outside the board reads as 0.
    EXPECT_EQ(run->getTouchCache(4), (_Vec3Int{-1, 0, 0}));
    EXPECT_EQ(run->getTouchCache(-1), (_Vec3Int{-1, 0, 0}));
    EXPECT_EQ(run->getBoardBlock(10, 0, 1), 0);
    EXPECT_EQ(run->getBoardBlock(0, 0, 3), 0);

    EventStateBlock block = *run->getStateBlock();
    block.under[99] = 1; // byte 339 of the file
    block.slotType = {-1, 5, -1, 41};
    block.slotColour = {0, 7, 0, 1};
    block.slotTarget = {0, 0, 0, 13};
    writeSave(block);
    run->loadCache();
    ASSERT_TRUE(run->hasCache());
    EXPECT_EQ(run->getBoardBlock(9, 9, 0), 1);
    EXPECT_EQ(run->getTouchCache(1), (_Vec3Int{5, 7, 0}));
    EXPECT_EQ(run->getTouchCache(3), (_Vec3Int{41, 1, 13}));

    // A file whose slots or index leave their ranges is no save at all.
    EventStateBlock wild = block;
    // Several values are out of range at once, so this shows that such a file is refused but not
    // which value alone would be enough.
    wild.fixedIndex = -5;
    wild.slotType = {99, 5, -7, 41};
    wild.slotColour = {1, 50, 2, -3};
    writeSave(wild);
    run->loadCache();
    EXPECT_FALSE(run->hasCache());
    writeSave(block);
    run->loadCache();
    run->gameInit(kFixedLevel); // another level: the saved block is dropped
    EXPECT_EQ(run->getTouchBlock(), 3);
}

TEST_F(RunState, ARefusedSaveIsLoggedOnceAndTheNextGoodSaveWrites)
{
    const std::string path = game.writableDir() + "EventSave.data";
    // The directory makes the write fail without touching permissions. The first failure is
    // logged, the second stays quiet, and only a save that works in between lets the next failure
    // be logged.
    fs::create_directories(path); // a directory in the save's place: every write fails
    const korvane::test::LogCapture log;
    run->gameInit(kScoreLevel);
    run->gameSave();
    run->addTargetCache(0, 300);
    run->gameSave();
    EXPECT_EQ(korvane::test::LogCapture::matching("event level could not be saved").size(), 1u);
    EXPECT_EQ(run->getTargetCache(0), 300) << "the level goes on in memory";

    fs::remove(path);
    run->gameSave();
    EXPECT_TRUE(fs::is_regular_file(path));
    // The good save left a regular file at this path, which has to go before a directory of the
    // same name can be made.
    fs::remove(path);
    fs::create_directories(path);
    run->gameSave();
    EXPECT_EQ(korvane::test::LogCapture::matching("event level could not be saved").size(), 2u)
        << "a new run of failures is logged again";
    fs::remove(path);
}

TEST_F(RunState, ASaveOfTheWrongSizeIsNoSave)
{
    // One byte short of the 392 that a save holds. With no block loaded the board still answers 0,
    // so reading a cell needs no check for a block first.
    std::ofstream(game.writableDir() + "EventSave.data") << std::string(391, '\1');
    run->loadCache();
    EXPECT_FALSE(run->hasCache());
    EXPECT_EQ(run->getStateBlock(), nullptr);
    EXPECT_EQ(run->getBoardBlock(0, 0, 1), 0);
}

} // namespace
} // namespace korvane::test
