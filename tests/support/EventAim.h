// EventAim: what the bot wants in an event level besides points and a tidy board: clears
// through the squares the level still needs (its target jewels, the squirrels it visits,
// the baskets it empties, the bubbles it bursts), and, short of a clear, lines through
// them filled up. It reads the live event board and run state at each move.
#pragma once

#include "Bot.h"

namespace korvane::test {

// The aim of the event level being played (nothing outside one).
Bot::Aim eventAim();

} // namespace korvane::test
