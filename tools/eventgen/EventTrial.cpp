// The trial board keeps occupancy as row bit masks, so trying a placement costs a few
// word operations; only placements that complete a line are played out square by square.
#include "eventgen/EventTrial.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "game/board/BoardRules.h"
#include "levelgen/LevelRandom.h"
#include "levelgen/TrialMasks.h"

namespace eventgen {
namespace {

using levelgen::ShapeMask;
using levelgen::shapeMasks;

// Ends a game that would otherwise go on for as long as pieces fit.
constexpr int kMaxMoves = 260;
// The under layer's bubble kind 1 plus the 1000 that goalsOf adds.
constexpr int kBubbleTargetId = 1001;
// Equals kBasketTarget, so a basket cell's kind on the board doubles as the goal id it is
// collected under.
constexpr int kBasketJewel = 54;
constexpr int kGainWeight = 160;
constexpr int kPullDivisor = 3;

struct Basket {
    std::array<int, 4> cells{};
    int left = kJewelsPerBasket;
};

// Bit c of rows[r] says whether a square is filled, and kind says with what; the two must change
// together. Everything is held in fixed arrays, because bestMove copies the whole board for each
// placement it tries.
struct Board {
    std::array<uint16_t, kSide> rows{};
    std::array<int8_t, kCells> kind{};
    std::array<uint8_t, kCells> ice{};
    std::array<bool, kCells> bubble{};
    std::array<int8_t, kCells> basket{}; // index into baskets, -1 none
    std::array<Basket, 8> baskets{};
    int basketCount = 0;

