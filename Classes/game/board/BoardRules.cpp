/*
 * Works out where a piece may lie on a board held as one word per row, which lines are full and
 * what clearing them earns. cover turns a type, direction and head into cells, isEmptyFor tests
 * those cells, and the two fit searches are built on that pair. After a move the caller sets the
 * piece's cells in the board first, then asks for the full lines, then clears them. Only
 * clearLines changes a board, and nothing is kept between calls.
 */
#include "game/board/BoardRules.h"

#include <algorithm>
#include <bit>

namespace rules {
namespace {

// Points for 1 to 5 lines; 6 or more earn the last.
constexpr std::array<int, 7> kLineBonus = {0, 100, 200, 600, 1000, 1500, 2000};
constexpr float kVibrationPerLine = 0.05f;
constexpr int kVibrationMaxLines = 4;

} // namespace

bool BoardBits::colFull(int col) const
{
    return std::all_of(rows.begin(), rows.end(), [col](uint16_t r) { return (r >> col) & 1u; });
}

int BoardBits::count() const
{
    int n = 0;
    for (const uint16_t r : rows)
        n += std::popcount(r);
    return n;
}

Coords cover(int type, int direction, shapes::Offset head, int mode)
{
    Coords cells;
    // An unknown type counts as a single square lying on its head.
    if (!shapes::isValidType(type)) {
        cells.push_back(head);
        return cells;
    }
    for (const shapes::Offset o : shapes::squares(type, direction))
        cells.push_back(shapes::place(head, o, mode));
    return cells;
}

bool isEmptyFor(const BoardBits& board, const Coords& cells)
{
    // std::all_of is true for an empty list, so without this test a piece with no cells would fit
    // everywhere.
    if (cells.empty())
        return false;
    return std::all_of(cells.begin(), cells.end(), [&](shapes::Offset c) {
        // inside must come first, because occupied indexes the row and shifts by the column
        // unchecked.
        return BoardBits::inside(c.row, c.col) && !board.occupied(c.row, c.col);
    });
}

bool fitsAt(const BoardBits& board, int type, int direction, shapes::Offset head, bool anyTurn)
{
    const int modes = anyTurn ? 4 : 1;
    for (int mode = 0; mode < modes; ++mode) {
        if (isEmptyFor(board, cover(type, direction, head, mode)))
            return true;
    }
    return false;
}

bool fitsAnywhere(const BoardBits& board, int type, int direction, bool anyTurn)
{
    for (int row = kBoardSize - 1; row >= 0; --row) {
        for (int col = 0; col < kBoardSize; ++col) {
            // A head on an occupied cell is passed over before any cell list is built.
            if (!board.occupied(row, col) &&
                fitsAt(board, type, direction, {int8_t(row), int8_t(col)}, anyTurn))
                return true;
        }
    }
    return false;
}

Lines fullLinesThrough(const BoardBits& board, const Coords& cells)
{
    Lines lines;
    for (const shapes::Offset c : cells) {
        if (!BoardBits::inside(c.row, c.col))
            continue;
        if (board.rowFull(c.row))
            lines.rows.push_back(c.row);
        if (board.colFull(c.col))
            lines.cols.push_back(c.col);
    }
    // Cells of one piece often share a line: three cells in row 4 give {4, 4, 4}. std::unique
    // drops only neighbouring repeats, so the list is sorted first and ends as {4}.
    for (auto* list : {&lines.rows, &lines.cols}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return lines;
}

Lines fullLines(const BoardBits& board)
{
    Lines lines;
    for (int i = 0; i < kBoardSize; ++i) {
        if (board.rowFull(i))
            lines.rows.push_back(i);
        if (board.colFull(i))
            lines.cols.push_back(i);
    }
    return lines;
}

// Both lists must be found before this runs. Emptying a row takes a bit out of each column, so a
// full column looked for afterwards would no longer be found.
void clearLines(BoardBits& board, const Lines& lines)
{
    for (const int row : lines.rows)
        board.rows[size_t(row)] = 0;
    for (const int col : lines.cols) {
        for (int row = 0; row < kBoardSize; ++row)
            board.set(row, col, false);
    }
}

int lineBonus(int lines)
{
    if (lines <= 0)
        return 0;
    return kLineBonus[size_t(std::min(lines, int(kLineBonus.size()) - 1))];
}

float vibrationSeconds(int lines)
{
    // Two lines give 0.1 seconds, three 0.15, and four or more 0.2.
    return lines > 1 ? float(std::min(lines, kVibrationMaxLines)) * kVibrationPerLine : 0.f;
}

} // namespace rules
