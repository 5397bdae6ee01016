// The daily-level generator: its recipe's refusals, the piece supply of its trial games,
// the record layout, and the levels it makes from the real recipe: one for every day, no
// two alike, none opening with a full line, the same on every run, and a week that runs
// from easy to hard.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TempFolder.h"
#include "levelgen/BoardDecoration.h"
#include "levelgen/LevelCalendar.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRecipe.h"

namespace {

using korvane::test::TempFolder;

using namespace levelgen;

// The ranges are wide enough for the four squares of kRows, so weekday rules do not get in the way
// of the fault a case is about. Only Sunday asks for ice.
constexpr const char* kWeekdayRules = R"("weekdays": [
  {"name": "Mon", "cells": [1, 30], "target": [100, 200]}, {"name": "Tue", "cells": [1, 30], "target": [100, 200]},
  {"name": "Wed", "cells": [1, 30], "target": [100, 200]}, {"name": "Thu", "cells": [1, 30], "target": [100, 200]},
  {"name": "Fri", "cells": [1, 30], "target": [100, 200]}, {"name": "Sat", "cells": [1, 30], "target": [100, 200]},
  {"name": "Sun", "cells": [1, 30], "target": [100, 200], "ice": 100, "iceLayers": [2, 2]}])";

// The rows are quoted strings joined by commas. Any extra text lands between the weekdays and the
// motifs, so it has to begin with its own comma.
std::string recipe(const std::string& rows, const std::string& extra = "")
{
    return std::string("{\"palettes\": {\"warm\": [1, 2, 3, 4]}, ") + kWeekdayRules + extra +
           ", \"motifs\": [{\"name\": \"m\", \"palettes\": [\"warm\"], \"rows\": [" + rows + "]}]}";
}

// The search goes on behind the inserted text, so a replacement that contains the old text is not
// replaced again. The old text must not be empty, as it would match without end; when it is
// absent, the text comes back unchanged.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Ten rows: a small block in the middle, one square of it icy.
const std::string kRows = R"("..........", "..........", "..........", "....aB....", "....ba....",
  "..........", "..........", "..........", "..........", "..........")";

TEST(Levelgen, ARecipeIsRefusedWithItsFieldAndReason)
{
    struct Case {
        std::string text, says;
    };
    const std::string fullRow = R"("aaaaaaaaaa", "..........", "..........", "..........", "..........",
      "..........", "..........", "..........", "..........", "..........")";
    // Ten rows that each begin with one filled square: no row is full, so only the column check
    // can object.
    std::string fullCol;
    for (int r = 0; r < 10; ++r)
        fullCol += std::string(r ? ", " : "") + "\"a.........\"";
    for (const Case& c : {
             Case{recipe(fullRow), "'motifs[0](m).rows[0]' is a full row"},
             Case{recipe(fullCol), "fill column 0"},
             Case{recipe(R"("..........", "..x.......")"), "must be ten rows"},
             Case{recipe(replaceAll(kRows, "B", "e")), "holds 'e'"},
             Case{recipe(kRows, ", \"speed\": 3"), "'speed' is not a field of this recipe"},
             Case{replaceAll(recipe(kRows), "[\"warm\"]", "[\"cold\"]"),
                  "names 'cold', which is not a palette"},
             Case{replaceAll(recipe(kRows), "[1, 2, 3, 4]", "[1, 2, 3, 9]"), "not a jewel colour"},
             Case{recipe(kRows, R"(, "ornaments": [{"name": "o", "rows": ["cx"]}])"),
                  "'ornaments[0](o).rows[0]' holds 'x'"},
             Case{recipe(kRows, R"(, "ornaments": [{"name": "o", "cut": true, "rows": ["xxxxx"]}])"),
                  "must be one to four rows of one to four letters"},
             Case{replaceAll(recipe(kRows), "[100, 200]}, {\"name\": \"Tue\"",
                             "[300, 200]}, {\"name\": \"Tue\""),
                  "'weekdays[0].target' must run upward"},
         }) {
        // The recipe is parsed from the string; the second argument is the name an error carries,
        // as checked below.
        const auto parsed = parseLevelRecipe(c.text, "levels.json");
        ASSERT_FALSE(parsed) << c.says;
        EXPECT_EQ(parsed.error().file, "levels.json");
        EXPECT_NE(parsed.error().reason.find(c.says), std::string::npos) << parsed.error().reason;
    }
}

