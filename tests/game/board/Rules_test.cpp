// The rules that need no scene: the shape table and its turns, the fit test, the lines a
// move completes and their points, the classic save record, the parked piece's stored
// form and the generator's weighted draw and configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "core/Random.h"
#include "game/board/BaseCellTypeMgr.h"
#include "game/board/BoardRules.h"
#include "game/board/CellTransferStation.h"
#include "game/board/ClassicSave.h"
#include "game/board/ShapeTable.h"

namespace {

using shapes::Offset;

std::vector<Offset> cellsOf(int type, int dir)
{
    const auto s = shapes::squares(type, dir);
    return {s.begin(), s.end()};
}

// Every clockwise turn keeps the order of the squares: square i at (r, c) becomes
// square i at (-c, r) of the type and orientation the table turns to.
TEST(ShapeTable, EveryTurnRotatesTheSquaresInBuildOrder)
{
    for (int type = 0; type < shapes::kTypeCount; ++type) {
        for (int dir = 0; dir < 4; ++dir) {
            if (shapes::normaliseDirection(type, dir) != dir)
                continue;
            const shapes::Turned t = shapes::turnClockwise(type, dir);
            if (type == 0) {
                EXPECT_EQ(t.type, 0);
                continue;
            }
            const auto before = cellsOf(type, dir);
            const auto after = cellsOf(t.type, t.direction);
            ASSERT_EQ(before.size(), after.size()) << "type " << type;
            for (size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(after[i], (Offset{int8_t(-before[i].col), before[i].row}))
                    << "type " << type << " dir " << dir << " square " << i;
            }
        }
    }
}

// The head lies at the piece's centre offset: the squares' centres, taken from the head
// position, span a box centred on the piece's origin (within half a pixel), of the
// table's size.
TEST(ShapeTable, HeadPositionsCentreEveryPieceOfItsSize)
{
    for (int type = 0; type < shapes::kTypeCount; ++type) {
        const shapes::Shape& s = shapes::shape(type);
        for (int dir = 0; dir < 4; ++dir) {
            const shapes::Variant& v = shapes::variant(type, dir);
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const Offset o : cellsOf(type, dir)) {
                minX = std::min(minX, v.headX + o.col * 65.f);
                maxX = std::max(maxX, v.headX + o.col * 65.f);
                minY = std::min(minY, v.headY + o.row * 65.f);
                maxY = std::max(maxY, v.headY + o.row * 65.f);
            }
            EXPECT_NEAR((minX + maxX) / 2, 0.f, 0.51f) << type;
            EXPECT_NEAR((minY + maxY) / 2, 0.f, 0.51f) << type;
            EXPECT_EQ(int((maxX - minX) / 65.f + 1.5f), s.width) << type;
            EXPECT_EQ(int((maxY - minY) / 65.f + 1.5f), s.height) << type;
        }
    }
}

TEST(ShapeTable, OrientationsAndTurnsOfTheNamedCases)
{
    // The block in orientation 2 and 0 with its head at (5, 5).
    EXPECT_EQ(rules::cover(9, 2, {5, 5}), (rules::Coords{{5, 5}, {5, 4}, {6, 4}, {6, 5}}));
    EXPECT_EQ(rules::cover(9, 0, {5, 5}), (rules::Coords{{5, 5}, {5, 6}, {4, 6}, {4, 5}}));
    // Four turns of the five-line pass through 41/2, 12/2 and 41/0 back to 12/0.
    std::vector<std::pair<int, int>> seen;
    shapes::Turned t{12, 0};
    for (int i = 0; i < 4; ++i) {
        t = shapes::turnClockwise(t.type, t.direction);
        seen.emplace_back(t.type, t.direction);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{41, 2}, {12, 2}, {41, 0}, {12, 0}}));
    EXPECT_EQ(shapes::normaliseDirection(2, 1), 0);
    EXPECT_EQ(shapes::normaliseDirection(2, 3), 0);
    EXPECT_EQ(shapes::normaliseDirection(3, 3), 3);
    EXPECT_EQ(cellsOf(3, 3), cellsOf(3, 0));
}

rules::BoardBits boardOf(std::initializer_list<const char*> rowsTopDown)
{
    rules::BoardBits b;
    int row = 9;
    for (const char* line : rowsTopDown) {
        for (int col = 0; col < 10; ++col)
            b.set(row, col, line[col] == '#');
        --row;
    }
    return b;
}

