// LevelPlay: what the level targets do with a level once it decodes: its squares laid on
// the game's board model, and a few moves played on it by the game's own rules (each
// piece at the first place it fits, full lines cleared), as the play screen would.
#pragma once

#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/ShapeTable.h"

namespace fuzz {

inline constexpr int kMovesPlayed = 6;

// `occupied(i)` says whether square i (row * 10 + column, row 0 at the bottom) holds a
// square; `pieces` are shape types as the level names them, valid or not.
template <typename Occupied>
void playLevel(Occupied occupied, const std::vector<int>& pieces)
{
    rules::BoardBits board;
    for (int row = 0; row < rules::kBoardSize; ++row)
        for (int col = 0; col < rules::kBoardSize; ++col)
            if (occupied(row * rules::kBoardSize + col))
                board.set(row, col, true);
    int moves = 0;
    for (size_t i = 0; moves < kMovesPlayed && !pieces.empty(); ++i) {
        const int type = pieces[i % pieces.size()];
        if (i >= pieces.size() * 2)
            break;
        bool placed = false;
        for (int row = 0; row < rules::kBoardSize && !placed; ++row)
            for (int col = 0; col < rules::kBoardSize && !placed; ++col) {
                const rules::Coords cells = rules::cover(type, 0, {int8_t(row), int8_t(col)});
                if (!rules::isEmptyFor(board, cells))
                    continue;
                for (const auto c : cells)
                    board.set(c.row, c.col, true);
                rules::clearLines(board, rules::fullLinesThrough(board, cells));
                placed = true;
            }
        moves += placed ? 1 : 0;
    }
}

} // namespace fuzz
