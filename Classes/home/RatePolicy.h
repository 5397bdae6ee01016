// The rate policy: after a few games the end screens ask the player to rate, then again
// every fifth game, until the player has rated. The rule is a plain function; the policy
// call adds the player's counts and the rated flag and opens the dialog.
//
// It sits between the end screens (game over, challenge end) and the rate dialog.
#pragma once

// Whether the n-th finished game (classic games plus finished daily challenges) asks:
// the third when a challenge was finished or the best reached 5000, and 8, 13, 18, ...
[[nodiscard]] bool rateEligible(int finishedGames, int finishedChallenges, int bestScore);

// With force the dialog opens whatever the counts say; otherwise only when eligible and
// not yet rated.
void tryShowRate(bool force);
