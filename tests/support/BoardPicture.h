// A text picture of the board's squares, for assertions and failure messages: a line a row
// from row 9 down, as the screen shows it, or the rows from row 0 on in one run of 100.
// Plain pictures write '#' for a square and '.' for none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/board/BoardRules.h"

class Grid;

namespace korvane::test {

enum class PictureRows {
    AsShown,      // row 9 first, each row ending in '\n'
    RowZeroFirst, // row 0 first, no line breaks
};

inline constexpr int kBoardSide = 10;

// `square(row, col)` for every square, in the order of `rows`.
std::string boardPicture(const std::function<std::string(int row, int col)>& square, PictureRows rows);
// The running game's board (all '.' without one).
std::string boardPicture(PictureRows rows = PictureRows::AsShown);
// The running game's board, each square (null for none) as `square` writes it.
std::string boardPicture(const std::function<std::string(const Grid*)>& square, PictureRows rows);
std::string boardPicture(const rules::BoardBits& bits, PictureRows rows = PictureRows::AsShown);
// A saved board: a byte a square, row 0 first, 0 for none.
std::string boardPicture(const std::array<uint8_t, 100>& saved, PictureRows rows);

} // namespace korvane::test
