// Bot: a player for game tests and for tuning the piece generators. It reads the board
// and the tray as they stand, looks ahead over the pieces offered (the parked one too),
// and plays only through real touches: a drag from the piece to where its head square
// must land, through the harness. When nothing fits it parks the piece it cannot place.
//
// Two ways of choosing: LookAhead (the best order and places of the pieces by a board
// evaluation) and Random (a uniformly chosen legal move, the baseline).
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "GameHarness.h"
#include "core/Geometry.h"
#include "game/board/BoardRules.h"

class Cell;

namespace korvane::test {

struct BotMove {
    enum class Kind { None, Place, Park };
    Kind kind = Kind::None;
    int slot = -1; // 0..2 the tray, 3 the parking slot
    int row = 0;   // the head square's cell, for Place
    int col = 0;
};

class Bot {
public:
    enum class Policy { LookAhead, Random };
    static constexpr int kParkedSlot = 3;

    explicit Bot(GameHarness& game, Policy policy = Policy::LookAhead, uint32_t seed = 1);

    // The move it would make now; None when the game cannot go on.
    [[nodiscard]] BotMove choose();
    // Drags the piece through the touch dispatch and lets the move settle (the clear, a
    // refill and the tray's short busy time).
    void play(const BotMove& move);
    // The drag alone: the finger lifts over the target and no more time passes. Without
    // `release` the finger stays down there, for the caller to lift; the point it rests on.
    // `onStep` runs after each step of a held drag (to draw or record it).
    k2d::Vec2 drop(const BotMove& move, bool release = true, const std::function<void()>& onStep = {});
    // The piece that a move takes, as it stands before the move.
    [[nodiscard]] static Cell* pieceOf(int slot);

    // The evaluation of a board the look-ahead maximises (higher is better).
    [[nodiscard]] static int evaluate(const rules::BoardBits& board);

    // What a first move is worth besides its points and board, for a player with goals of
    // its own (the event's targets): given the board before and the cells the piece takes.
    using Aim = std::function<int(const rules::BoardBits& board, const rules::Coords& cells)>;
    void setAim(Aim aim) { aim_ = std::move(aim); }

private:
    struct Piece {
        int slot;
        int type;
        int direction;
    };
    [[nodiscard]] std::vector<Piece> pieces() const;
    [[nodiscard]] BotMove lookAhead(const rules::BoardBits& board, const std::vector<Piece>& offered);
    [[nodiscard]] BotMove randomMove(const rules::BoardBits& board, const std::vector<Piece>& offered);
    // The best total (points and final evaluation) that placing the rest can reach.
    int bestRest(const rules::BoardBits& board, std::vector<Piece> rest, int depth);

    GameHarness& game_;
    Policy policy_;
    std::mt19937 random_;
    Aim aim_;
};

} // namespace korvane::test
