/*
 * Builds a bonus for a bot's first move out of what the event level still lacks. Each call weighs
 * the 100 cells of the live board, lays the piece on a copy of the board it is given and adds up
 * two sums: a large one for weighted cells in lines that fill up, a small one for those left over.
 * The weights come from the live game and the fills from the argument, so both must show the same
 * position.
 */
#include "EventAim.h"

#include <set>

#include "activity/ActivityGameData.h"
#include "game/board/ActivityGameBoard.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/board/GridBasketChild.h"

namespace korvane::test {
namespace {

constexpr int kClearWeight = 400;
constexpr int kPullWeight = 5;

struct Wanted {
    std::array<std::array<int, 10>, 10> weight{}; // per cell: what clearing it brings
    bool any = false;
};

Wanted wantedNow()
{
    Wanted w;
    auto* board = dynamic_cast<ActivityGameBoard*>(GameLayerData::getIntance()->getCurGameBoard());
    ActivityGameData* run = ActivityGameData::getInstance();
    if (!board || run->isScore())
        return w;
    auto wants = [run](int id) { return run->isTarget(id) && !run->isFinishTarget(id); };
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            int value = 0;
            if (const Grid* square = board->getGrid(row, col)) {
                const int id = square->targetId();
                const bool iced = square->getCoverType() > 0;
                if (square->getGridType() == Grid::kBasketJewel)
                    value += wants(Grid::kBasketJewel) ? 1 : 0;
                else if (wants(id))
                    value += iced ? 1 : 3;
                // Added to what the square itself brings: a wanted square without cover over a
                // wanted bubble weighs 3 + 3 = 6, an iced one 1 + 1 = 2.
                if (board->getUnderGrid(row, col) && wants(Grid::kBubbleTarget))
                    value += iced ? 1 : 3;
            } else if (board->getUnderGrid(row, col) && wants(Grid::kBubbleTarget)) {
                value += 1; // a square must land on it first
            }
            w.weight[size_t(row)][size_t(col)] = value;
            w.any = w.any || value > 0;
        }
    return w;
}

} // namespace

Bot::Aim eventAim()
{
    return [](const rules::BoardBits& board, const rules::Coords& cells) {
        const Wanted w = wantedNow();
        if (!w.any)
            return 0;
        rules::BoardBits after = board;
        for (const auto c : cells)
            after.set(c.row, c.col, true);
        const rules::Lines lines = rules::fullLinesThrough(after, cells);
        int value = 0;
        std::set<std::pair<int, int>> counted;
        // A cell where a full row crosses a full column is offered twice; the set lets only the
        // first count.
        auto take = [&](int row, int col) {
            if (counted.insert({row, col}).second)
                value += kClearWeight * w.weight[size_t(row)][size_t(col)];
        };
        for (const int row : lines.rows)
            for (int col = 0; col < 10; ++col)
                take(row, col);
        for (const int col : lines.cols)
            for (int row = 0; row < 10; ++row)
                take(row, col);
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                if (!w.weight[size_t(row)][size_t(col)] || counted.count({row, col}))
                    continue;
                int rowFill = 0, colFill = 0;
                for (int i = 0; i < 10; ++i) {
                    rowFill += after.occupied(row, i);
                    colFill += after.occupied(i, col);
                }
                // Weight 3 with fills of 6 and 4 gives 5 * 3 * (36 + 16) / 10 = 78, against 1200
                // for a clear. Squaring favours one nearly full line: fills of 9 and 1 sum to 82,
                // 5 and 5 only to 50.
                value += kPullWeight * w.weight[size_t(row)][size_t(col)] *
                         (rowFill * rowFill + colFill * colFill) / 10;
            }
        return value;
    };
}

} // namespace korvane::test
