// GoalTuner: sizes a level's goals by trial games (EventTrial), so that about the share
// of them that the curriculum wants for that level is won: a score goal that share of
// the games reaches (at most the goal the level was built with), or the level's target counts scaled together
// until that share collects all of them. A count never passes what the board holds (its bubbles, four jewels
// a basket), and a goal that no trial meets is lowered until one does, so every level can be won.
#pragma once

#include <cstdint>

#include "eventgen/EventLevel.h"
#include "levelgen/PieceSupply.h"

namespace eventgen {

inline constexpr int kTrialsPerLevel = 24;
inline constexpr int kScoreCap = 16000;

struct TuneReport {
    int trials = 0;
    int won = 0; // trials that met the goals as set
};

// The most the target of record position k may ask: the bubbles and basket jewels the
// board holds, or the curriculum's ceiling for jewels and squirrel visits.
int targetLimit(const EventLevel& level, size_t k);

// The trials' goals, grown by `reachPercent` for a stronger player (within what the board
// holds and the level's score cap).
TuneReport tuneGoals(EventLevel& level, const levelgen::PieceSupply& supply, uint64_t seed, int winPercent,
                     int reachPercent = 100);

} // namespace eventgen