TEST(BoardRules, FitNeedsEveryCellInsideAndEmptyAndTurnsOnlyWithTheRotatePower)
{
    rules::BoardBits board = boardOf({"##########", "#########.", "##########", "##########", "##########",
                                      "##########", "##########", "##########", "##########", "........#."});
    // Only single cells are free above the bottom row: a vertical domino fits nowhere,
    // a horizontal one along the bottom.
    EXPECT_FALSE(rules::fitsAnywhere(board, 1, 0, false));
    EXPECT_TRUE(rules::fitsAnywhere(board, 2, 0, false));
    // Turned by the rotate power, the vertical domino lies down and fits.
    EXPECT_TRUE(rules::fitsAnywhere(board, 1, 0, true));
    // Over the edge or on a taken cell: no.
    EXPECT_FALSE(rules::isEmptyFor(board, rules::cover(8, 2, {0, 8})));
    EXPECT_FALSE(rules::isEmptyFor(board, {}));
    EXPECT_TRUE(rules::isEmptyFor(board, rules::cover(8, 2, {0, 5})));
}

TEST(BoardRules, LinesThroughAMoveAndTheirPoints)
{
    // Two rows and a column complete at once; the crossing square counts in both.
    rules::BoardBits board = boardOf({"....#.....", "....#.....", "....#.....", "....#.....", "....#.....",
                                      "....#.....", "....#.....", "....#.....", "##########", "##########"});
    const rules::Lines lines = rules::fullLinesThrough(board, {{0, 4}, {1, 4}, {2, 4}});
    EXPECT_EQ(lines.rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(lines.cols, (std::vector<int>{4}));
    EXPECT_EQ(lines.count(), 3);
    rules::clearLines(board, lines);
    EXPECT_EQ(board.count(), 0);

    struct Case {
        int lines, bonus;
        float vibration;
    };
    for (const Case c : {Case{0, 0, 0.f},
                         {1, 100, 0.f},
                         {2, 200, 0.1f},
                         {3, 600, 0.15f},
                         {4, 1000, 0.2f},
                         {5, 1500, 0.2f},
                         {6, 2000, 0.2f},
                         {9, 2000, 0.2f}}) {
        EXPECT_EQ(rules::lineBonus(c.lines), c.bonus) << c.lines;
        EXPECT_FLOAT_EQ(rules::vibrationSeconds(c.lines), c.vibration) << c.lines;
    }
}

TEST(BoardRules, OnlyTheLinesThroughTheMoveAreItsOwn)
{
    // Row 5 is full already (a second drop waits for its own clear): a move that fills
    // row 0 clears row 0 alone; a move's cells repeat a line only once.
    rules::BoardBits board = boardOf({"..........", "..........", "..........", "..........", "##########",
                                      "..........", "..........", "..........", "..........", "##########"});
    const rules::Lines lines = rules::fullLinesThrough(board, {{0, 3}, {0, 4}, {1, 4}});
    EXPECT_EQ(lines.rows, (std::vector<int>{0}));
    EXPECT_TRUE(lines.cols.empty());
    EXPECT_EQ(rules::fullLines(board).rows, (std::vector<int>{0, 5}));
    EXPECT_EQ(rules::fullLinesThrough(board, {}).count(), 0);
}

TEST(ClassicSave, RecordRoundTripsAtItsOffsets)
{
    classic_save::Record record;
    record.board[3 * 10 + 4] = classic_save::encodeSquare(3, true);
    record.score = 123456;
    record.tray[0] = {8, 5, 3, 1, 2};
    record.gameOver = true;
    const auto bytes = classic_save::encode(record);
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(bytes[34], 13);
    EXPECT_EQ(bytes[100], 0x40);
    EXPECT_EQ(bytes[101], 0xE2);
    EXPECT_EQ(bytes[102], 0x01);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 104, bytes.begin() + 109),
              (std::vector<uint8_t>{8, 5, 3, 1, 2}));
    // An empty slot is FF 01 00 FF FF.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 109, bytes.begin() + 114),
              (std::vector<uint8_t>{0xFF, 1, 0, 0xFF, 0xFF}));
    EXPECT_EQ(bytes[119], 1);

    const auto back = classic_save::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->score, 123456);
    EXPECT_TRUE(back->gameOver);
    EXPECT_TRUE(back->tray[0].holdsPiece());
    EXPECT_FALSE(back->tray[1].holdsPiece());

    EXPECT_EQ(classic_save::decodeSquare(13).colour, 3);
    EXPECT_TRUE(classic_save::decodeSquare(13).star);
    EXPECT_EQ(classic_save::decodeSquare(10).colour, 1);
    EXPECT_TRUE(classic_save::decodeSquare(10).star);
    EXPECT_FALSE(classic_save::decodeSquare(7).star);
    EXPECT_FALSE(classic_save::decode(std::vector<uint8_t>(119, 0)));
    EXPECT_FALSE(classic_save::decode(std::vector<uint8_t>(121, 0)));
}

