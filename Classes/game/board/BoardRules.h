// BoardRules: the rules of the 10 x 10 board that need no scene: which cells a piece
// covers, whether it fits, which rows and columns a move completes, and what a move
// scores. The boards (GameBoardBase), the tray and the bot call them; the tests check
// them on their own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/board/BoardGeometry.h"
#include "game/board/ShapeTable.h"

namespace rules {

inline constexpr int kBoardSize = board_geometry::kLines;
inline constexpr uint16_t kFullLine = (1u << kBoardSize) - 1;
inline constexpr int kPointsPerSquare = 10;

// Occupied cells, one bit per column in a word per row (row 0 at the bottom).
struct BoardBits {
    std::array<uint16_t, kBoardSize> rows{};

    [[nodiscard]] static bool inside(int row, int col)
    {
        return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize;
    }
    [[nodiscard]] bool occupied(int row, int col) const { return (rows[size_t(row)] >> col) & 1u; }
    void set(int row, int col, bool on)
    {
        if (on)
            rows[size_t(row)] = uint16_t(rows[size_t(row)] | (1u << col));
        else
            rows[size_t(row)] = uint16_t(rows[size_t(row)] & ~(1u << col));
    }
    [[nodiscard]] bool rowFull(int row) const { return rows[size_t(row)] == kFullLine; }
    [[nodiscard]] bool colFull(int col) const;
    [[nodiscard]] int count() const;
};

using Coords = std::vector<shapes::Offset>;

// The cells of a piece of `type` in `direction` with its head at `head`, in build order.
[[nodiscard]] Coords cover(int type, int direction, shapes::Offset head, int mode = 0);
// Every cell inside the board and empty; an empty list does not fit.
[[nodiscard]] bool isEmptyFor(const BoardBits& board, const Coords& cells);
// Fits at head unturned, or with anyTurn also turned (modes 1, 2, 3 in that order).
[[nodiscard]] bool fitsAt(const BoardBits& board, int type, int direction, shapes::Offset head, bool anyTurn);
// Some empty cell, rows 9 down to 0 and columns 0 to 9, where it fits.
[[nodiscard]] bool fitsAnywhere(const BoardBits& board, int type, int direction, bool anyTurn);

struct Lines {
    std::vector<int> rows; // ascending
    std::vector<int> cols; // ascending
    [[nodiscard]] int count() const { return int(rows.size() + cols.size()); }
};
// The full rows and columns that pass through the given cells.
[[nodiscard]] Lines fullLinesThrough(const BoardBits& board, const Coords& cells);
// Every full row and column of the board.
[[nodiscard]] Lines fullLines(const BoardBits& board);
// Empties those rows and columns.
void clearLines(BoardBits& board, const Lines& lines);

// Bonus of a move that completes `lines` rows and columns at once.
[[nodiscard]] int lineBonus(int lines);
// Seconds of vibration for a clear of `lines` lines (0 for one line or none).
[[nodiscard]] float vibrationSeconds(int lines);

} // namespace rules
