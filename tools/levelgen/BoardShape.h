// BoardShape: the occupied squares of a daily board, the part of a level a player plays
// (colours and ice aside), and how far apart two of them are.
//
// Two boards are the same puzzle when one is the other turned, mirrored or moved as a
// whole, so both measures below see past the eight turns and mirrors and every shift:
// - `canonicalShape` is one representative of all those images (the least of the eight
//   turns and mirrors, each moved to the lowest row and the leftmost column), so two
//   boards are the same puzzle exactly when their canonical shapes are equal;
// - `shapeDistance` is the number of squares in which two boards differ: the size of the
//   symmetric difference of their occupied squares, minimised over the eight turns and
//   mirrors of one and every shift of it against the other. A shift may take squares past
//   the board's edge, where they still count; so it is never more than the same minimum
//   over the shifts that keep both on the board, and a bound on it is a bound on that.
//   It is 0 exactly for the same puzzle, and symmetric.
#pragma once

#include <array>
#include <cstdint>

#include "levelgen/LevelRecipe.h"

namespace levelgen {

// One mask per row, row 0 at the bottom, one bit per column (column 0 at bit 0).
using BoardShape = std::array<uint16_t, kSide>;

inline constexpr int kSymmetries = 8;

int squaresOf(const BoardShape& shape);
// One of the eight turns and mirrors of the whole board: bit 2 swaps rows and columns,
// bit 1 turns rows upside down, bit 0 mirrors columns.
BoardShape transformedShape(const BoardShape& shape, int symmetry);
// The shape moved down and left until it touches row 0 and column 0.
BoardShape normalisedShape(const BoardShape& shape);
BoardShape canonicalShape(const BoardShape& shape);

// The distance above, or `atMost` when it is at least that: the search stops as soon as no
// turn and shift can come below what it has, so a check against a small bound is quick.
int shapeDistance(const BoardShape& a, const BoardShape& b, int atMost);

} // namespace levelgen