TEST(Levelgen, AMotifReadsTopRowFirstWithCapitalsIced)
{
    const auto parsed = parseLevelRecipe(recipe(kRows), "levels.json");
    ASSERT_TRUE(parsed) << parsed.error().text();
    const Motif& m = parsed->motifs[0];
    EXPECT_EQ(m.cells, 4);
    // Squares are numbered row * 10 + column with board row 0 at the bottom. The text row
    // "....aB...." is row 3 from the top, so board row 9 - 3 = 6: its a is square 64 with role 1,
    // its B square 65 with role 2 and ice.
    EXPECT_EQ(m.role[6 * 10 + 4], 1); // row 3 from the top is board row 6
    EXPECT_EQ(m.role[6 * 10 + 5], 2);
    EXPECT_TRUE(m.icy[6 * 10 + 5]);
    // The small b in the next text row, square 54, has B's letter but no ice.
    EXPECT_FALSE(m.icy[5 * 10 + 4]);
}

// Each row is one number whose bit c stands for column c: squares (4, 4), (4, 5) and (4, 6) give
// row 4 the value 16 + 32 + 64 = 112.
BoardShape shapeOf(std::initializer_list<std::pair<int, int>> squares)
{
    BoardShape shape{};
    for (const auto& [row, col] : squares)
        shape[size_t(row)] = uint16_t(shape[size_t(row)] | (1u << col));
    return shape;
}

// A set forgets the order and any repeats, so the expectations below depend on which squares are
// covered and not on how they were produced.
std::set<int> indicesOf(const std::vector<PlacedSquare>& placed)
{
    std::set<int> out;
    for (const PlacedSquare& p : placed)
        out.insert(p.index);
    return out;
}

TEST(Levelgen, AnOrnamentIsCopiedByTheMotifsOwnTurnsAndKeepsItsDistance)
{
    // A ring of eight around (5, 5): every turn and mirror leaves it as it is.
    const BoardShape ring = shapeOf({{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}});
    BoardShape block = ring;
    block[5] = uint16_t(block[5] | (1u << 5));
    // The top row and left column of the ring. Swapping row and column leaves the shape unchanged,
    // and that swap is symmetry 4.
    const BoardShape ell = shapeOf({{4, 4}, {4, 5}, {4, 6}, {5, 4}, {6, 4}});
    const Ornament dot{"dot", false, {{0, 0, 3, false}}};
    const Ornament bar{"bar", false, {{0, 0, 4, false}, {0, 1, 4, false}, {0, 2, 4, false}}};
    const Ornament window{"window", true, {{0, 0, 0, false}}};
    EXPECT_EQ(selfSymmetries(ring).size(), 8u);
    EXPECT_EQ(selfSymmetries(ell), (std::vector<int>{0, 4})) << "only the turn about its diagonal";
    // The arguments after the ornament are its turn, row and column. Row and column 1 mirror to 9
    // about the centre (5, 5), so the eight symmetries give four different squares.
    EXPECT_EQ(indicesOf(placeOrnament(ring, dot, 0, 1, 1)), (std::set<int>{11, 19, 91, 99}));
    // On the middle column a mirror image falls on the square itself, so again four squares
    // remain: 25, 52, 58 and 85.
    EXPECT_EQ(indicesOf(placeOrnament(ring, dot, 0, 2, 5)), (std::set<int>{25, 52, 58, 85}));
    // At each corner two bars of three share one square, which makes five squares, and four
    // corners make 20.
    EXPECT_EQ(indicesOf(placeOrnament(ring, bar, 4, 1, 1)).size(), 20u)
        << "a turned bar and its mirror image, meeting in all four corners";
    EXPECT_TRUE(placeOrnament(ring, dot, 0, 3, 3).empty()) << "touches the ring at a corner";
    EXPECT_TRUE(placeOrnament(ring, dot, 0, 5, 5).empty()) << "inside the ring, beside its squares";
    EXPECT_TRUE(placeOrnament(ring, bar, 0, 9, 8).empty()) << "runs off the board";
    // A cut ornament goes inside the motif, where the others must keep clear of it. Square 55 is
    // the centre and is its own image under every symmetry.
    EXPECT_EQ(indicesOf(placeOrnament(block, window, 0, 5, 5)), (std::set<int>{55}));
    EXPECT_TRUE(placeOrnament(block, window, 0, 4, 5).empty()) << "on the block's edge";
    // The ell's own turn copies a dot across its diagonal.
    EXPECT_EQ(indicesOf(placeOrnament(ell, dot, 0, 8, 1)), (std::set<int>{81, 18}));
}