    [[nodiscard]] bool filled(int cell) const { return (rows[size_t(cell / kSide)] >> (cell % kSide)) & 1u; }
    void fill(int cell, bool on)
    {
        const auto bit = uint16_t(1u << (cell % kSide));
        rows[size_t(cell / kSide)] =
            on ? uint16_t(rows[size_t(cell / kSide)] | bit) : uint16_t(rows[size_t(cell / kSide)] & ~bit);
    }
};

// A type of -1 marks a tray slot whose piece has been used.
struct Piece {
    int type = -1;
    int gem = 0;       // target jewel kind carried, 0 none
    int gemSquare = 0; // which of its squares carries it
};

struct Goals {
    std::array<int, 3> id{};
    std::array<int, 3> need{};
    int count = 0;
};

Board boardOf(const EventLevel& level)
{
    Board b;
    // Zero is a valid basket index, so "no basket" has to be set explicitly.
    b.basket.fill(-1);
    for (int cell = 0; cell < kCells; ++cell) {
        const int8_t kind = level.square[size_t(cell)];
        b.bubble[size_t(cell)] = level.under[size_t(cell)] == 1;
        // The cell is the basket's lower-left corner, so it needs a row above and a column to the
        // right: cell 23 covers 23, 24, 33 and 34.
        if (kind == kBasket && b.basketCount < int(b.baskets.size()) && cell % kSide < kSide - 1 &&
            cell / kSide < kSide - 1) {
            Basket& k = b.baskets[size_t(b.basketCount)];
            k.cells = {cell, cell + 1, cell + kSide, cell + kSide + 1};
            // Cover on a basket counts the jewels already taken from it, so a cover of 1 leaves 3.
            k.left = kJewelsPerBasket - std::clamp<int>(level.cover[size_t(cell)], 0, kJewelsPerBasket);
            for (const int c : k.cells) {
                b.kind[size_t(c)] = kBasketJewel;
                b.basket[size_t(c)] = int8_t(b.basketCount);
                b.fill(c, true);
            }
            // The scan runs upwards from the bottom row, so a basket's other three cells are
            // reached after it has claimed them, and the basket test keeps the square layer from
            // overwriting them.
            ++b.basketCount;
        } else if (kind > 0 && kind != kBasket && b.basket[size_t(cell)] < 0) {
            b.kind[size_t(cell)] = kind;
            b.ice[size_t(cell)] = uint8_t(std::max<int8_t>(0, level.cover[size_t(cell)]));
            b.fill(cell, true);
        }
    }
    return b;
}

Goals goalsOf(const EventLevel& level)
{
    Goals g;
    for (const Target& t : level.targets) {
        if (g.count == 3)
            break;
        // The offset keeps under kinds apart from square kinds; without it a bubble (1) would
        // share its id with a red square (1).
        const int id = t.category == kCategoryUnder ? t.kind + 1000 : t.kind;
        g.id[size_t(g.count)] = id;
        g.need[size_t(g.count)] = t.count;
        ++g.count;
    }
    return g;
}

struct Play {
    Board board;
    Goals goals;
    std::array<int, 3> collected{};
    int score = 0;
};

// Counts may run past the need here; gained and the final result cap them.
void collect(Play& p, int id)
{
    for (int k = 0; k < p.goals.count; ++k)
        if (p.goals.id[size_t(k)] == id)
            ++p.collected[size_t(k)];
}

bool isGoal(const Play& p, int id)
{
    for (int k = 0; k < p.goals.count; ++k)
        if (p.goals.id[size_t(k)] == id)
            return true;
    return false;
}

// One cleared line's pass over one square, as the event board takes it.
void blast(Play& p, int cell, std::array<bool, 8>& basketHit)
{
    Board& b = p.board;
    // A square where a full row and a full column cross is passed twice. A plain one is gone after
    // the row pass and is skipped here the second time; one with a single layer of ice loses the
    // ice to the row and is cleared by the column.
    if (!b.filled(cell))
        return;
    const int8_t kind = b.kind[size_t(cell)];
    // Only noted here and settled in place once all lines have passed, so two lines through one
    // basket still take a single jewel.
    if (kind == kBasketJewel) {
        basketHit[size_t(b.basket[size_t(cell)])] = true;
        return;
    }
    // The squirrel's square stays filled, so it goes on counting towards later lines.
    if (kind == kSquirrel) {
        if (isGoal(p, kSquirrelTarget) && !b.bubble[size_t(cell)])
            collect(p, kSquirrelTarget);
        return;
    }
    // Ice takes the whole pass: the jewel and the bubble under it are not collected until a later
    // pass finds no ice left.
    if (b.ice[size_t(cell)]) {
        --b.ice[size_t(cell)];
        return;
    }
    if (isGoal(p, kind))
        collect(p, kind);
    if (b.bubble[size_t(cell)]) {
        if (isGoal(p, kBubbleTargetId))
            collect(p, kBubbleTargetId);
        b.bubble[size_t(cell)] = false;
    }
    b.kind[size_t(cell)] = 0;
    b.fill(cell, false);
}

// Places a piece at (row, col) of its lowest-left square and plays out the clear.
int place(Play& p, const Piece& piece, int row, int col)
{
    // Nothing is checked here: the piece must already fit at this position, which bestMove makes
    // sure of with levelgen::fits.
    const ShapeMask& m = shapeMasks()[size_t(piece.type)];
    Board& b = p.board;
    for (size_t i = 0; i < m.cells.size(); ++i) {
        const int cell = cellIndex(row + m.cells[i].row, col + m.cells[i].col);
        b.fill(cell, true);
        b.kind[size_t(cell)] = int8_t(piece.gem && int(i) == piece.gemSquare ? piece.gem : kRed);
        b.ice[size_t(cell)] = 0;
    }
    // All full lines are found before any is cleared. Looking for columns after the rows had been
    // emptied would miss those that cross a cleared row.
    const levelgen::FullLines full = levelgen::fullLines(b.rows);
    std::array<bool, 8> hit{};
    for (int r = 0; r < kSide; ++r)
        if ((full.rows >> r) & 1u)
            for (int c = 0; c < kSide; ++c)
                blast(p, cellIndex(r, c), hit);
    for (int c = 0; c < kSide; ++c)
        if ((full.cols >> c) & 1u)
            for (int r = 0; r < kSide; ++r)
                blast(p, cellIndex(r, c), hit);
    for (int k = 0; k < b.basketCount; ++k) {
        Basket& basket = b.baskets[size_t(k)];
        if (!hit[size_t(k)] || basket.left <= 0)
            continue;
        --basket.left;
        if (isGoal(p, kBasketJewel))
            collect(p, kBasketJewel);
        // Until its last jewel is taken, a basket keeps all four cells filled, even when a line
        // through them clears.
        if (basket.left == 0)
            for (const int cell : basket.cells) {
                b.kind[size_t(cell)] = 0;
                b.basket[size_t(cell)] = -1;
                b.fill(cell, false);
            }
    }
    const int points = int(m.cells.size()) * rules::kPointsPerSquare + rules::lineBonus(full.count);
    p.score += points;
    return points;
}

// Higher is a board that takes more of what is to come.
int measure(const Board& b)
{
    // Every term is a penalty, so values are compared and not read on their own. A hole (25) costs
    // about as much as four transitions (6 each), and emptying ten squares wins back 20.
    const levelgen::RowMasks cols = levelgen::columns(b.rows);
    int filled = 0;
    for (const uint16_t x : b.rows)
        filled += std::popcount(x);
    return -6 * (levelgen::transitions(b.rows) + levelgen::transitions(cols)) - 25 * levelgen::holes(b.rows) -
           2 * filled;
}

bool wants(const Play& p, int id)
{
    for (int k = 0; k < p.goals.count; ++k)
        if (p.goals.id[size_t(k)] == id && p.collected[size_t(k)] < p.goals.need[size_t(k)])
            return true;
    return false;
}

// How near the lines through the squares still wanted are to full: the pull that makes
// the player build towards its targets rather than anywhere.
int pull(const Play& p)
{
    const Board& b = p.board;
    const bool bubbles = wants(p, kBubbleTargetId), squirrels = wants(p, kSquirrelTarget),
               baskets = wants(p, kBasketJewel);
    // Row fill comes straight from a mask's bit count, but columns have to be summed, so that is
    // done once before the scan.
    std::array<int, kSide> colFill{};
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            colFill[size_t(c)] += (b.rows[size_t(r)] >> c) & 1u;
    int total = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int8_t kind = b.kind[size_t(cell)];
        const bool wanted = (bubbles && b.bubble[size_t(cell)]) || (squirrels && kind == kSquirrel) ||
                            (baskets && kind == kBasketJewel) ||
                            (kind >= kGemA && kind <= kGemC && wants(p, kind));
        if (!wanted)
            continue;
        // Squaring favours one nearly full line over two half full ones: fills of 9 and 2 give 85,
        // while 5 and 6 give only 61.
        const int rowFill = std::popcount(b.rows[size_t(cell / kSide)]);
        const int cf = colFill[size_t(cell % kSide)];
        total += rowFill * rowFill + cf * cf;
    }
    return total;
}

int gained(const Play& before, const Play& after)
{
    // Capping both sides makes surplus worthless: with a need of 5, going from 4 to 7 gains 1.
    int n = 0;
    for (int k = 0; k < before.goals.count; ++k) {
        const int need = before.goals.need[size_t(k)];
        n += std::min(after.collected[size_t(k)], need) - std::min(before.collected[size_t(k)], need);
    }
    return n;
}

bool done(const Play& p, int scoreCap)
{
    // No targets means a score level. With targets the score and scoreCap play no part in ending
    // the game.
    if (p.goals.count == 0)
        return p.score >= scoreCap;
    for (int k = 0; k < p.goals.count; ++k)
        if (p.collected[size_t(k)] < p.goals.need[size_t(k)])
            return false;
    return true;
}

struct Move {
    int slot = -1, row = 0, col = 0, value = 0;
};

// Tries every remaining piece at every position where it fits, playing each out in full, but looks
// only one piece ahead. The slot stays -1 if nothing fits.
Move bestMove(const Play& p, const std::array<Piece, 3>& tray)
{
    Move best;
    for (int slot = 0; slot < 3; ++slot) {
        if (tray[size_t(slot)].type < 0)
            continue;
        const ShapeMask& m = shapeMasks()[size_t(tray[size_t(slot)].type)];
        for (int row = 0; row + m.height <= kSide; ++row)
            for (int col = 0; col + m.width <= kSide; ++col) {
                if (!levelgen::fits(p.board.rows, m, row, col))
                    continue;
                // Played on a copy, so p remains the state that gained compares against.
                Play after = p;
                const int points = place(after, tray[size_t(slot)], row, col);
                // One wanted square adds at most (100 + 100) / 3 = 66 through the pull, less than
                // the 160 for collecting it, so the pull of a single square does not outweigh
                // taking it.
                const int value = 2 * points + measure(after.board) + kGainWeight * gained(p, after) +
                                  pull(after) / kPullDivisor;
                // Values can be negative, so the first candidate is taken by its slot test and not
                // by comparing with 0. Ties keep the earliest slot, row and column.
                if (best.slot < 0 || value > best.value)
                    best = {slot, row, col, value};
            }
    }
    return best;
}

} // namespace