// A record whose fields leave their ranges is no saved game.
TEST(ClassicSave, ARecordOutOfRangeIsNoSavedGame)
{
    classic_save::Record good;
    good.board[0] = 17;
    good.board[1] = 10;
    good.score = 900;
    good.tray[0] = {41, 7, 9, 8, 3};
    good.tray[2] = {0, 1, 1, classic_save::kNoStar, 0};
    const auto bytes = classic_save::encode(good);
    ASSERT_TRUE(classic_save::decode(bytes)) << "the edges are in range";
    const struct {
        const char* name;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"a square byte of 18", 5, 18},      {"a square byte of 0xFF", 99, 0xFF},
        {"a negative score", 103, 0x80},     {"shape type 42", 104, 42},
        {"a piece of colour 8", 105, 8},     {"a piece of no squares", 106, 0},
        {"a piece of ten squares", 106, 10}, {"a star past the squares", 107, 9},
        {"a game-over byte of 2", 119, 2},
    };
    for (const auto& c : cases) {
        auto bad = bytes;
        bad[c.at] = c.value;
        EXPECT_FALSE(classic_save::decode(bad)) << c.name;
    }
    EXPECT_FALSE(classic_save::decode(std::vector<uint8_t>(120, 0xFF)));
    // An empty slot holds nothing that is read: its other bytes may be anything.
    auto emptySlot = bytes;
    emptySlot[109] = 0xFF, emptySlot[110] = 99, emptySlot[111] = 200;
    EXPECT_TRUE(classic_save::decode(emptySlot));
    // A piece's direction byte is never read back: an unset one (0xFF) still restores it.
    auto unturned = bytes;
    unturned[108] = 0xFF;
    EXPECT_TRUE(classic_save::decode(unturned));
}

TEST(ClassicSave, RandomBytesAreARecordInRangeOrNone)
{
    std::srand(7);
    int records = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes(120);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i < 100 ? std::rand() % 18 : std::rand());
        bytes[103] &= 0x7F; // a score from 0
        bytes[119] &= 1;
        const auto record = classic_save::decode(bytes);
        if (!record)
            continue;
        ++records;
        for (const uint8_t b : record->board) {
            if (b >= 1) {
                const auto sq = classic_save::decodeSquare(b);
                EXPECT_GE(sq.colour, 1);
                EXPECT_LE(sq.colour, 7);
            }
        }
        for (const auto& slot : record->tray) {
            if (slot.holdsPiece()) {
                EXPECT_LT(slot.type, 42);
            }
        }
    }
    EXPECT_GT(records, 0);
}

TEST(Parking, StoredFormOfTheParkedPiece)
{
    struct Case {
        int type, colour, stored;
    };
    for (const Case c : {Case{8, 5, 805}, {17, 7, 1707}, {1, 1, 101}, {0, 3, 3}, {0, 7, 7}}) {
        EXPECT_EQ(parking::encode(c.type, c.colour), c.stored);
        const parking::Parked back = parking::decode(c.stored);
        EXPECT_EQ(back.type, c.type) << c.stored;
        EXPECT_EQ(back.colour, c.colour) << c.stored;
    }
    EXPECT_EQ(parking::encode(-1, -1), parking::kEmptyStored);
    EXPECT_LT(parking::decode(parking::kEmptyStored).type, 0);
    EXPECT_LT(parking::decode(-1).type, 0);
}

