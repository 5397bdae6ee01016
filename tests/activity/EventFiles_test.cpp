// The event's plain codecs against bytes and texts written by hand: the 316-byte level
// record, the fixed piece orders, the 392-byte state block and the history key.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "activity/EventHistory.h"
#include "activity/EventLevelCodec.h"
#include "activity/EventStateBlock.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record: level 300 (0x012c), mode 2, score goal -2 (0xfffe), the given targets, and
// each layer marked at its last square so an offset slip shows.
Bytes record(std::array<uint8_t, 3> kinds, std::array<uint8_t, 3> categories, std::array<uint8_t, 3> counts)
{
    Bytes r(316, 0);
    // Numbers are stored low byte first. Byte 3 belongs to no field; its 0x77 would spoil the mode
    // if that were read as two bytes.
    r[0] = 0x2c, r[1] = 0x01, r[2] = 2, r[3] = 0x77, r[4] = 0xfe, r[5] = 0xff;
    for (size_t i = 0; i < 3; ++i)
        r[6 + i] = kinds[i], r[9 + i] = categories[i], r[12 + i] = counts[i];
    r[15] = 1;        // under layer, square 0
    r[114] = 0xff;    // under layer, square 99: -1
    // The layer runs from 115 to 214, so this is its last byte, right before the cover layer.
    r[115 + 99] = 53; // square layer, square 99
    r[215 + 45] = 3;  // cover layer, square 45
    r[315] = 0x55;    // not read
    return r;
}

TEST(EventLevelRecord, FieldsComeFromTheirOffsets)
{
    const ActivityConfigInfo info = event_codec::decodeLevelRecord(record({5, 0, 12}, {1, 7, 2}, {10, 0, 3}));
    EXPECT_EQ(info.levelId, 300);
    EXPECT_EQ(info.mode, 2);
    // The goal is a signed 16-bit value; read as unsigned it would be 65534.
    EXPECT_EQ(info.scoreGoal, -2);
    EXPECT_EQ(info.underLayer[0], 1);
    EXPECT_EQ(info.underLayer[99], -1);
    EXPECT_EQ(info.squareLayer[99], 53);
    EXPECT_EQ(info.coverLayer[45], 3);
    // Square 99 of the cover layer is byte 314. A slip of one byte would read the 0x55 behind it
    // and give 85.
    EXPECT_EQ(info.coverLayer[99], 0);
}

TEST(EventLevelRecord, TargetListsAreFilteredEachOnItsOwn)
{
    // Kinds and counts keep their positive values, each list by itself. A category follows the
    // kind in its slot: 7 beside kind 0 is dropped, while 0 beside kind 1 stays. In the second
    // row, kind 5 from slot 0 therefore pairs with count 7 from slot 1.
    struct Case {
        std::array<uint8_t, 3> kinds, categories, counts;
        std::vector<int8_t> wantKinds, wantCategories, wantCounts;
    };
    const Case cases[] = {
        {{5, 0, 12}, {1, 7, 2}, {10, 0, 3}, {5, 12}, {1, 2}, {10, 3}},
        {{5, 0, 0}, {1, 1, 1}, {0, 7, 0}, {5}, {1}, {7}},
        {{0xff, 1, 0}, {1, 0, 1}, {0x80, 4, 0}, {1}, {0}, {4}}, // -1 and -128 are no values
    };
    for (const Case& c : cases) {
        const ActivityConfigInfo info =
            event_codec::decodeLevelRecord(record(c.kinds, c.categories, c.counts));
        EXPECT_EQ(info.targetKinds, c.wantKinds);
        EXPECT_EQ(info.targetCategories, c.wantCategories);
        EXPECT_EQ(info.targetCounts, c.wantCounts);
    }
    EXPECT_EQ(event_codec::targetId(5, 1), 5);
    // In these cases category 2 adds 100 to the kind and category 0 adds 1000, while 1 and 7 leave
    // it as it is.
    EXPECT_EQ(event_codec::targetId(12, 2), 112);
    EXPECT_EQ(event_codec::targetId(1, 0), 1001);
    EXPECT_EQ(event_codec::targetId(54, 7), 54);
}

