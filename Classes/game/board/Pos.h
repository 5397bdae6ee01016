// Pos: a board coordinate, row first (row 0 at the bottom, column 0 at the left), with
// the square that lies or will lie there. Inside a piece the same type holds offsets
// from the head square.
#pragma once

#include <vector>

class Grid;

struct Pos {
    int row = 0;
    int col = 0;
    Grid* grid = nullptr;
};

using PosList = std::vector<Pos>;

// Sort orders of a clear: row then column, and column then row, ascending.
inline bool comparer_row(const Pos& a, const Pos& b)
{
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}
inline bool comparer_col(const Pos& a, const Pos& b)
{
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}
