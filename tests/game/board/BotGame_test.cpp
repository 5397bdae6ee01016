// Whole seeded games played by the bot through real touches. After every move the board,
// the score and the 120 saved bytes must agree with a small model of the rules kept
// here, apart from the game's code: a piece's cells are read off its squares as they
// stand, and the model places them, clears the full rows and columns through them and
// adds 10 a square and the line bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "BoardScene.h"
#include "Bot.h"
#include "GameHarness.h"
#include "app/GameData.h"
#include "game/board/Cell.h"
#include "game/board/GameBoard.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"

namespace korvane::test {
namespace {

// Squares are indexed [row][column], the order of the first hundred saved bytes. The score starts
// at 0, so the model matches a new game only, not a restored one.
struct Model {
    std::array<std::array<bool, 10>, 10> cell{};
    int score = 0;

    // The bonus for 1, 2, 3, 4, 5 and 6 or more lines at once.
    static int bonus(int lines)
    {
        // Index 0 keeps a move without lines free of bonus, and the cap keeps larger counts inside
        // the table: 9 lines read entry 6, which is 2000.
        static constexpr int kBonus[] = {0, 100, 200, 600, 1000, 1500, 2000};
        return kBonus[std::min(lines, 6)];
    }

    // Expects coordinates from 0 to 9, since they index the array unchecked. All squares are set
    // before any line is tested, because a line may need several of them to be full.
    void place(const std::vector<std::pair<int, int>>& cells)
    {
        for (const auto& [r, c] : cells)
            cell[size_t(r)][size_t(c)] = true;
        std::vector<int> rows, cols;
        // Only rows and columns through the move are tested. Two squares of the piece in the same
        // row find that row twice, so the searches below keep it from being counted twice.
        for (const auto& [r, c] : cells) {
            bool rowFull = true, colFull = true;
            for (int i = 0; i < 10; ++i) {
                rowFull = rowFull && cell[size_t(r)][size_t(i)];
                colFull = colFull && cell[size_t(i)][size_t(c)];
            }
            if (rowFull && std::find(rows.begin(), rows.end(), r) == rows.end())
                rows.push_back(r);
            if (colFull && std::find(cols.begin(), cols.end(), c) == cols.end())
                cols.push_back(c);
        }
        // Clearing waits until every full line is known. Emptying a full row any earlier would
        // break a full column crossing it, and the column would be missed.
        for (const int r : rows)
            cell[size_t(r)].fill(false);
        for (const int c : cols) {
            for (auto& row : cell)
                row[size_t(c)] = false;
        }
        // Three squares that complete two rows and a column score 10 * 3 + 600 = 630; the crossing
        // squares earn nothing extra.
        score += 10 * int(cells.size()) + bonus(int(rows.size() + cols.size()));
    }
};

// The cells a piece covers with its head square on (row, col), from where its squares
// sit inside it (65 points apart).
std::vector<std::pair<int, int>> cellsOf(const Cell& piece, int row, int col)
{
    // The first square is the head, and the others are measured from it, so it comes out as
    // exactly (row, col). The piece must have at least one square.
    const auto& squares = piece.getGrids();
    const k2d::Vec2 head = squares.front().grid->getPosition();
    std::vector<std::pair<int, int>> out;
    for (const Pos& p : squares) {
        const k2d::Vec2 d = p.grid->getPosition() - head;
        // The vertical distance gives the row and the horizontal one the column, so rows grow
        // upwards. With the head on (5, 5), a square at x -65, y 130 lands on (7, 4). Rounding
        // absorbs small fractions in the positions.
        out.emplace_back(row + int(std::lround(d.y / 65.f)), col + int(std::lround(d.x / 65.f)));
    }
    return out;
}

std::vector<uint8_t> savedBytes()
{
    // Read afresh on each call. A file that cannot be opened gives an empty vector, which the size
    // check in agrees reports.
    std::ifstream file(GameLayerData::savePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

::testing::AssertionResult agrees(const Model& model, const BoardScene& scene)
{
    const rules::BoardBits board = scene.board()->occupancy();
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            if (board.occupied(r, c) != model.cell[size_t(r)][size_t(c)])
                return ::testing::AssertionFailure() << "board differs at " << r << "," << c;
        }
    }
    const int score = GameData::getInstance()->getCurScoreNum();
    if (score != model.score)
        return ::testing::AssertionFailure() << "score " << score << ", model " << model.score;
    const std::vector<uint8_t> bytes = savedBytes();
    // Guards the fixed offsets below, which reach up to byte 119.
    if (bytes.size() != 120)
        return ::testing::AssertionFailure() << "saved " << bytes.size() << " bytes";
    for (int i = 0; i < 100; ++i) {
        // Any value but 0 counts as a taken square, so colours are not compared. Byte 34 is row 3,
        // column 4.
        if ((bytes[size_t(i)] != 0) != model.cell[size_t(i / 10)][size_t(i % 10)])
            return ::testing::AssertionFailure() << "saved board differs at byte " << i;
    }
    // The score is stored lowest byte first: 630 is 0x76, 0x02, 0, 0. The bytes are widened to
    // unsigned before the shifts so that a high top byte cannot overflow a signed int.
    const int32_t saved = int32_t(uint32_t(bytes[100]) | uint32_t(bytes[101]) << 8 |
                                  uint32_t(bytes[102]) << 16 | uint32_t(bytes[103]) << 24);
    if (saved != model.score)
        return ::testing::AssertionFailure() << "saved score " << saved << ", model " << model.score;
    const std::vector<Cell*>& tray = scene.tray()->getNextCellsVec();
    for (size_t slot = 0; slot < 3; ++slot) {
        // Slots take five bytes each from 104, so the last one ends at 118, just before the
        // game-over byte. Only the first three bytes of a slot are compared.
        const uint8_t* s = &bytes[104 + slot * 5];
        const Cell* piece = tray[slot];
        const std::array<uint8_t, 3> expected =
            piece ? std::array<uint8_t, 3>{uint8_t(piece->getType()), uint8_t(piece->getFileNum()),
                                           uint8_t(piece->getGirdCount())}
                  : std::array<uint8_t, 3>{0xFF, 1, 0};
        if (s[0] != expected[0] || s[1] != expected[1] || s[2] != expected[2])
            return ::testing::AssertionFailure() << "saved slot " << slot << " differs";
    }
    if (bytes[119] != (scene.gameOver() ? 1 : 0))
        return ::testing::AssertionFailure() << "game-over byte " << int(bytes[119]);
    return ::testing::AssertionSuccess();
}

// The score is the model's, not the game's. A move that fails the check ends the loop before it is
// added to moves.
struct GameResult {
    int score = 0;
    int moves = 0;
    int parks = 0;
    bool over = false;
};

// One seeded game, checked against the model after every move.
GameResult playGame(uint32_t seed, Bot::Policy policy, int maxMoves)
{
    HarnessOptions options;
    // Both harness seeds and the bot share one number, so the seed printed with a failure is
    // enough to play the same game again.
    options.seed = seed;
    options.cSeed = seed;
    GameHarness game(options);
    EXPECT_TRUE(game.started());
    // Declared after the harness and so destroyed before it.
    BoardScene scene(game);
    Bot bot(game, policy, seed);
    Model model;
    GameResult result;
    for (; result.moves < maxMoves && !scene.gameOver(); ++result.moves) {
        const BotMove move = bot.choose();
        if (move.kind == BotMove::Kind::None)
            break;
        Cell* piece = Bot::pieceOf(move.slot);
        // Worked out before the move is played, while the piece still sits in its slot. The
        // pointer is not used again afterwards.
        const auto cells = move.kind == BotMove::Kind::Place ? cellsOf(*piece, move.row, move.col)
                                                             : std::vector<std::pair<int, int>>{};
        bot.play(move);
        // None has already left the loop, so the other branch is a park. It leaves the model as it
        // was, and the check then expects the board and score to be unchanged too.
        if (move.kind == BotMove::Kind::Place)
            model.place(cells);
        else
            ++result.parks;
        const auto check = agrees(model, scene);
        if (!check) {
            // The board and the model side by side, a pair of marks a square.
            const rules::BoardBits b = scene.board()->occupancy();
            const std::string picture = boardPicture(
                [&](int r, int c) {
                    return std::string(b.occupied(r, c) ? "#" : ".") +
                           (model.cell[size_t(r)][size_t(c)] ? "#" : ".") + " ";
                },
                PictureRows::AsShown);
            std::printf("%s", picture.c_str());
            std::printf("move kind %d slot %d at %d,%d\n", int(move.kind), move.slot, move.row, move.col);
        }
        // An ASSERT macro cannot be used in a function that returns a value, hence the explicit
        // break. Going on would only repeat the same disagreement after each later move.
        EXPECT_TRUE(check) << "seed " << seed << " move " << result.moves;
        if (!check)
            break;
    }
    result.score = model.score;
    result.over = scene.gameOver();
    if (policy == Bot::Policy::LookAhead && seed == 3) {
        game.drawFrames(1);
        game.screenshot("board_bot_game");
    }
    return result;
}

int median(std::vector<int> v)
{
    // Sorts its own copy, leaving the caller's order alone. Nine scores give the fifth; an even
    // count gives the upper of the middle two.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

TEST(BotGame, SeededGamesAgreeWithTheModelAfterEveryMove)
{
    for (const uint32_t seed : {3u, 17u}) {
        const GameResult r = playGame(seed, Bot::Policy::LookAhead, 60);
        EXPECT_GT(r.score, 0);
    }
}

TEST(BotGame, RandomPlayEndsInAGameOverThatTheSaveRecords)
{
    // The game has to end within 400 moves, or the expectation below fails. The last check inside
    // playGame is what compares the saved game-over byte.
    const GameResult r = playGame(5, Bot::Policy::Random, 400);
    EXPECT_TRUE(r.over);
}

// The medians that tune the generator's configuration; run with --gtest_also_run_disabled_tests.
TEST(BotGame, DISABLED_MedianScoresOfTheBotAndOfRandomPlay)
{
    std::vector<int> bot, random;
    for (uint32_t seed = 1; seed <= 9; ++seed) {
        // These games are checked against the model as well, so a mismatch cuts one short and
        // lowers its score.
        const GameResult b = playGame(seed, Bot::Policy::LookAhead, 3000);
        const GameResult r = playGame(seed, Bot::Policy::Random, 3000);
        std::printf("seed %u: bot %d in %d moves%s, random %d in %d moves\n", seed, b.score, b.moves,
                    b.over ? "" : " (not over)", r.score, r.moves);
        bot.push_back(b.score);
        random.push_back(r.score);
    }
    std::printf("median score: bot %d, random %d\n", median(bot), median(random));
}

} // namespace
} // namespace korvane::test