TEST(EventLevelFile, WholeRecordsLoadAndAShortTailIsIgnored)
{
    Bytes file;
    for (int i = 1; i <= 80; ++i) {
        Bytes r = record({11, 0, 0}, {1, 0, 0}, {4, 0, 0});
        // Replaces the id 300 that record() writes, so each record can be told apart by its
        // position.
        r[0] = uint8_t(i), r[1] = 0;
        file.insert(file.end(), r.begin(), r.end());
    }
    // 25285 bytes still give 80 levels. The decoder passes over the tail, whereas levelFileFault
    // refuses such a file.
    file.insert(file.end(), 5, 0x7f);
    const auto levels = event_codec::decodeLevelFile(file);
    ASSERT_EQ(levels.size(), 80u);
    EXPECT_EQ(levels.front().levelId, 1);
    EXPECT_EQ(levels.back().levelId, 80);
    // One byte short of a record gives no level at all, not a partly filled one.
    EXPECT_TRUE(event_codec::decodeLevelFile(Bytes(315, 1)).empty());
}

TEST(EventFixedOrders, FieldsJoinAndEntriesSplit)
{
    using Orders = std::vector<std::pair<int, std::vector<int8_t>>>;
    auto decoded = [](const std::string& text) {
        Orders out;
        for (auto& [level, order] : event_codec::decodeFixedOrders(text))
            out.push_back({level, order.types});
        return out;
    };
    EXPECT_EQ(decoded("3|1,2,3|4,5"), (Orders{{3, {1, 2, 3, 4, 5}}}));
    // The final ';' opens one more entry, which has no text and so becomes level 0 with no pieces.
    EXPECT_EQ(decoded("3|1,2;7|9;"), (Orders{{3, {1, 2}}, {7, {9}}, {0, {}}}));
    // Leading digits only; no digits read 0; bytes wrap as stored.
    EXPECT_EQ(decoded("12x|4a,b,300"), (Orders{{12, {4, 0, 44}}}));
    EXPECT_TRUE(decoded("").empty());
}

