// TrialMasks: the bit-mask board shared by the trial players of both level generators
// (the daily levels' and the events'). A board is ten row masks, one bit per column and
// row 0 at the bottom; a piece is its shape's rows in the same form, so a fit, the lines
// a placement completes and the measure of a board are a few word operations each.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/ShapeTable.h"

namespace levelgen {

using RowMasks = std::array<uint16_t, rules::kBoardSize>;

inline constexpr int kMaxShapeSide = 5;

struct ShapeMask {
    int width = 0, height = 0;
    std::array<uint16_t, kMaxShapeSide> rows{}; // from its lowest row up, leftmost column at bit 0
    std::vector<shapes::Offset> cells;          // from the lowest row and leftmost column
};

// Every shape type unturned, indexed by type.
const std::array<ShapeMask, shapes::kTypeCount>& shapeMasks();

// Whether the shape, its lowest-left square at (row, col), lies on empty squares only.
bool fits(const RowMasks& board, const ShapeMask& m, int row, int col);
bool fitsAnywhere(const RowMasks& board, int type);

// The full rows and columns of a board, one bit each, and how many lines that is.
struct FullLines {
    uint16_t rows = 0, cols = 0;
    int count = 0;
};
FullLines fullLines(const RowMasks& board);

// The board turned on its side: one mask per column, one bit per row.
RowMasks columns(const RowMasks& board);
// Edges between filled and empty along each line, the walls counting as filled.
int transitions(const RowMasks& lines);
// Empty squares shut in on all four sides (the walls counting as filled).
int holes(const RowMasks& board);

} // namespace levelgen
