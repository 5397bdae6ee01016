// Motifs: the drawn figures that event boards start from, as a table of 10 x 10 pictures
// whose letters are colour roles ('a', 'b', 'c'; '.' is an empty cell), top row first.
// None fills a whole row or column. A level picks one by how crowded it may be, may turn
// it upside down, and gives each role a colour of its event's palette.
#pragma once

#include <span>
#include <string_view>

namespace eventgen {

struct Motif {
    std::string_view name;
    std::string_view rows[10]; // row 9 (top) first
};

std::span<const Motif> motifs();

// Cells the motif fills.
int motifCells(const Motif& motif);
// The role letter at (row, col), row 0 at the bottom; '.' for none.
char motifRole(const Motif& motif, int row, int col, bool upsideDown);

} // namespace eventgen
