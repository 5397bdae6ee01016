/*
 * Picks a move from the live board and tray and carries it out as touches through the harness.
 * Choosing works on a copy of the board's occupancy, so trying placements leaves the game as it
 * is; the input is sent when the move is dropped. The random policy draws from the legal
 * placements, the other ranks first moves by points and board shape and plays the best ones on
 * with the remaining pieces. When nothing fits, a tray piece may be parked instead.
 */
#include "Bot.h"

#include <algorithm>
#include <limits>

#include "game/board/CellTransferStation.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/TouchBoard.h"
#include "scene/Node.h"

using namespace k2d;

namespace korvane::test {
namespace {

// These weights are added to the game's points, so they set how many points a better board is
// worth. An enclosed empty square costs 10 in all: 6 as a hole and 1 for each of its four sides.
constexpr int kHolePenalty = 6;
constexpr int kTransitionPenalty = 1;
constexpr int kOpenBlockBonus = 14;
constexpr int kOpenRunBonus = 6;
// First moves kept for the deeper search.
constexpr size_t kBeam = 10;
constexpr int kDragSteps = 6;
constexpr double kSettleSeconds = 0.75;
// A quarter of the lowest int, so that adding points and board values to it does not overflow.
constexpr int kWorst = std::numeric_limits<int>::min() / 4;

struct Placed {
    rules::BoardBits board;
    int points = 0;
};

// The cells must have been checked as empty. Only lines through them are looked at, which is
// enough while the board passed in has no full line. All squares are set before any line is
// cleared, so crossing rows and columns count together for the bonus.
Placed place(const rules::BoardBits& board, const rules::Coords& cells)
{
    Placed out{board, int(cells.size()) * rules::kPointsPerSquare};
    for (const auto c : cells)
        out.board.set(c.row, c.col, true);
    const rules::Lines lines = rules::fullLinesThrough(out.board, cells);
    rules::clearLines(out.board, lines);
    out.points += rules::lineBonus(lines.count());
    return out;
}

// `w` counts columns and `h` rows: for a height of 3 the last starting row is 7.
bool hasEmptyBlock(const rules::BoardBits& b, int w, int h)
{
    for (int row = 0; row + h <= 10; ++row) {
        for (int col = 0; col + w <= 10; ++col) {
            bool empty = true;
            for (int r = row; r < row + h && empty; ++r) {
                for (int c = col; c < col + w && empty; ++c)
                    empty = !b.occupied(r, c);
            }
            if (empty)
                return true;
        }
    }
    return false;
}

} // namespace

Bot::Bot(GameHarness& game, Policy policy, uint32_t seed) : game_(game), policy_(policy), random_(seed) {}

// Null stands for no tray, a slot out of range or an empty slot; pieces() skips all three alike.
Cell* Bot::pieceOf(int slot)
{
    TouchBoard* tray = GameLayerData::getIntance()->getCurTouchBoard();
    if (!tray)
        return nullptr;
    const std::vector<Cell*> all = tray->getAllCellsVec();
    return slot >= 0 && slot < int(all.size()) ? all[size_t(slot)] : nullptr;
}

std::vector<Bot::Piece> Bot::pieces() const
{
    std::vector<Piece> out;
    for (int slot = 0; slot <= kParkedSlot; ++slot) {
        if (const Cell* piece = pieceOf(slot))
            out.push_back({slot, piece->getType(), piece->getRotateDirection()});
    }
    return out;
}

// Higher is better. A transition is a filled square beside an empty one, with everything outside
// the board taken as filled. Looking only right and up counts each pair once, so the left and
// bottom edges need tests of their own. An empty board gives -40 for its edges and +26 for open
// room, so -14.
int Bot::evaluate(const rules::BoardBits& b)
{
    int score = 0;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const bool filled = b.occupied(row, col);
            const bool right = col == 9 || b.occupied(row, col + 1);
            const bool up = row == 9 || b.occupied(row + 1, col);
            if (col == 0 && !filled)
                score -= kTransitionPenalty;
            if (row == 0 && !filled)
                score -= kTransitionPenalty;
            if (filled != right)
                score -= kTransitionPenalty;
            if (filled != up)
                score -= kTransitionPenalty;
            if (!filled && right && up && (col == 0 || b.occupied(row, col - 1)) &&
                (row == 0 || b.occupied(row - 1, col)))
                score -= kHolePenalty;
        }
    }
    if (hasEmptyBlock(b, 3, 3))
        score += kOpenBlockBonus;
    if (hasEmptyBlock(b, 5, 1))
        score += kOpenRunBonus;
    if (hasEmptyBlock(b, 1, 5))
        score += kOpenRunBonus;
    return score;
}