TEST(EventStateBlockFile, EveryFieldSitsAtItsOffset)
{
    // Ten 4-byte fields, three layers of 100 bytes, the fixed-order index and three lists of four
    // slots: 40 + 300 + 4 + 48 = 392.
    Bytes bytes(392, 0);
    // Writes a field low byte first, so 450 (0x1c2) becomes c2 01 00 00. The cast to unsigned
    // makes the shifts well defined for negative values.
    auto put = [&](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
    };
    put(0, 7), put(4, 12), put(8, 2), put(12, 450);
    put(16, 11), put(20, 1001), put(24, 54), put(28, 3), put(32, 4), put(36, 5);
    // The first and last byte of each layer are set, at 40 and 139, 140 and 239, 240 and 339, so a
    // layer read one byte off shows at one of its ends.
    bytes[40] = 51, bytes[139] = 53, bytes[140] = 2, bytes[239] = 0xff, bytes[240] = 1, bytes[339] = 1;
    put(340, 6);
    for (int s = 0; s < 4; ++s)
        put(344 + 4 * size_t(s), 30 + s), put(360 + 4 * size_t(s), 1 + s), put(376 + 4 * size_t(s), 11 + s);

    const auto block = EventStateBlock::fromBytes(bytes);
    // Asserted because the lines below dereference the block.
    ASSERT_TRUE(block);
    EXPECT_EQ(block->activityId, 7);
    EXPECT_EQ(block->level, 12);
    EXPECT_EQ(block->mode, 2);
    EXPECT_EQ(block->score, 450);
    EXPECT_EQ(block->targetIds, (std::array<int32_t, 3>{11, 1001, 54}));
    EXPECT_EQ(block->collected, (std::array<int32_t, 3>{3, 4, 5}));
    EXPECT_EQ(block->square[0], 51);
    EXPECT_EQ(block->square[99], 53);
    EXPECT_EQ(block->cover[0], 2);
    EXPECT_EQ(block->cover[99], -1);
    EXPECT_EQ(block->under[0], 1);
    EXPECT_EQ(block->under[99], 1);
    EXPECT_EQ(block->fixedIndex, 6);
    EXPECT_EQ(block->slotType, (std::array<int32_t, 4>{30, 31, 32, 33}));
    EXPECT_EQ(block->slotColour, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(block->slotTarget, (std::array<int32_t, 4>{11, 12, 13, 14}));

    // Writing the block back must give the same bytes, which ties the writer to the offsets
    // checked above.
    const auto again = block->toBytes();
    EXPECT_EQ(Bytes(again.begin(), again.end()), bytes);
    EXPECT_FALSE(EventStateBlock::fromBytes(Bytes(391, 0)));
    EXPECT_FALSE(EventStateBlock::fromBytes(Bytes(393, 0)));

    // A block whose fields leave their ranges is no save.
    const struct {
        const char* name;
        size_t at;
        int32_t value;
    } cases[] = {
        {"mode 0", 8, 0},
        {"mode 3", 8, 3},
        {"a negative score", 12, -5},
        {"a target id beyond a kind and its category", 16, 1128},
        {"a negative collected count", 28, -1},
        {"a negative fixed-order index", 340, -1},
        {"shape type 42", 344, 42},
        {"shape type -2", 348, -2},
        {"colour 8", 360, 8},
        {"a negative colour", 364, -1},
        {"a carried target beyond the ids", 376, 5000},
        {"a carried target below -1", 380, -2},
    };
    for (const auto& c : cases) {
        Bytes bad = bytes;
        for (int i = 0; i < 4; ++i)
            bad[c.at + size_t(i)] = uint8_t(uint32_t(c.value) >> (8 * i));
        EXPECT_FALSE(EventStateBlock::fromBytes(bad)) << c.name;
    }
    // 0xF0 is -16 as a signed byte. The cover layer is not in this list, because the sound block
    // itself holds -1 there, at byte 239.
    for (const size_t square : {size_t(40), size_t(240)}) {
        Bytes bad = bytes;
        bad[square] = 0xF0;
        EXPECT_FALSE(EventStateBlock::fromBytes(bad)) << "a negative layer value at " << square;
    }
    EXPECT_FALSE(EventStateBlock::fromBytes(Bytes(392, 0xFF)));
}

TEST(EventHistoryKey, MalformedEntriesAreSkippedAndDropOutAtTheNextWrite)
{
    // Entries are split at '-' and need three numbers. "x,1,5" has no number in front, "4,4" lacks
    // a field and 99999999999 does not fit 32 bits, so all three are skipped and the entries
    // around them survive.
    const auto history = event_history::parse("3,3,27-9,1,2-x,1,5-4,4-5,5,99999999999-6,6,1");
    EXPECT_EQ(history, (event_history::History{{3, {3, 27}}, {9, {1, 2}}, {6, {6, 1}}}));
    // Only entries that reached level 2 are written.
    EXPECT_EQ(event_history::format(history), "3,3,27-9,1,2");
    // When a key comes twice, the later entry wins.
    EXPECT_EQ(event_history::parse("8,1,5-8,2,9"), (event_history::History{{8, {2, 9}}}));
    EXPECT_TRUE(event_history::parse("").empty());
}

TEST(EventBadges, BadgesAreTheLevelsBelowTheOneReached)
{
    using Row = std::vector<_Vec3Int>;
    const event_history::History history{{3, {3, 27}}, {5, {2, 12}}, {6, {6, 65}}, {9, {9, 30}}};
    // The arguments are the running event's two numbers and its level, 13. The stored level 30 for
    // event 9 is passed over: it would earn at least the three badges that level 27 does, but the
    // row has two.
    const auto list = event_history::badgeList(history, 9, 9, 13);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (Row{{3, 3, 1}, {3, 3, 2}, {3, 3, 3}}));
    // Level 12 earns one badge and level 13 below earns two, so the second badge belongs to level
    // 12 itself and needs a level beyond it.
    EXPECT_EQ(list[1], (Row{{5, 2, 1}}));            // level 12 reached: one badge
    EXPECT_EQ(list[2].size(), 5u);                   // level 65: all five
    EXPECT_EQ(list[3], (Row{{9, 9, 1}, {9, 9, 2}})); // the running event comes last
    // With no badge earned the event gets no row, not an empty one.
    EXPECT_EQ(event_history::badgeList({}, 9, 9, 2), event_history::BadgeList{}); // 2 is not below 2
}

} // namespace