TEST(Generator, WeightedWalkSkipsZeroWeightsAndMissingGroups)
{
    struct Case {
        std::vector<int> weights;
        int r;
        size_t groups;
        int expected;
    };
    const std::vector<Case> cases = {
        {{3, 0, 2}, 1, 3, 0},  {{3, 0, 2}, 3, 3, 0}, {{3, 0, 2}, 4, 3, 2},
        {{3, 0, 2}, 5, 3, 2},  {{0, 5}, 1, 2, 1},    {{2, 2}, 3, 1, -1},
        {{2, 2, 2}, 3, 1, -1}, {{1, 4}, 5, 2, 1},    {{4, 1}, 2, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell_types::pickWeighted(c.weights, c.r, c.groups), c.expected) << "r " << c.r;
}

TEST(Generator, ChoosesByScoreThenByForcedRule)
{
    BaseCellTypeMgr mgr;
    mgr.initWithData(R"({
        "version": 3, "star_rate": 0.25,
        "id_groups": [[0], [1, 2], [], [9], "skip"],
        "levels": [
            {"min": 0, "max": 99, "group_weights": [1, 0]},
            {"min": 100, "max": 199, "group_weights": [0, 0, 0, 5]},
            {"min": 150, "max": 160, "group_weights": [0, 0, 0, 0, 0, 4]},
            {"min": 100, "max": -1, "group_weights": [0, 1]}
        ],
        "force": [
            {"desc": "after a revive", "need_revive": true, "is_all": false, "min": 0, "max": 50,
             "group_weights": [0, 0, 0, 1]},
            {"desc": "total", "need_revive_times": 1, "is_all": true, "min": 1000, "max": -1,
             "group_weights": [1]}
        ]})");
    EXPECT_EQ(mgr.version(), 3);
    EXPECT_FLOAT_EQ(mgr.getStarRate(), 0.25f);
    ASSERT_EQ(mgr.groups().size(), 4u);
    k2d::Random::seed(11);
    // Both ends of a range belong to it; overlapping ranges go to the first in the file.
    EXPECT_EQ(mgr.getCanRandomIds(0), IdGroup{0});
    EXPECT_EQ(mgr.getCanRandomIds(99), IdGroup{0});
    EXPECT_EQ(mgr.getCanRandomIds(155), IdGroup{9});
    EXPECT_EQ(mgr.getCanRandomIds(199), IdGroup{9});
    // A max of -1 has no upper bound.
    EXPECT_EQ(mgr.getCanRandomIds(250000), (IdGroup{1, 2}));
    // Negative scores match no level: the first group.
    EXPECT_EQ(mgr.getCanRandomIds(-5), IdGroup{0});

    // No revive used yet: the rule that needs one never applies.
    EXPECT_TRUE(mgr.getForceRandomIds(0, 10, 2).empty());
    EXPECT_EQ(mgr.getForceRandomIds(900, 10, 1), IdGroup{9});
    // is_all adds the score before the revive; need_revive_times 1 needs a revive left.
    EXPECT_EQ(mgr.getForceRandomIds(990, 60, 1), IdGroup{0});
    EXPECT_TRUE(mgr.getForceRandomIds(990, 60, 0).empty());
}

TEST(Generator, ALevelThatPointsPastTheGroupsFallsThrough)
{
    BaseCellTypeMgr mgr;
    mgr.initWithData(R"({"id_groups": [[5], [6]],
        "levels": [{"min": 0, "max": -1, "group_weights": [0, 0, 9]},
                   {"min": 0, "max": -1, "group_weights": [0, 1]}]})");
    EXPECT_EQ(mgr.getCanRandomIds(40), IdGroup{6});
}

TEST(Generator, WeightsBelowOneOrNoGroupGiveNothing)
{
    BaseCellTypeMgr mgr;
    mgr.initWithData(
        R"({"id_groups": [[], [4]], "levels": [{"min": 0, "max": -1, "group_weights": [0, 0]}]})");
    EXPECT_TRUE(mgr.getRandomIds({0, 0}).empty());
    EXPECT_TRUE(mgr.getRandomIds({-3, 2}).empty());
    // The level draws nothing, so the first group is the answer: an empty one.
    EXPECT_TRUE(mgr.getCanRandomIds(10).empty());
    BaseCellTypeMgr broken;
    broken.initWithData("{ not json");
    EXPECT_TRUE(broken.groups().empty());
    EXPECT_TRUE(broken.getCanRandomIds(10).empty());
}

TEST(Generator, PackagedConfigurationsOfferEveryShape)
{
    for (const char* name : {"typesClassic", "typesChallenge", "typesActivity"}) {
        BaseCellTypeMgr mgr;
        std::ifstream file(std::string(KORVANE_SOURCE_DIR) + "/assets/db/" + name + ".json");
        mgr.initWithData(std::string(std::istreambuf_iterator<char>(file), {}));
        std::set<int> ids;
        for (const IdGroup& g : mgr.groups())
            ids.insert(g.begin(), g.end());
        EXPECT_EQ(ids.size(), 42u) << name;
        ASSERT_FALSE(mgr.levels().empty()) << name;
        EXPECT_EQ(mgr.levels().front().min, 0) << name;
        EXPECT_EQ(mgr.levels().back().max, -1) << name;
    }
}

} // namespace
