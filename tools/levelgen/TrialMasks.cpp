/*
 * Turns each shape into row masks once, then answers questions about a board by shifting, ANDing
 * and counting bits. The fit search relies on that shape table; the line, edge and hole counts
 * need only the board passed in. Nothing here changes a board, and the table is the only state
 * kept between calls.
 */
#include "levelgen/TrialMasks.h"

#include <algorithm>
#include <bit>

namespace levelgen {
namespace {

constexpr int kSide = rules::kBoardSize;
constexpr uint16_t kFull = rules::kFullLine;

} // namespace

const std::array<ShapeMask, shapes::kTypeCount>& shapeMasks()
{
    static const auto table = [] {
        std::array<ShapeMask, shapes::kTypeCount> masks{};
        for (int type = 0; type < shapes::kTypeCount; ++type) {
            const auto squares = shapes::squares(type, 0);
            // Offsets are rebased on their smallest row and column, so a shape spanning columns -1
            // to 1 gets width 3 and bits 0 to 2.
            int minRow = 99, minCol = 99, maxRow = -99, maxCol = -99;
            for (const shapes::Offset o : squares) {
                minRow = std::min<int>(minRow, o.row), maxRow = std::max<int>(maxRow, o.row);
                minCol = std::min<int>(minCol, o.col), maxCol = std::max<int>(maxCol, o.col);
            }
            ShapeMask& m = masks[size_t(type)];
            m.width = maxCol - minCol + 1;
            m.height = maxRow - minRow + 1;
            for (const shapes::Offset o : squares) {
                m.rows[size_t(o.row - minRow)] |= uint16_t(1u << (o.col - minCol));
                m.cells.push_back({int8_t(o.row - minRow), int8_t(o.col - minCol)});
            }
        }
        return masks;
    }();
    return table;
}

bool fits(const RowMasks& board, const ShapeMask& m, int row, int col)
{
    // No bounds are checked: the caller keeps row + height and col + width within the board, since
    // a bit shifted past the last column meets no square and would pass as a fit.
    for (int k = 0; k < m.height; ++k)
        if (board[size_t(row + k)] & (m.rows[size_t(k)] << col))
            return false;
    return true;
}

bool fitsAnywhere(const RowMasks& board, int type)
{
    const ShapeMask& m = shapeMasks()[size_t(type)];
    for (int row = 0; row + m.height <= kSide; ++row)
        for (int col = 0; col + m.width <= kSide; ++col)
            if (fits(board, m, row, col))
                return true;
    return false;
}

FullLines fullLines(const RowMasks& board)
{
    FullLines full;
    full.cols = kFull;
    for (int r = 0; r < kSide; ++r) {
        // A column's bit survives only if every row has it set.
        full.cols &= board[size_t(r)];
        if (board[size_t(r)] == kFull)
            full.rows = uint16_t(full.rows | (1u << r));
    }
    full.count = std::popcount(full.cols) + std::popcount(full.rows);
    return full;
}

RowMasks columns(const RowMasks& board)
{
    RowMasks cols{};
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if ((board[size_t(r)] >> c) & 1u)
                cols[size_t(c)] = uint16_t(cols[size_t(c)] | (1u << r));
    return cols;
}

int transitions(const RowMasks& lines)
{
    int count = 0;
    for (const uint16_t x : lines) {
        // Squares move to bits 1 to 10, between walls at bits 0 and 11; this holds only for
        // ten-wide lines.
        const unsigned walled = (unsigned(x) << 1) | 0x801u;
        // Eleven neighbouring pairs are compared: an empty line gives 2, a full one 0.
        count += std::popcount((walled ^ (walled >> 1)) & 0x7FFu);
    }
    return count;
}

int holes(const RowMasks& board)
{
    int count = 0;
    for (int r = 0; r < kSide; ++r) {
        const unsigned x = board[size_t(r)];
        const unsigned up = r + 1 < kSide ? board[size_t(r + 1)] : kFull;
        const unsigned down = r > 0 ? board[size_t(r - 1)] : kFull;
        const unsigned walledLeft = (x << 1) | 1u, walledRight = (x >> 1) | 0x200u;
        // Two adjacent empty squares open onto each other, so neither counts.
        count += std::popcount(~x & walledLeft & walledRight & up & down & kFull);
    }
    return count;
}

} // namespace levelgen