TrialResult playEventTrial(const EventLevel& level, const levelgen::PieceSupply& supply, uint64_t seed,
                           int scoreCap)
{
    levelgen::LevelRandom random(seed);
    Play play{boardOf(level), goalsOf(level), {}, 0};
    // Target jewels on the board and handed out, per goal (the tray's bookkeeping).
    std::array<int, 3> placed{}, offered{};
    // Counts only the jewels the board starts with and is not lowered as they are collected, which
    // is why it is later compared with the full need. Bubble ids lie above 1000 and match no
    // square.
    for (int k = 0; k < play.goals.count; ++k)
        for (const int8_t kind : play.board.kind)
            placed[size_t(k)] += kind == play.goals.id[size_t(k)];
    size_t fixedAt = 0;
    std::array<Piece, 3> tray{};
    TrialResult result;
    while (!done(play, scoreCap) && result.moves < kMaxMoves) {
        // The tray is refilled only once all three pieces are used. fixedAt carries over from tray
        // to tray until the fixed order runs out.
        if (tray[0].type < 0 && tray[1].type < 0 && tray[2].type < 0) {
            for (Piece& piece : tray) {
                piece = {};
                piece.type = fixedAt < level.fixedOrder.size() ? level.fixedOrder[fixedAt++]
                                                               : supply.next(play.score, random);
            }
            std::vector<int> wanted;
            for (int k = 0; k < play.goals.count; ++k) {
                const int id = play.goals.id[size_t(k)];
                const bool jewel = id >= kGemA && id <= kGemC;
                // With 4 jewels on the starting board and a need of 6, two are handed out over the
                // game, at most one per tray.
                if (jewel && play.collected[size_t(k)] < play.goals.need[size_t(k)] &&
                    placed[size_t(k)] + offered[size_t(k)] < play.goals.need[size_t(k)])
                    wanted.push_back(k);
            }
            if (!wanted.empty()) {
                const int k = wanted[random.below(uint32_t(wanted.size()))];
                Piece& carrier = tray[random.below(3)];
                carrier.gem = play.goals.id[size_t(k)];
                carrier.gemSquare = random.range(0, int(shapeMasks()[size_t(carrier.type)].cells.size()) - 1);
                ++offered[size_t(k)];
            }
        }
        const Move move = bestMove(play, tray);
        if (move.slot < 0)
            break;
        place(play, tray[size_t(move.slot)], move.row, move.col);
        tray[size_t(move.slot)].type = -1;
        ++result.moves;
        // An empty tray goes back for a refill first; the fit test below would find no piece and
        // end the game.
        if (std::none_of(tray.begin(), tray.end(), [](const Piece& pc) { return pc.type >= 0; }))
            continue;
        bool any = false;
        for (const Piece& pc : tray)
            any = any || (pc.type >= 0 && levelgen::fitsAnywhere(play.board.rows, pc.type));
        if (!any)
            break;
    }
    result.score = play.score;
    // One clear can collect more than was still needed, so the count is capped at the need.
    for (int k = 0; k < play.goals.count; ++k)
        result.collected[size_t(k)] = std::min(play.collected[size_t(k)], play.goals.need[size_t(k)]);
    return result;
}

} // namespace eventgen
