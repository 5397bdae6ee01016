// BoardDecoration: where an ornament may go on a motif. An ornament is copied by every
// turn and mirror (about the motif's own box) that leaves the motif's shape as it is, so a
// heart with a dot on its left has the same dot on its right and a ring its dot in all
// four corners; a motif that no turn leaves as it is takes its copy half a turn round,
// across from the first. Added ornaments stand apart from the motif, not even touching it
// at a corner, so they read as figures of their own; cut ones lie inside the motif, every
// side of a cut square on the motif, so they read as windows in it.
#pragma once

#include <vector>

#include "levelgen/BoardShape.h"
#include "levelgen/LevelRecipe.h"

namespace levelgen {

// The turns and mirrors (numbered as for transformedShape) that leave the shape as it is
// when made about its own bounding box; the identity, 0, always.
std::vector<int> selfSymmetries(const BoardShape& shape);

struct PlacedSquare {
    int index = 0; // row * 10 + column, row 0 at the bottom
    int role = 0;  // the ornament's role, 0 for a cut square
    bool icy = false;
};

// The ornament turned by `turn` (0 to 7) with its lowest-left square at (row, col), with
// its copies by the motif's symmetries; empty when any copy leaves the board or breaks
// the rules above. A square that two copies share is listed once.
std::vector<PlacedSquare> placeOrnament(const BoardShape& motif, const Ornament& ornament, int turn, int row,
                                        int col);

// Every place the ornament may go on the motif, each turn of it that looks different and
// each square, in a fixed order.
std::vector<std::vector<PlacedSquare>> ornamentPlaces(const BoardShape& motif, const Ornament& ornament);

} // namespace levelgen
