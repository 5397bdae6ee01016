// The seven packaged events as the game reads them: 80 levels each, only squares the
// board builds, goals the board can meet, no full line at the start, no bubble under a
// basket or a squirrel, and the new things introduced one at a time before they mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "GameHarness.h"
#include "activity/EventLevelCodec.h"
#include "game/board/ShapeTable.h"

namespace korvane::test {
namespace {

constexpr int kEvents = 7, kLevels = 80, kSide = 10;

std::vector<uint8_t> packaged(const std::string& name)
{
    // A file that does not open reads as no bytes, which the size check or the count of introduced
    // things then turns into a failure.
    std::ifstream in(GameHarness::packageDir() + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a level asks for or puts in the way, as bits, to see what each level brings new.
enum Thing { kScore = 1, kJewels = 2, kIce = 4, kBubbles = 8, kSquirrels = 16, kBaskets = 32 };

int thingsOf(const ActivityConfigInfo& level)
{
    // The result is a mask: a target level asking for gems with one iced square gives 2 | 4 = 6.
    int things = level.mode == 1 ? kScore : 0;
    for (size_t i = 0; i < level.targetKinds.size(); ++i) {
        const int id = event_codec::targetId(level.targetKinds[i], level.targetCategories[i]);
        // The last branch takes whatever id is left as a basket target; checkLevel makes sure that
        // this can only be 54.
        things |= id >= 11 && id <= 13 ? kJewels : id == 1001 ? kBubbles : id == 52 ? kSquirrels : kBaskets;
    }
    for (int cell = 0; cell < 100; ++cell) {
        // On a basket the cover layer lowers the number of jewels it holds, so it must not be
        // counted as ice.
        things |= level.coverLayer[size_t(cell)] > 0 && level.squareLayer[size_t(cell)] != 53 ? kIce : 0;
        things |= level.underLayer[size_t(cell)] == 1 ? kBubbles : 0;
        things |= level.squareLayer[size_t(cell)] == 51 ? kSquirrels : 0;
        things |= level.squareLayer[size_t(cell)] == 53 ? kBaskets : 0;
    }
    return things;
}

// Returns void because the ASSERT macros need it. A failed one leaves this function alone, so the
// caller still goes on to the next level.
void checkLevel(const ActivityConfigInfo& level, int event)
{
    SCOPED_TRACE("event " + std::to_string(event) + " level " + std::to_string(level.levelId));
    ASSERT_TRUE(level.mode == 1 || level.mode == 2);
    std::array<bool, 100> occupied{}, basket{};
    int bubbles = 0, basketJewels = 0;
    for (int cell = 0; cell < 100; ++cell) {
        const int kind = level.squareLayer[size_t(cell)];
        const std::set<int> known = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 51, 53};
        ASSERT_TRUE(known.count(kind)) << "kind " << kind << " at " << cell;
        ASSERT_TRUE(level.underLayer[size_t(cell)] == 0 || level.underLayer[size_t(cell)] == 1);
        ASSERT_GE(level.coverLayer[size_t(cell)], 0);
        bubbles += level.underLayer[size_t(cell)];
        // Or-ed with the old value because a basket marks cells the scan reaches later, and their
        // own kind is 0. Plain assignment would free them again.
        occupied[size_t(cell)] = occupied[size_t(cell)] || kind != 0;
        if (kind == 53) {
            // The head is the basket's lowest row and column. Both edges are checked before the
            // four cells are touched, since a head at 99 would index cell 110 of a 100-cell array.
            ASSERT_LT(cell % kSide, kSide - 1);
            ASSERT_LT(cell / kSide, kSide - 1);
            ASSERT_LE(level.coverLayer[size_t(cell)], 3);
            // A cover of 0 leaves 4 jewels and a cover of 3 leaves 1, so each basket adds at least
            // one.
            basketJewels += 4 - level.coverLayer[size_t(cell)];
            for (const int c : {cell, cell + 1, cell + kSide, cell + kSide + 1}) {
                // A head at 23 takes 23, 24, 33 and 34; finding one already marked means two
                // baskets overlap.
                ASSERT_FALSE(basket[size_t(c)]);
                basket[size_t(c)] = occupied[size_t(c)] = true;
                if (c != cell) {
                    ASSERT_EQ(level.squareLayer[size_t(c)], 0);
                }
            }
        }
        if (kind == 51) {
            ASSERT_EQ(level.coverLayer[size_t(cell)], 0);
        }
    }
    for (int cell = 0; cell < 100; ++cell)
        if (level.underLayer[size_t(cell)]) {
            ASSERT_TRUE(!basket[size_t(cell)] && level.squareLayer[size_t(cell)] != 51)
                << "bubble at " << cell;
        }
    // n serves as row and column at once: cell n * 10 + i walks the row, i * 10 + n the column.
    // Basket cells count as filled, bubbles do not.
    for (int n = 0; n < kSide; ++n) {
        bool row = true, col = true;
        for (int i = 0; i < kSide; ++i)
            row = row && occupied[size_t(n * kSide + i)], col = col && occupied[size_t(i * kSide + n)];
        ASSERT_FALSE(row) << "full row " << n;
        ASSERT_FALSE(col) << "full column " << n;
    }
    if (level.mode == 1) {
        ASSERT_GT(level.scoreGoal, 0);
        ASSERT_TRUE(level.targetKinds.empty());
        return;
    }
    ASSERT_FALSE(level.targetKinds.empty());
    // Kinds and counts are filtered separately when a record is decoded, so equal lengths are not
    // a given, and the loop below indexes both with i.
    ASSERT_EQ(level.targetKinds.size(), level.targetCounts.size());
    for (size_t i = 0; i < level.targetKinds.size(); ++i) {
        const int id = event_codec::targetId(level.targetKinds[i], level.targetCategories[i]);
        ASSERT_NE(level.targetCategories[i], 2);
        ASSERT_TRUE(id == 11 || id == 12 || id == 13 || id == 52 || id == 54 || id == 1001) << id;
        const int count = level.targetCounts[i];
        ASSERT_GE(count, 1);
        if (id == 1001) {
            // Bubbles and basket jewels are limited to what the board starts with, so a larger
            // goal could not be met from it.
            ASSERT_LE(count, bubbles);
        }
        if (id == 54) {
            ASSERT_LE(count, basketJewels);
        }
        if (id == 52) {
            // One squirrel is enough whatever the count, as the goal is visits and not squirrels.
            ASSERT_TRUE(std::count(level.squareLayer.begin(), level.squareLayer.end(), 51) > 0);
        }
    }
}

TEST(EventContent, EveryPackagedLevelIsOneTheBoardCanPlayAndWin)
{
    for (int event = 1; event <= kEvents; ++event) {
        const auto bytes = packaged("activity/event_" + std::to_string(event) + ".bin");
        ASSERT_EQ(bytes.size(), size_t(kLevels) * event_codec::kRecordSize);
        const auto levels = event_codec::decodeLevelFile(bytes);
        for (int i = 0; i < kLevels; ++i) {
            // The stored id must match the position, which rules out gaps, repeats and a shuffled
            // file.
            ASSERT_EQ(levels[size_t(i)].levelId, i + 1);
            checkLevel(levels[size_t(i)], event);
        }
        const auto fixed = packaged("activity/eventFixed_" + std::to_string(event) + ".txt");
        for (const auto& [level, order] :
             event_codec::decodeFixedOrders(std::string(fixed.begin(), fixed.end()))) {
            EXPECT_TRUE(level >= 1 && level <= kLevels);
            for (const int8_t type : order.types) {
                // Cast to int because an int8_t would be printed as a character.
                EXPECT_TRUE(shapes::isValidType(type)) << int(type);
            }
        }
    }
}

TEST(EventContent, NewThingsComeOneAtATimeBeforeTheyMix)
{
    for (int event = 1; event <= kEvents; ++event) {
        const auto levels =
            event_codec::decodeLevelFile(packaged("activity/event_" + std::to_string(event) + ".bin"));
        // Both start again for each event, so every event has to introduce everything by itself.
        int seen = 0, introduced = 0;
        for (const ActivityConfigInfo& level : levels) {
            // Bits not met before in this event. With seen = 3 and a level of 7, fresh is 4, one
            // new thing; ice and bubbles arriving together would give 12, two bits, and fail.
            const int fresh = thingsOf(level) & ~seen;
            EXPECT_LE(__builtin_popcount(unsigned(fresh)), 1)
                << "event " << event << " level " << level.levelId;
            introduced += fresh != 0;
            seen |= thingsOf(level);
        }
        // Thing has six bits and a level may bring at most one new one, so six introducing levels
        // mean that each thing appears in the event.
        EXPECT_EQ(introduced, 6) << "event " << event;
    }
}

} // namespace
} // namespace korvane::test