// Tries each piece as the next one, but follows only its best single placement, judged by points
// and board at once; this keeps the search small and can miss a better pair of placements. The
// board is evaluated only at the end of a line of play, while points add up on the way.
int Bot::bestRest(const rules::BoardBits& board, std::vector<Piece> rest, int depth)
{
    if (rest.empty() || depth == 0)
        return evaluate(board);
    int best = kWorst;
    for (size_t i = 0; i < rest.size(); ++i) {
        const Piece p = rest[i];
        std::vector<Piece> others = rest;
        others.erase(others.begin() + long(i));
        int bestHere = kWorst;
        Placed bestPlaced;
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                const rules::Coords cells = rules::cover(p.type, p.direction, {int8_t(row), int8_t(col)});
                if (!rules::isEmptyFor(board, cells))
                    continue;
                const Placed next = place(board, cells);
                const int value = next.points + evaluate(next.board);
                if (value > bestHere) {
                    bestHere = value;
                    bestPlaced = next;
                }
            }
        }
        // A piece that fits nowhere yet is passed over as the next one, but stays in `others` of
        // the remaining pieces, as a line they clear may make room for it.
        if (bestHere == kWorst)
            continue;
        best = std::max(best, bestPlaced.points + bestRest(bestPlaced.board, others, depth - 1));
    }
    // A piece that fits nowhere ends the game: far worse than any board.
    return best == kWorst ? kWorst / 2 : best;
}

// Two passes: every legal first move gets a quick value, then the best kBeam are played on with
// the remaining pieces. A move whose quick value falls below those is dropped, even if it would
// have paid off later.
BotMove Bot::lookAhead(const rules::BoardBits& board, const std::vector<Piece>& offered)
{
    struct Candidate {
        BotMove move;
        Placed placed;
        int value;
        std::vector<Piece> rest;
        // Kept apart from `value` because the second pass adds it again, without the first board's
        // evaluation.
        int aimed = 0;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < offered.size(); ++i) {
        const Piece p = offered[i];
        std::vector<Piece> rest;
        for (size_t j = 0; j < offered.size(); ++j) {
            // The parked piece may wait: the look-ahead weighs the tray's pieces.
            if (j != i && offered[j].slot != kParkedSlot)
                rest.push_back(offered[j]);
        }
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                const rules::Coords cells = rules::cover(p.type, p.direction, {int8_t(row), int8_t(col)});
                if (!rules::isEmptyFor(board, cells))
                    continue;
                const Placed next = place(board, cells);
                const int aimed = aim_ ? aim_(board, cells) : 0;
                candidates.push_back({{BotMove::Kind::Place, p.slot, row, col},
                                      next,
                                      next.points + evaluate(next.board) + aimed,
                                      rest,
                                      aimed});
            }
        }
    }
    if (candidates.empty())
        return {};
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    if (candidates.size() > kBeam)
        candidates.resize(kBeam);
    BotMove best = candidates.front().move;
    int bestValue = kWorst;
    for (const Candidate& c : candidates) {
        // Depth 2 places at most two more pieces; any beyond that are not weighed.
        const int value = c.placed.points + c.aimed + bestRest(c.placed.board, c.rest, 2);
        if (value > bestValue) {
            bestValue = value;
            best = c.move;
        }
    }
    return best;
}