TEST(Levelgen, TheSupplyDrawsAsTheTrayOfADailyChallengeDoes)
{
    // Weights go by position in id_groups. Score 50 falls in the first level, whose only weight
    // picks piece 0. Score 500 falls in the second, which has no upper end and picks group 1,
    // pieces 8 and 7. Score 950 fits that level too, but the is_all rule for 900 to 1000 comes
    // first and gives 21. The need_revive rule covers all three scores and must stay out, or 21
    // would show up in the low and high sets.
    const auto supply = PieceSupply::fromText(R"({
      "id_groups": [[0], [8, 7], [21]],
      "force": [{"need_revive": true, "min": 0, "max": -1, "group_weights": [0, 0, 1]},
                {"is_all": true, "min": 900, "max": 1000, "group_weights": [0, 0, 1]}],
      "levels": [{"min": 0, "max": 100, "group_weights": [1]}, {"min": 101, "max": -1, "group_weights": [0, 1]}]
    })",
                                              "pieces.json");
    ASSERT_TRUE(supply) << supply.error().text();
    // A fixed seed makes the 200 rounds repeat exactly, and that many leave room for both 7 and 8
    // to turn up.
    LevelRandom random(7);
    std::set<int> low, high, forced;
    for (int i = 0; i < 200; ++i) {
        low.insert(supply->next(50, random));
        high.insert(supply->next(500, random));
        forced.insert(supply->next(950, random));
    }
    EXPECT_EQ(low, (std::set<int>{0}));
    EXPECT_EQ(high, (std::set<int>{7, 8}));
    EXPECT_EQ(forced, (std::set<int>{21}));
    EXPECT_FALSE(PieceSupply::fromText("[1, 2]", "pieces.json"));
}

TEST(Levelgen, ARecordFollowsItsByteLayout)
{
    // The last number is the weekday counted from Monday, 4 for this Friday. It has no place in
    // the expected bytes.
    DailyLevel level{2024, 2, 9, 4};
    level.squares[0] = 73;
    level.squares[99] = 12;
    level.target = 650;
    const auto record = encodeLevel(level);
    // Starts as all zeros, so any byte not set below must be zero in the record as well.
    std::array<uint8_t, kRecordSize> want{};
    // Year * 100 + month with the low byte first: 0x0316A2 is 202402.
    want[0] = 0xA2, want[1] = 0x16, want[2] = 0x03; // 202402
    want[4] = 9;
    // The squares fill bytes 5 to 104, one byte each in board order.
    want[5] = 73;
    want[5 + 99] = 12;
    // Low byte first again: 2 * 256 + 138 = 650.
    want[106] = 0x8A, want[107] = 0x02; // 650
    EXPECT_EQ(record, want);
}

TEST(Levelgen, TheCalendarCountsEveryDayOnce)
{
    EXPECT_EQ(weekdayFromMonday(2022, 1, 1), 5); // a Saturday
    EXPECT_EQ(weekdayFromMonday(2024, 2, 29), 3);
    EXPECT_EQ(weekdayFromMonday(2025, 12, 31), 2);
    // Both end days count, hence the + 1: three years of 365 days and the leap year 2024 make
    // 1461.
    EXPECT_EQ(daysSinceEpoch(2025, 12, 31) - daysSinceEpoch(2022, 1, 1) + 1, 1461);
}

class DailyLevels : public ::testing::Test {
protected:
    // Designing four years of levels is done once for the whole suite; the tests share the result
    // and must only read it.
    static void SetUpTestSuite()
    {
        auto read = readLevelRecipe(KORVANE_SOURCE_DIR "/assets/db/DailyChallenge.levels.json");
        ASSERT_TRUE(read) << read.error().text();
        recipe_ = new LevelRecipe(std::move(*read));
        // A recipe that names no piece file gets a default supply. It is wrapped in a Result so
        // that both branches have one type and the check below serves either.
        auto pieces = recipe_->pieces.empty() ? assetc::Result<PieceSupply>(PieceSupply())
                                              : PieceSupply::fromFile(recipe_->pieces);
        ASSERT_TRUE(pieces) << pieces.error().text();
        supply_ = new PieceSupply(std::move(*pieces));
        auto levels = designLevels(*recipe_, *supply_, 2022, 2025);
        ASSERT_TRUE(levels) << levels.error().reason;
        levels_ = new std::vector<DailyLevel>(std::move(*levels));
    }
    static void TearDownTestSuite()
    {
        delete levels_;
        delete supply_;
        delete recipe_;
    }

