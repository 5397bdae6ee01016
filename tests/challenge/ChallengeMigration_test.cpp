// Reading the oldest store's two texts.
#include <gtest/gtest.h>

#include "challenge/ChallengeMigration.h"

namespace {

using namespace challenge;

// Feeds handwritten state and level texts to the two parsers and checks which entries come out and
// how their fields are split. A bad entry is dropped whole while its neighbours are kept, so the
// results are found by position among the survivors.
TEST(ChallengeMigration, OldStatesKeepOnlyWellFormedEntries)
{
    const auto states = parseOldStates("2022,3,5&1|2022,3,6&0|2022,3,7|x,y,z&1|2022,3,8&one|2022,3,9&1&2|");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].key, "2022,3,5");
    EXPECT_EQ(states[0].state, 1);
    EXPECT_EQ(states[1].key, "2022,3,6");
    EXPECT_EQ(states[1].state, 0);
    EXPECT_TRUE(parseOldStates("").empty());
}

// Gives the board field of an old level: the first square as passed, then zeros up to the wanted
// number of squares.
std::string board(int squares, const std::string& first)
{
    std::string text = first;
    for (int i = 1; i < squares; ++i)
        text += ",0";
    return text;
}

TEST(ChallengeMigration, AnOldLevelBringsItsBoardTrayAndParkedPiece)
{
    const std::string level = "2022,5,1;3000;" + board(100, "73&9") + ";12&3,5,7&1&0;ignored;9";
    const auto levels = parseOldLevels(level);
    ASSERT_EQ(levels.size(), 1u);
    const ChallengeInfo& l = levels[0];
    EXPECT_EQ(l.key, "2022,5,1");
    EXPECT_EQ(l.score, 3000);
    ASSERT_EQ(l.covers.size(), 100u);
    // 73 splits into cover 3 (the ones) and colour 7 (the tens); the part after "&" shows up in
    // neither.
    EXPECT_EQ(l.covers[0], 3);
    EXPECT_EQ(l.fileNums[0], 7);
    EXPECT_EQ(l.nextTypes, (std::vector<int32_t>{12, 7})); // "5" had no colour
    EXPECT_EQ(l.nextFileNums, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(l.holderType, 9);
    // The text names no colour for the parked piece, so it gets colour 1.
    EXPECT_EQ(l.holderFileNum, 1);
}

TEST(ChallengeMigration, AMalformedOldLevelIsSkippedWhole)
{
    const std::string good = "2022,5,2;120;" + board(100, "11") + ";1&2,3&4,5&6;;-1";
    // In turn: missing fields, a score that is no number, and a square that is no number. The good
    // level comes last to show that reading goes on after them.
    const std::string text = std::string("2022,5,1;3000;1,2;3&4|") + // too few fields
                             "2022,5,1;lots;1;;;1|" + "2022,5,1;10;1,x;;;1|" + "2022,5,1;10;1;;;|" + good;
    const auto levels = parseOldLevels(text);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].key, "2022,5,2");
    EXPECT_EQ(levels[0].holderType, -1);
    EXPECT_EQ(levels[0].holderFileNum, -1) << "no parked piece, no colour";
    EXPECT_TRUE(levels[0].isComplete());
}

} // namespace
