// EventTrial: the plain player of the trial games that size each event level's goals. It
// plays the level's board by the event board's rules: a placed square scores its points,
// full rows and then full columns are cleared one line after another (an iced square
// loses a layer and stays; a cleared square bursts the bubble under it; a squirrel stays
// and is visited once by every cleared line through it; a basket crossed by a clear gives
// one jewel per move and frees its cells after the fourth), and the tray serves the
// level's fixed pieces first and gives one new piece a target jewel while the board and
// the tray together hold fewer than the level needs. It takes each move greedily by what
// it collects and the board it leaves; it never parks a piece.
#pragma once

#include <array>
#include <cstdint>

#include "eventgen/EventLevel.h"
#include "levelgen/PieceSupply.h"

namespace eventgen {

// What one trial game reached before no piece fitted or every cap was met.
struct TrialResult {
    int score = 0;
    std::array<int, 3> collected{}; // per target of the level, in record order
    int moves = 0;
};

// Plays one game of the level with its targets' counts taken as caps (a score level
// plays to scoreCap). The caps also bound the target jewels the tray hands out.
TrialResult playEventTrial(const EventLevel& level, const levelgen::PieceSupply& supply, uint64_t seed,
                           int scoreCap);

} // namespace eventgen
