/*
 * Finds where an ornament can go by testing whole placements, copies included. The motif's box and
 * symmetry group are worked out first; the ornament is turned inside its own box, moved to a start
 * square, and each of its squares is sent through every symmetry of the group. One square that
 * fails drops the whole placement. Both public placement functions share this path, one for a
 * single start and the other for every start, and nothing is kept between calls.
 */
#include "levelgen/BoardDecoration.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace levelgen {
namespace {

constexpr int kHalfTurn = 3; // rows upside down and columns mirrored

struct Box {
    int row = 0, col = 0, height = 0, width = 0;
};

// Rows are visited upwards, so the last occupied one is the top. An empty shape gives a height and
// width of -kSide.
Box boxOf(const BoardShape& shape)
{
    Box box{kSide, kSide, 0, 0};
    int top = -1, right = -1;
    for (int r = 0; r < kSide; ++r) {
        if (!shape[size_t(r)])
            continue;
        box.row = std::min(box.row, r);
        top = r;
        box.col = std::min(box.col, std::countr_zero(shape[size_t(r)]));
        right = std::max(right, int(std::bit_width(shape[size_t(r)])) - 1);
    }
    box.height = top - box.row + 1;
    box.width = right - box.col + 1;
    return box;
}

// Off the board counts as empty, so callers can ask about the neighbours of edge squares without a
// range check.
bool occupied(const BoardShape& shape, int row, int col)
{
    return row >= 0 && row < kSide && col >= 0 && col < kSide && ((shape[size_t(row)] >> col) & 1u);
}

// (row, col) under the turn or mirror `symmetry` made about `box`; it may leave the board.
std::pair<int, int> mapped(int row, int col, int symmetry, const Box& box)
{
    int r = row - box.row, c = col - box.col;
    int height = box.height, width = box.width;
    // The swap comes first and exchanges the sides too, so the flips measure against the turned
    // box. With a box 2 high and 3 wide at (2, 3), symmetry 5 takes (2, 3) to (2, 4), because the
    // width is then 2.
    if (symmetry & 4) {
        std::swap(r, c);
        std::swap(height, width);
    }
    if (symmetry & 2)
        r = height - 1 - r;
    if (symmetry & 1)
        c = width - 1 - c;
    return {r + box.row, c + box.col};
}

// The square itself is among the nine tested, so an overlap counts as touching.
bool touches(const BoardShape& motif, int row, int col)
{
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (occupied(motif, row + dr, col + dc))
                return true;
    return false;
}

bool inside(const BoardShape& motif, int row, int col)
{
    return occupied(motif, row, col) && occupied(motif, row - 1, col) && occupied(motif, row + 1, col) &&
           occupied(motif, row, col - 1) && occupied(motif, row, col + 1);
}

} // namespace

std::vector<int> selfSymmetries(const BoardShape& shape)
{
    const Box box = boxOf(shape);
    std::vector<int> group;
    for (int s = 0; s < kSymmetries; ++s) {
        if ((s & 4) && box.height != box.width)
            continue;
        bool same = true;
        // One direction is enough: different squares map to different squares, so when every
        // occupied square lands on an occupied one, the whole shape is covered.
        for (int r = 0; r < kSide && same; ++r)
            for (int c = 0; c < kSide && same; ++c)
                if (occupied(shape, r, c)) {
                    const auto [mr, mc] = mapped(r, c, s, box);
                    same = occupied(shape, mr, mc);
                }
        if (same)
            group.push_back(s);
    }
    return group;
}

namespace {

// The motif's symmetries as placements use them: a motif that none leaves as it is takes
// the half turn.
std::vector<int> copyingSymmetries(const BoardShape& motif)
{
    std::vector<int> group = selfSymmetries(motif);
    // The identity always passes, so a group of one means that no other symmetry fits.
    if (group.size() == 1)
        group.push_back(kHalfTurn);
    return group;
}

// The ornament's squares turned by `turn` inside its own box, from its lowest-left corner.
std::vector<std::pair<int, int>> turnedSquares(const Ornament& ornament, int turn)
{
    BoardShape own{};
    for (const Ornament::Square& s : ornament.squares)
        own[size_t(s.row)] = uint16_t(own[size_t(s.row)] | (1u << s.col));
    const Box ownBox = boxOf(own);
    // The order of ornament.squares is kept, because place() looks up role and ice by the same
    // index.
    std::vector<std::pair<int, int>> turned;
    for (const Ornament::Square& s : ornament.squares)
        turned.push_back(mapped(s.row, s.col, turn, ownBox));
    return turned;
}

std::vector<PlacedSquare> place(const BoardShape& motif, const Box& motifBox, const std::vector<int>& group,
                                const Ornament& ornament, const std::vector<std::pair<int, int>>& turned,
                                int row, int col)
{
    std::vector<PlacedSquare> placed;
    BoardShape taken{};
    for (const int symmetry : group) {
        for (size_t k = 0; k < turned.size(); ++k) {
            const auto [r, c] = mapped(row + turned[k].first, col + turned[k].second, symmetry, motifBox);
            if (r < 0 || r >= kSide || c < 0 || c >= kSide)
                return {};
            // Only the motif is tested here, so an ornament's copies may touch or overlap one
            // another.
            if (ornament.cut ? !inside(motif, r, c) : touches(motif, r, c))
                return {};
            // A shared square keeps the role and ice of the first copy to reach it.
            if (occupied(taken, r, c))
                continue;
            taken[size_t(r)] = uint16_t(taken[size_t(r)] | (1u << c));
            placed.push_back({r * kSide + c, ornament.squares[k].role, ornament.squares[k].icy});
        }
    }
    return placed;
}

} // namespace

std::vector<PlacedSquare> placeOrnament(const BoardShape& motif, const Ornament& ornament, int turn, int row,
                                        int col)
{
    return place(motif, boxOf(motif), copyingSymmetries(motif), ornament, turnedSquares(ornament, turn), row,
                 col);
}

std::vector<std::vector<PlacedSquare>> ornamentPlaces(const BoardShape& motif, const Ornament& ornament)
{
    const std::vector<int> group = copyingSymmetries(motif);
    const Box motifBox = boxOf(motif);
    std::vector<std::vector<std::pair<int, int>>> turns;
    for (int turn = 0; turn < kSymmetries; ++turn) {
        auto turned = turnedSquares(ornament, turn);
        // Turns count as the same when they cover the same squares, whatever the roles: two
        // squares side by side keep two turns of the eight. Copies are sorted, since the kept list
        // must stay in ornament order.
        auto sorted = turned;
        std::sort(sorted.begin(), sorted.end());
        const bool seen = std::any_of(turns.begin(), turns.end(), [&](auto other) {
            std::sort(other.begin(), other.end());
            return other == sorted;
        });
        if (!seen)
            turns.push_back(std::move(turned));
    }
    // The designer draws a place by its index in this list, so another loop order would change the
    // generated boards. Starting from a mirrored copy can list the same squares again.
    std::vector<std::vector<PlacedSquare>> places;
    for (const auto& turned : turns)
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col)
                if (auto placed = place(motif, motifBox, group, ornament, turned, row, col); !placed.empty())
                    places.push_back(std::move(placed));
    return places;
}

} // namespace levelgen