// Each legal placement is equally likely, so a piece with more room is drawn more often than a
// tight one.
BotMove Bot::randomMove(const rules::BoardBits& board, const std::vector<Piece>& offered)
{
    std::vector<BotMove> legal;
    for (const Piece& p : offered) {
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                if (rules::isEmptyFor(board, rules::cover(p.type, p.direction, {int8_t(row), int8_t(col)})))
                    legal.push_back({BotMove::Kind::Place, p.slot, row, col});
            }
        }
    }
    // Must come before the draw: with an empty list, size() - 1 would wrap round to a huge index.
    if (legal.empty())
        return {};
    std::uniform_int_distribution<size_t> pick(0, legal.size() - 1);
    return legal[pick(random_)];
}

BotMove Bot::choose()
{
    GameLayerData* registry = GameLayerData::getIntance();
    GameBoardBase* board = registry->getCurGameBoard();
    TouchBoard* tray = registry->getCurTouchBoard();
    if (!board || !tray || registry->getIsGameOver())
        return {};
    const rules::BoardBits bits = board->occupancy();
    const std::vector<Piece> offered = pieces();
    BotMove move = policy_ == Policy::Random ? randomMove(bits, offered) : lookAhead(bits, offered);
    if (move.kind != BotMove::Kind::None)
        return move;
    // Nothing fits: park a tray piece when the slot is free.
    if (tray->getTransferStation()->getTransferCellType() < 0) {
        // Takes the first tray piece in slot order, without weighing which one is best parked.
        for (const Piece& p : offered) {
            if (p.slot != kParkedSlot)
                return {BotMove::Kind::Park, p.slot, 0, 0};
        }
    }
    return {};
}

void Bot::play(const BotMove& move)
{
    if (move.kind == BotMove::Kind::None)
        return;
    drop(move);
    game_.advance(kSettleSeconds);
}

// With `release` the whole path goes to the harness's drag and `onStep` is not called. Without it
// no touch up is sent, so finger 0 is still down on return and the caller has to lift it, the
// returned point being where it stands.
Vec2 Bot::drop(const BotMove& move, bool release, const std::function<void()>& onStep)
{
    if (move.kind == BotMove::Kind::None)
        return {};
    GameLayerData* registry = GameLayerData::getIntance();
    GameBoardBase* board = registry->getCurGameBoard();
    TouchBoard* tray = registry->getCurTouchBoard();
    Cell* piece = pieceOf(move.slot);
    if (!board || !tray || !piece)
        return {};
    // The piece's position is in its parent's space, so both ends of the drag are converted
    // through that parent.
    Node* holder = piece->getParent();
    const Vec2 from = holder->convertToWorldSpace(piece->getPosition());
    // Where the piece must stand (in its holder) so that its head square lands on the cell.
    Vec2 targetWorld;
    if (move.kind == BotMove::Kind::Place) {
        targetWorld = board->convertToWorldSpace(GameBoardBase::getPositionByRowCol(move.row, move.col) -
                                                 piece->getHeadPosition());
    } else {
        CellTransferStation* station = tray->getTransferStation();
        targetWorld = station->convertToWorldSpace(
            Vec2(CellTransferStation::kSide / 2, CellTransferStation::kSide / 2));
    }
    // The finger aims this far below the target, as the held piece is expected to ride above it.
    // With a tray 300 high and a count of 2, that is 180 + 65 = 245. The shift is made in the
    // holder's space and then turned back to world space for the touch.
    const float lift = 0.6f * tray->getContentSize().height + float(piece->getColGirdsNum()) * 65.f / 2;
    const Vec2 touchInHolder = holder->convertToNodeSpace(targetWorld) - Vec2(0.f, lift);
    const Vec2 to = holder->convertToWorldSpace(touchInHolder);
    std::vector<Vec2> path;
    for (int i = 0; i <= kDragSteps; ++i) {
        const float t = float(i) / float(kDragSteps);
        path.push_back(from + (to - from) * t);
    }
    // The last step already reaches `to`, so the path has 8 points and ends with a move that stays
    // in place.
    path.push_back(to);
    if (release) {
        game_.drag(path, 0, 2);
        return to;
    }
    game_.touchDown(0, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        game_.frames(2);
        game_.touchMove(0, path[i]);
        if (onStep)
            onStep();
    }
    return to;
}

} // namespace korvane::test
