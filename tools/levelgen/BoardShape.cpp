// The distance works on row masks: for each turn of one board it tries every shift of it
// against the other, but first bounds each shift by how many squares the two boards hold
// row by row and column by column (squares that no shift can pair up), so only the few
// shifts that line the shapes up are counted square by square.
#include "levelgen/BoardShape.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace levelgen {
namespace {

// The offset of board columns in the wider masks that a shift compares, so that a
// shift of up to a board's width either way stays inside 32 bits.
constexpr int kGuard = kSide;

struct Profile {
    BoardShape rows{};
    int height = 0, width = 0;
    std::array<int, kSide> inRow{}, inCol{};
};

Profile profileOf(const BoardShape& normalised)
{
    Profile p;
    p.rows = normalised;
    for (int r = 0; r < kSide; ++r) {
        p.inRow[size_t(r)] = std::popcount(normalised[size_t(r)]);
        if (normalised[size_t(r)]) {
            p.height = r + 1;
            p.width = std::max(p.width, int(std::bit_width(normalised[size_t(r)])));
        }
        for (int c = 0; c < kSide; ++c)
            p.inCol[size_t(c)] += (normalised[size_t(r)] >> c) & 1u;
    }
    return p;
}

// The squares that lines of two profiles cannot pair up when the second is moved by
// `shift` lines: the sum of their count differences line by line.
int unpaired(const std::array<int, kSide>& x, int xLength, const std::array<int, kSide>& y, int yLength,
             int shift)
{
    int sum = 0;
    for (int i = std::min(0, shift); i < std::max(xLength, shift + yLength); ++i) {
        const int xi = i >= 0 && i < xLength ? x[size_t(i)] : 0;
        const int yi = i - shift >= 0 && i - shift < yLength ? y[size_t(i - shift)] : 0;
        sum += std::abs(xi - yi);
    }
    return sum;
}

// The symmetric difference with `b` moved up by dRow and right by dCol; stops counting
// at `bound`.
int differenceAt(const Profile& a, const Profile& b, int dRow, int dCol, int bound)
{
    int sum = 0;
    for (int r = std::min(0, dRow); r < std::max(a.height, dRow + b.height) && sum < bound; ++r) {
        const uint32_t ar = r >= 0 && r < a.height ? uint32_t(a.rows[size_t(r)]) << kGuard : 0u;
        const uint32_t br =
            r - dRow >= 0 && r - dRow < b.height ? uint32_t(b.rows[size_t(r - dRow)]) << (kGuard + dCol) : 0u;
        sum += std::popcount(ar ^ br);
    }
    return std::min(sum, bound);
}

} // namespace

int squaresOf(const BoardShape& shape)
{
    int count = 0;
    for (const uint16_t row : shape)
        count += std::popcount(row);
    return count;
}

BoardShape transformedShape(const BoardShape& shape, int symmetry)
{
    BoardShape out{};
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            if (!((shape[size_t(row)] >> col) & 1u))
                continue;
            int r = row, c = col;
            if (symmetry & 4)
                std::swap(r, c);
            if (symmetry & 2)
                r = kSide - 1 - r;
            if (symmetry & 1)
                c = kSide - 1 - c;
            out[size_t(r)] = uint16_t(out[size_t(r)] | (1u << c));
        }
    }
    return out;
}

BoardShape normalisedShape(const BoardShape& shape)
{
    int lowest = 0;
    while (lowest < kSide && !shape[size_t(lowest)])
        ++lowest;
    uint16_t any = 0;
    for (const uint16_t row : shape)
        any = uint16_t(any | row);
    const int left = any ? std::countr_zero(any) : 0;
    BoardShape out{};
    for (int r = lowest; r < kSide; ++r)
        out[size_t(r - lowest)] = uint16_t(shape[size_t(r)] >> left);
    return out;
}

BoardShape canonicalShape(const BoardShape& shape)
{
    BoardShape least = normalisedShape(shape);
    for (int s = 1; s < kSymmetries; ++s)
        least = std::min(least, normalisedShape(transformedShape(shape, s)));
    return least;
}

int shapeDistance(const BoardShape& a, const BoardShape& b, int atMost)
{
    const int na = squaresOf(a), nb = squaresOf(b);
    int best = std::min(atMost, na + nb); // apart, no square pairs up
    if (std::abs(na - nb) >= best)
        return best;
    const Profile pa = profileOf(normalisedShape(a));
    for (int s = 0; s < kSymmetries && best > 0; ++s) {
        const Profile pb = profileOf(normalisedShape(transformedShape(b, s)));
        std::array<int, 2 * kSide> colBound{};
        for (int dCol = 1 - pb.width; dCol < pa.width; ++dCol)
            colBound[size_t(dCol + kSide)] = unpaired(pa.inCol, pa.width, pb.inCol, pb.width, dCol);
        for (int dRow = 1 - pb.height; dRow < pa.height && best > 0; ++dRow) {
            if (unpaired(pa.inRow, pa.height, pb.inRow, pb.height, dRow) >= best)
                continue;
            for (int dCol = 1 - pb.width; dCol < pa.width && best > 0; ++dCol)
                if (colBound[size_t(dCol + kSide)] < best)
                    best = std::min(best, differenceAt(pa, pb, dRow, dCol, best));
        }
    }
    return best;
}

} // namespace levelgen
