// LevelPlayer: the plain player of the trial games that set each day's target. It plays
// a board by the game's rules (a square placed scores its points, full rows and columns
// clear together and add the line bonus, an iced square loses a layer instead of
// clearing, a refilled tray that fits nowhere gets a single square in its first slot) and takes
// each move greedily from the tray by a measure of the board it leaves. It never parks a
// piece and never weighs the tray's order, so a target it reaches is within a player's.
#pragma once

#include <array>
#include <cstdint>

#include "levelgen/LevelRecipe.h"
#include "levelgen/PieceSupply.h"

namespace levelgen {

struct TrialBoard {
    std::array<uint16_t, kSide> rows{}; // occupied squares, one bit per column, row 0 at the bottom
    std::array<uint8_t, kCells> ice{};  // ice layers per square
};

// The score at which one trial game ended: the cap once reached, else the score when no
// piece of the tray fitted.
int playTrial(const TrialBoard& start, const PieceSupply& supply, uint64_t seed, int cap);

// Every shape type fits somewhere on the board: a game that starts on it can always go on,
// whatever the first tray (the tray's single-square help only comes at later refills).
bool fitsEveryShape(const TrialBoard& board);

} // namespace levelgen