    // Static because the suite's set-up runs without a fixture object; inline lets the members be
    // defined right here.
    static inline LevelRecipe* recipe_ = nullptr;
    static inline PieceSupply* supply_ = nullptr;
    static inline std::vector<DailyLevel>* levels_ = nullptr;
};

TEST_F(DailyLevels, EveryDayHasANewBoardWithoutAFullLine)
{
    ASSERT_EQ(levels_->size(), 1461u);
    std::set<std::array<int8_t, kCells>> boards;
    int day = daysSinceEpoch(2022, 1, 1);
    for (const DailyLevel& l : *levels_) {
        // The expected day goes up by one per level, so a gap, a repeat or a wrong order fails
        // here.
        EXPECT_EQ(daysSinceEpoch(l.year, l.month, l.day), day++);
        std::array<int8_t, kCells> colours{};
        // A square holds colour * 10 + layers, so 73 becomes 7. Dropping the layers means two
        // boards that differ only in their ice count as the same board.
        for (int i = 0; i < kCells; ++i)
            colours[size_t(i)] = int8_t(l.squares[size_t(i)] / 10);
        EXPECT_TRUE(boards.insert(colours).second) << l.year << "-" << l.month << "-" << l.day;
        // One index serves as a row and as a column: k runs along the row in the first sum and up
        // the column in the second.
        for (int line = 0; line < kSide; ++line) {
            int row = 0, col = 0;
            for (int k = 0; k < kSide; ++k) {
                row += l.squares[size_t(line * kSide + k)] != 0;
                col += l.squares[size_t(k * kSide + line)] != 0;
            }
            EXPECT_LT(row, kSide);
            EXPECT_LT(col, kSide);
        }
        // Zero is an empty square. Otherwise the tens are a colour from 1 to 7 and the units at
        // least one layer, so 73 passes and 70 does not. The cast makes the message print a
        // number, as int8_t would print as a character.
        for (const int8_t v : l.squares)
            EXPECT_TRUE(v == 0 || (v / 10 >= 1 && v / 10 <= 7 && v % 10 >= 1)) << int(v);
        const WeekdayRule& rule = recipe_->weekdays[size_t(l.weekday)];
        const int squares = int(kCells - std::count(l.squares.begin(), l.squares.end(), 0));
        EXPECT_GE(squares, rule.minSquares);
        EXPECT_LE(squares, rule.maxSquares);
        EXPECT_GE(l.target, rule.minTarget);
        EXPECT_LE(l.target, rule.maxTarget);
        EXPECT_EQ(l.target % recipe_->targetStep, 0);
    }
}

TEST_F(DailyLevels, AWeekRunsFromEasyToHard)
{
    std::array<double, kWeekdays> squares{}, targets{}, iced{}, count{};
    for (const DailyLevel& l : *levels_) {
        bool hasIce = false;
        for (const int8_t v : l.squares) {
            squares[size_t(l.weekday)] += v != 0;
            // One layer is a plain jewel; ice shows as two or more, so 71 has none and 73 does.
            hasIce = hasIce || (v && v % 10 > 1);
        }
        // Adds at most one per level, so this counts boards with ice and not icy squares.
        iced[size_t(l.weekday)] += hasIce;
        targets[size_t(l.weekday)] += l.target;
        ++count[size_t(l.weekday)];
    }
    EXPECT_EQ(iced[0] + iced[1], 0) << "Monday and Tuesday boards wear no ice";
    // Compares averages, because 1461 days do not divide evenly into weeks and some weekdays occur
    // once more than others. Each day's average must be strictly above that of the day before.
    for (int w = 1; w < kWeekdays; ++w) {
        EXPECT_GT(squares[size_t(w)] / count[size_t(w)], squares[size_t(w - 1)] / count[size_t(w - 1)]) << w;
        EXPECT_GT(targets[size_t(w)] / count[size_t(w)], targets[size_t(w - 1)] / count[size_t(w - 1)]) << w;
    }
    // Plain counts can be compared here, since Wednesday and Sunday both occur 209 times in these
    // four years.
    EXPECT_GT(iced[6], iced[2]);
}

TEST_F(DailyLevels, TheSameRecipeMakesTheSameLevels)
{
    // Only 2022 is designed again, then held against the first 365 levels of the four-year run. A
    // level must therefore not depend on how many years are asked for, nor on anything left over
    // from the earlier run.
    auto again = designLevels(*recipe_, *supply_, 2022, 2022);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 365u);
    for (size_t i = 0; i < again->size(); ++i)
        ASSERT_EQ(encodeLevel((*again)[i]), encodeLevel((*levels_)[i])) << "day " << i;
}

} // namespace
