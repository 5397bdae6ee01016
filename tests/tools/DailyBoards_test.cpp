// Every day's board is one of its own: the packaged level files (build/package/assets,
// which the assets target makes) are read as the game reads them, and the squares a player
// plays (a square shows where its byte has both a colour and a cover value) must differ
// from every other day's after any of the eight turns and mirrors and any shift of the
// whole board, and from every other day of the same year by at least six squares.
//
// "Differ by n squares" is levelgen::shapeDistance: the size of the symmetric difference of
// the two boards' occupied squares, minimised over the eight turns and mirrors of one and
// every shift of it against the other (squares shifted past the edge still count, so it is
// at most the minimum over the shifts that keep the shape on the board). Its own tests
// check it against a plain search over every turn and shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "levelgen/BoardShape.h"
#include "levelgen/LevelCalendar.h"
#include "levelgen/LevelRandom.h"

namespace {

using namespace levelgen;

const std::filesystem::path kPackageDir = std::filesystem::path(KORVANE_BINARY_DIR) / "package" / "assets";
constexpr int kRecordSize = 108, kFirstSquare = 5;
constexpr int kSameYearApart = 6;

std::vector<BoardShape> packagedBoards(int year)
{
    std::ifstream in(kPackageDir / ("db/DailyChallenge" + std::to_string(year) + ".bin"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<BoardShape> boards;
    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        BoardShape shape{};
        for (int i = 0; i < kCells; ++i) {
            const int v = static_cast<signed char>(bytes[at + kFirstSquare + size_t(i)]);
            if (v % 10 >= 1 && v / 10 >= 1)
                shape[size_t(i / kSide)] = uint16_t(shape[size_t(i / kSide)] | (1u << (i % kSide)));
        }
        boards.push_back(shape);
    }
    return boards;
}

BoardShape shapeOf(std::initializer_list<const char*> rowsTopFirst)
{
    BoardShape shape{};
    int row = int(rowsTopFirst.size()) - 1;
    for (const char* line : rowsTopFirst) {
        for (int c = 0; line[c]; ++c)
            if (line[c] == '#')
                shape[size_t(row)] = uint16_t(shape[size_t(row)] | (1u << c));
        --row;
    }
    return shape;
}

// The definition itself, searched in full: every turn and mirror of b, every shift of it
// on a plane wide enough that the two shapes can lie anywhere against each other.
int plainDistance(const BoardShape& a, const BoardShape& b)
{
    int best = 1 << 30;
    for (int s = 0; s < kSymmetries; ++s) {
        const BoardShape t = transformedShape(b, s);
        for (int dr = -kSide; dr <= kSide; ++dr) {
            for (int dc = -kSide; dc <= kSide; ++dc) {
                int d = 0;
                for (int r = std::min(0, dr); r < std::max(0, dr) + kSide; ++r)
                    for (int c = std::min(0, dc); c < std::max(0, dc) + kSide; ++c) {
                        const bool inA =
                            r >= 0 && r < kSide && c >= 0 && c < kSide && ((a[size_t(r)] >> c) & 1u);
                        const int br = r - dr, bc = c - dc;
                        const bool inB =
                            br >= 0 && br < kSide && bc >= 0 && bc < kSide && ((t[size_t(br)] >> bc) & 1u);
                        d += inA != inB;
                    }
                best = std::min(best, d);
            }
        }
    }
    return best;
}

TEST(DailyBoards, TheDistanceCountsSquaresPastTurnsMirrorsAndShifts)
{
    const BoardShape ell = shapeOf({"#.........", "#.........", "###......."});
    struct Case {
        const char* what;
        BoardShape a, b;
        int distance;
    };
    for (const Case& c : {
             Case{"turned, mirrored and moved", ell,
                  shapeOf({"..........", "....###...", "......#...", "......#..."}), 0},
             Case{"one square more", ell, shapeOf({"#.........", "#.........", "####......"}), 1},
             Case{"three squares moved", shapeOf({"######....", "######...."}),
                  shapeOf({"######....", "###.......", ".......###"}), 6},
             Case{"a domino holds the square", shapeOf({"#........."}), shapeOf({"##........"}), 1},
         }) {
        EXPECT_EQ(shapeDistance(c.a, c.b, 100), c.distance) << c.what;
        EXPECT_EQ(shapeDistance(c.b, c.a, 100), c.distance) << c.what << ", the other way";
        EXPECT_EQ(canonicalShape(c.a) == canonicalShape(c.b), c.distance == 0) << c.what;
    }
    EXPECT_EQ(shapeDistance(ell, shapeOf({"##########"}), 3), 3) << "capped at the bound asked";
}

// The quick search skips shifts by bounds; on boards that are close copies of each other
// it must find what the full search finds.
TEST(DailyBoards, TheQuickSearchFindsWhatTheFullSearchFinds)
{
    LevelRandom random(17);
    for (int round = 0; round < 60; ++round) {
        BoardShape a{};
        for (int i = 0; i < 30; ++i) {
            const int row = random.range(2, 7), col = random.range(1, 6);
            a[size_t(row)] = uint16_t(a[size_t(row)] | (1u << col));
        }
        BoardShape b = transformedShape(a, int(random.below(kSymmetries)));
        for (int k = random.range(0, 4); k > 0; --k) {
            const int row = int(random.below(kSide)), col = int(random.below(kSide));
            b[size_t(row)] = uint16_t(b[size_t(row)] ^ (1u << col));
        }
        const int full = plainDistance(a, b);
        EXPECT_EQ(shapeDistance(a, b, 100), full) << "round " << round;
        EXPECT_EQ(shapeDistance(a, b, 3), std::min(full, 3)) << "round " << round;
    }
}

TEST(DailyBoards, EveryPackagedDayHasABoardOfItsOwn)
{
    std::set<BoardShape> canonical;
    int days = 0, closest = 1 << 30;
    for (int year = 2022; year <= 2025; ++year) {
        const std::vector<BoardShape> boards = packagedBoards(year);
        ASSERT_EQ(int(boards.size()), isLeapYear(year) ? 366 : 365) << year;
        for (size_t i = 0; i < boards.size(); ++i) {
            ++days;
            EXPECT_TRUE(canonical.insert(canonicalShape(boards[i])).second)
                << "day " << i + 1 << " of " << year << " is an earlier day's board turned or moved";
            for (size_t j = 0; j < i; ++j) {
                const int d = shapeDistance(boards[i], boards[j], std::max(closest, kSameYearApart));
                closest = std::min(closest, d);
                EXPECT_GE(d, kSameYearApart) << "days " << j + 1 << " and " << i + 1 << " of " << year
                                             << " differ by " << d << " squares";
            }
        }
    }
    EXPECT_EQ(days, 1461);
    std::printf(
        "%d days, %zu boards none of which is another turned, mirrored or moved; the closest two of a "
        "year differ by %d squares\n",
        days, canonical.size(), closest);
}

} // namespace
