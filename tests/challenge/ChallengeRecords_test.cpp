// The three daily-challenge files against fixtures written byte by byte from their layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "challenge/ChallengeRecords.h"

namespace {

using namespace challenge;
using Bytes = std::vector<uint8_t>;

// `size` zero bytes with the given runs written at their offsets.
Bytes fixture(size_t size, std::initializer_list<std::pair<size_t, Bytes>> runs)
{
    // Bytes outside the runs stay zero, so a test names only the fields it cares about. A run must
    // end within the size, since the copy does not check it, and a later run overwrites an earlier
    // one where they overlap.
    Bytes bytes(size, 0);
    for (const auto& [at, run] : runs)
        std::copy(run.begin(), run.end(), bytes.begin() + std::ptrdiff_t(at));
    return bytes;
}

// 9 February 2024, target 600; squares 73 (ice 2, colour 7), 5 (cover but no colour),
// -13 and 11.
const Bytes kLevelRecord = fixture(108, {{0, {0xA2, 0x16, 0x03, 0x00}},
                                         {4, {0x09}},
                                         {5, {73, 5, 0xF3}},
                                         {5 + 99, {11}},
                                         {105, {0xEE}},
                                         {106, {0x58, 0x02}}});

TEST(ChallengeRecords, ALevelRecordSplitsEachSquareIntoCoverAndColour)
{
    const auto records = decodeLevels(kLevelRecord);
    ASSERT_EQ(records.size(), 1u);
    const CatalogueRecord& r = records[0];
    // The key is stored low byte first: A2 16 03 00 is 0x000316A2, which is 202402.
    EXPECT_EQ(r.monthKey, 202402);
    EXPECT_EQ(r.day, 9);
    EXPECT_EQ(r.info.key, "2024,2,9");
    // The target sits in the last two bytes, 0x0258 = 600. The 0xEE before it is a filler that
    // must leak into neither the target nor square 99.
    EXPECT_EQ(r.info.score, 600);
    ASSERT_EQ(r.info.covers.size(), 100u);
    // The ones digit is the cover and the tens digit the colour: 73 % 10 = 3 and 73 / 10 = 7.
    EXPECT_EQ(r.info.covers[0], 3);
    EXPECT_EQ(r.info.fileNums[0], 7);
    EXPECT_EQ(r.info.covers[1], 5);
    EXPECT_EQ(r.info.fileNums[1], 0);
    // 0xF3 read as a signed byte is -13. C++ division truncates toward zero, so it gives cover -3
    // and colour -1; read unsigned it would be 243.
    EXPECT_EQ(r.info.covers[2], -3); // signed, truncating
    EXPECT_EQ(r.info.fileNums[2], -1);
    EXPECT_EQ(r.info.covers[99], 1);
    EXPECT_EQ(r.info.fileNums[99], 1);
    // A catalogue record has no room for pieces, so the tray comes out empty and the parked piece
    // as -1.
    EXPECT_TRUE(r.info.nextTypes.empty());
    EXPECT_EQ(r.info.holderType, -1);
    EXPECT_EQ(r.info.holderFileNum, -1);
}

TEST(ChallengeRecords, OnlyWholeLevelRecordsAreRead)
{
    Bytes two = kLevelRecord;
    two.insert(two.end(), kLevelRecord.begin(), kLevelRecord.end());
    // 266 bytes hold two records of 108 and a tail of 50. The tail is filled with 0x55 so that
    // reading it as a third record would not go unnoticed as zeros might.
    two.resize(216 + 50, 0x55);
    EXPECT_EQ(decodeLevels(two).size(), 2u);
    EXPECT_TRUE(decodeLevels(Bytes(100, 0x11)).empty());
    EXPECT_TRUE(decodeLevels({}).empty());
}

// February 2024 with a stored count of 9 that its progress does not bear out: day 1 at
// 1.0, day 2 at 0.25, day 4 at 1.5.
const Bytes kProgressRecord = fixture(132, {{0, {0xE8, 0x07, 0x02, 0x00, 0x09, 0x00}},
                                            {8, {0x00, 0x00, 0x80, 0x3F}},
                                            {12, {0x00, 0x00, 0x80, 0x3E}},
                                            {20, {0x00, 0x00, 0xC0, 0x3F}}});

TEST(ChallengeRecords, AProgressRecordIsCountedAgain)
{
    // The second argument is the largest number of records to read; a shorter file simply gives
    // fewer.
    const auto months = decodeProgress(kProgressRecord, 48);
    ASSERT_EQ(months.size(), 1u);
    const ChallengeCache& m = months[0];
    EXPECT_EQ(m.year, 2024);
    EXPECT_EQ(m.month, 2);
    // Days at 1.0 or more count as finished: days 1 and 4 do, day 2 at 0.25 does not. The stored 9
    // is ignored.
    EXPECT_EQ(m.finishCount, 2);
    EXPECT_FLOAT_EQ(m.progress[0], 1.f);
    EXPECT_FLOAT_EQ(m.progress[1], 0.25f);
    EXPECT_EQ(m.progress[2], 0.f);
    // Progress above 1 is kept as it was stored, not cut to 1; the write below depends on that to
    // give the same bytes.
    EXPECT_FLOAT_EQ(m.progress[3], 1.5f);

    // Written back it is the fixture, with the count mended.
    Bytes mended = kProgressRecord;
    // Byte 4 is the low byte of the count. Year and month take bytes 0 to 3, and the 31 day values
    // start at byte 8: 8 + 31 * 4 = 132.
    mended[4] = 0x02;
    EXPECT_EQ(encodeProgress(months), mended);
}

// A month whose fields leave their ranges is missing; the months beside it are read.
TEST(ChallengeRecords, AProgressRecordOutOfRangeCountsAsMissing)
{
    // The offset counts from the start of one record, and the bytes are low byte first: E5 07 is
    // 0x07E5, the year 2021. Offset 16 is day 3, since 8 + 2 * 4 = 16.
    const struct {
        const char* name;
        size_t at;
        Bytes bytes;
    } cases[] = {
        {"a year before the window", 0, {0xE5, 0x07}},
        {"month 13", 2, {0x0D, 0x00}},
        {"month 0", 2, {0x00, 0x00}},
        {"a count of 32 days", 4, {0x20, 0x00}},
        {"a negative count", 4, {0xFF, 0xFF}},
        {"a progress that is not a number", 16, {0x00, 0x00, 0xC0, 0x7F}},
        {"an endless progress", 16, {0x00, 0x00, 0x80, 0x7F}},
        {"a negative progress", 16, {0x00, 0x00, 0x80, 0xBF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes three;
        // The three records name the same month. Decoding does not merge duplicates, so the number
        // of results tells how many records were accepted.
        for (int i = 0; i < 3; ++i)
            three.insert(three.end(), kProgressRecord.begin(), kProgressRecord.end());
        // Adding 132 damages the middle record, so a good one stands on either side of it.
        std::copy(c.bytes.begin(), c.bytes.end(), three.begin() + std::ptrdiff_t(132 + c.at));
        const auto months = decodeProgress(three, 48);
        EXPECT_EQ(months.size(), 2u);
        // With a limit of 2 the good first and the bad second record use it up, so the third is
        // not reached. If the bad one were not counted, the result would be 2, and a later record
        // would be taken for a place that is not its own.
        EXPECT_EQ(decodeProgress(three, 2).size(), 1u); // the bad one still counts as read
    }
}

TEST(ChallengeRecords, ProgressReadsAtMostItsCountOfWholeRecords)
{
    Bytes three;
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), kProgressRecord.begin(), kProgressRecord.end());
    // The limit holds even though a third whole record is there.
    EXPECT_EQ(decodeProgress(three, 2).size(), 2u);
    // 314 bytes leave two whole records and 50 bytes of a third, now well below the limit of 48,
    // so here the length ends the reading.
    three.resize(2 * 132 + 50);
    EXPECT_EQ(decodeProgress(three, 48).size(), 2u);
}

// 150 points; square 0 colour 3 with one layer of ice (cover 2), square 99 colour 7; tray
// 12/3, empty, 5/7; parked 12/3.
const Bytes kLevelFile = fixture(220, {{0, {0x96, 0x00, 0x00, 0x00}},
                                       {4, {3}},
                                       {4 + 99, {7}},
                                       {104, {2}},
                                       {104 + 99, {1}},
                                       {204, {0x0C, 0x00, 0xFF, 0xFF, 0x05, 0x00}},
                                       {210, {0x0C, 0x00}},
                                       {212, {0x03, 0x00, 0xFF, 0xFF, 0x07, 0x00}},
                                       {218, {0x03, 0x00}}});

TEST(ChallengeRecords, ALevelInProgressMatchesItsLayoutBothWays)
{
    ChallengeInfo level;
    // The key has no place in the 220 bytes: 4 for the score, 100 colours, 100 covers, then 8 for
    // shape types and 8 for colours. A reader has to know the day from elsewhere.
    level.key = "2024,3,9";
    level.score = 150;
    level.fileNums.assign(100, 0);
    level.covers.assign(100, 0);
    level.fileNums[0] = 3, level.covers[0] = 2;
    level.fileNums[99] = 7, level.covers[99] = 1;
    // The three tray types are followed by the parked type, then the three tray colours by the
    // parked colour, two signed bytes each. An empty slot is -1 in both lists, stored as FF FF.
    level.nextTypes = {12, -1, 5};
    level.nextFileNums = {3, -1, 7};
    level.holderType = 12;
    level.holderFileNum = 3;
    EXPECT_EQ(encodeLevelFile(level), kLevelFile);

    ChallengeInfo read;
    // Decoding starts from the fixture and not from the encoder's output, so the same mistake in
    // both directions cannot cancel out.
    ASSERT_TRUE(decodeLevelFile(kLevelFile, read));
    EXPECT_EQ(read.score, 150);
    EXPECT_EQ(read.fileNums, level.fileNums);
    EXPECT_EQ(read.covers, level.covers);
    EXPECT_EQ(read.nextTypes, level.nextTypes);
    EXPECT_EQ(read.nextFileNums, level.nextFileNums);
    EXPECT_EQ(read.holderType, 12);
    EXPECT_EQ(read.holderFileNum, 3);
}

TEST(ChallengeRecords, AnEmptyParkingSlotIsStoredAsMinusOne)
{
    // The parked piece is left as a new ChallengeInfo has it, so the test also covers the default.
    ChallengeInfo level;
    level.fileNums.assign(100, 0);
    level.covers.assign(100, 0);
    level.nextTypes = {-1, -1, -1};
    level.nextFileNums = {-1, -1, -1};
    const Bytes bytes = encodeLevelFile(level);
    ASSERT_EQ(bytes.size(), 220u);
    EXPECT_EQ(bytes[210], 0xFF);
    EXPECT_EQ(bytes[211], 0xFF);
    EXPECT_EQ(bytes[218], 0xFF);
    EXPECT_EQ(bytes[219], 0xFF);
}

// A file of the right size whose fields leave their ranges is no level: junk bytes never
// reach the board, the tray or the score.
TEST(ChallengeRecords, ALevelFileOutOfRangeIsNoLevel)
{
    // Squares take colours 0 to 7, but a piece needs 1 to 7, or -1 for none. A slot's type and
    // colour must be both set or both -1, which the last four cases break one side at a time. The
    // parked shape 00 01 is 256: a reader that looked at the low byte alone would see the valid
    // shape 0.
    const struct {
        const char* name;
        size_t at;
        Bytes bytes;
    } cases[] = {
        {"a negative score", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a score beyond any game", 0, {0x97, 0xE0, 0x00, 0x21}},
        {"colour 8", 4 + 50, {8}},
        {"colour 92", 4, {92}},
        {"a negative colour", 4, {0xFF}},
        {"a cover value of 10", 104 + 7, {10}},
        {"a negative cover", 104, {0xFE}},
        {"shape type 42", 204, {0x2A, 0x00}},
        {"shape type -2", 206, {0xFE, 0xFF}},
        {"a tray colour of 8", 212, {0x08, 0x00}},
        {"a tray colour of 0", 216, {0x00, 0x00}},
        {"a parked shape beyond the table", 210, {0x00, 0x01}},
        {"a parked colour of 8", 218, {0x08, 0x00}},
        {"a tray piece without a colour", 216, {0xFF, 0xFF}},
        {"an empty tray slot with a colour", 214, {0x03, 0x00}},
        {"a parked piece without a colour", 218, {0xFF, 0xFF}},
        {"an empty parking slot with a colour", 210, {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case leaves one field wrong at a time, so a refusal can only come
        // from that field.
        Bytes bytes = kLevelFile;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(c.at));
        ChallengeInfo level;
        EXPECT_FALSE(decodeLevelFile(bytes, level));
        // A refused file must leave the output as it was. Filling it while checking would hand the
        // caller half a level.
        EXPECT_TRUE(level.covers.empty());
        EXPECT_EQ(level.score, 0);
    }
    // 0xFF makes the score -1, and 0x55 makes it a huge positive number. Dereferencing the
    // temporary pointer gives an object a non-const reference can bind to; it lives until the
    // statement ends.
    for (const Bytes& junk : {Bytes(220, 0xFF), Bytes(220, 0x55)})
        EXPECT_FALSE(decodeLevelFile(junk, *std::make_unique<ChallengeInfo>()));
}

// A day its month does not have names no calendar cell: such a record is skipped.
TEST(ChallengeRecords, ALevelRecordOfADayOutsideItsMonthIsSkipped)
{
    // The days are checked against the month's own length: 29 February is refused in 2023 and 30
    // February even in leap year 2024. 0x80 is 128, or -128 as a signed byte, and must fail under
    // both readings.
    for (const auto& [monthKey, day] : std::initializer_list<std::pair<uint32_t, uint8_t>>{{202402, 30},
                                                                                           {202302, 29},
                                                                                           {202404, 31},
                                                                                           {202401, 0},
                                                                                           {202401, 32},
                                                                                           {202401, 0x80},
                                                                                           {202413, 1},
                                                                                           {202400, 1}}) {
        SCOPED_TRACE(std::to_string(monthKey) + " day " + std::to_string(day));
        Bytes bad = kLevelRecord;
        // The key is copied in the machine's own byte order, which has to be little-endian to
        // match the record's layout.
        std::copy_n(reinterpret_cast<const uint8_t*>(&monthKey), 4, bad.begin());
        bad[4] = day;
        // The good record comes after the bad one, so skipping must still advance by a full 108
        // bytes to find it.
        bad.insert(bad.end(), kLevelRecord.begin(), kLevelRecord.end());
        const auto records = decodeLevels(bad);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].info.key, "2024,2,9");
    }
    // The last valid day of a leap February is still accepted.
    Bytes leapDay = kLevelRecord;
    leapDay[4] = 29;
    EXPECT_EQ(decodeLevels(leapDay).size(), 1u);
}

TEST(ChallengeRecords, AShortLevelFileIsNoLevel)
{
    ChallengeInfo level;
    // 42 is a marker: if it survives, the call that failed did not touch the output.
    level.score = 42;
    // One byte short, 219 of 220, is enough for the file to be refused.
    EXPECT_FALSE(decodeLevelFile(Bytes(kLevelFile.begin(), kLevelFile.end() - 1), level));
    EXPECT_EQ(level.score, 42);
}

} // namespace
