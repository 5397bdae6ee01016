// The trial player works on row bit masks: a placement, its clears and the measure of
// the board it leaves are a few dozen word operations, so a year of trials takes seconds.
#include "levelgen/LevelPlayer.h"

#include <bit>

#include "game/board/BoardRules.h"
#include "levelgen/TrialMasks.h"

namespace levelgen {
namespace {

constexpr uint16_t kFull = rules::kFullLine;

// Places the piece and clears what it completes; the points of the move.
int place(TrialBoard& b, const ShapeMask& m, int row, int col)
{
    for (int k = 0; k < m.height; ++k)
        b.rows[size_t(row + k)] = uint16_t(b.rows[size_t(row + k)] | (m.rows[size_t(k)] << col));
    const FullLines full = fullLines(b.rows);
    if (full.count) {
        for (int r = 0; r < kSide; ++r) {
            const uint16_t clear = (full.rows >> r) & 1u ? kFull : full.cols;
            for (int c = 0; c < kSide; ++c) {
                if (!((clear >> c) & 1u))
                    continue;
                uint8_t& ice = b.ice[size_t(r * kSide + c)];
                if (ice)
                    --ice;
                else
                    b.rows[size_t(r)] = uint16_t(b.rows[size_t(r)] & ~(1u << c));
            }
        }
    }
    return int(m.cells.size()) * rules::kPointsPerSquare + rules::lineBonus(full.count);
}

// Columns where a run of `n` empty squares starts in a row.
uint16_t freeRuns(uint16_t row, int n)
{
    unsigned run = ~unsigned(row) & kFull;
    for (int k = 1; k < n; ++k)
        run &= ~unsigned(row) >> k;
    return uint16_t(run & (kFull >> (n - 1)));
}

// Higher is a board that takes more of what is to come.
int measure(const TrialBoard& b)
{
    const auto cols = columns(b.rows);
    bool square3 = false, long5Row = false, long5Col = false;
    for (int r = 0; r < kSide; ++r) {
        long5Row = long5Row || freeRuns(b.rows[size_t(r)], 5);
        long5Col = long5Col || freeRuns(cols[size_t(r)], 5);
        if (r + 2 < kSide)
            square3 = square3 || (freeRuns(b.rows[size_t(r)], 3) & freeRuns(b.rows[size_t(r + 1)], 3) &
                                  freeRuns(b.rows[size_t(r + 2)], 3));
    }
    return -6 * (transitions(b.rows) + transitions(cols)) - 25 * holes(b.rows) - (square3 ? 0 : 60) -
           (long5Row ? 0 : 20) - (long5Col ? 0 : 20);
}

struct Move {
    int slot = -1, row = 0, col = 0, value = 0;
};

Move bestMove(const TrialBoard& b, const std::array<int, 3>& tray)
{
    const auto& masks = shapeMasks();
    Move best;
    for (int slot = 0; slot < 3; ++slot) {
        if (tray[size_t(slot)] < 0)
            continue;
        const ShapeMask& m = masks[size_t(tray[size_t(slot)])];
        for (int row = 0; row + m.height <= kSide; ++row) {
            for (int col = 0; col + m.width <= kSide; ++col) {
                if (!fits(b.rows, m, row, col))
                    continue;
                TrialBoard after = b;
                const int points = place(after, m, row, col);
                const int value = 2 * points + measure(after);
                if (best.slot < 0 || value > best.value)
                    best = {slot, row, col, value};
            }
        }
    }
    return best;
}

} // namespace

bool fitsEveryShape(const TrialBoard& board)
{
    for (int type = 0; type < shapes::kTypeCount; ++type)
        if (!fitsAnywhere(board.rows, type))
            return false;
    return true;
}

int playTrial(const TrialBoard& start, const PieceSupply& supply, uint64_t seed, int cap)
{
    LevelRandom random(seed);
    TrialBoard board = start;
    int score = 0;
    std::array<int, 3> tray{-1, -1, -1};
    bool first = true;
    while (score < cap) {
        if (tray[0] < 0 && tray[1] < 0 && tray[2] < 0) {
            for (int& slot : tray)
                slot = supply.next(score, random);
            // The first tray of a game comes before the board can be asked.
            if (!first && !fitsAnywhere(board.rows, tray[0]) && !fitsAnywhere(board.rows, tray[1]) &&
                !fitsAnywhere(board.rows, tray[2]))
                tray[0] = 0;
            first = false;
        }
        const Move move = bestMove(board, tray);
        if (move.slot < 0)
            break;
        score += place(board, shapeMasks()[size_t(tray[size_t(move.slot)])], move.row, move.col);
        tray[size_t(move.slot)] = -1;
    }
    return score;
}

} // namespace levelgen
