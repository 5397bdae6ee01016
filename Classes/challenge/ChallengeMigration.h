// ChallengeMigration: the daily-challenge data of the oldest app versions, which kept it
// as two texts in the settings store, read as plain functions. The start-up sequence of
// DailyChallengeMgr turns what they find into the current progress and level files.
//   "challenge_states": entries "day key&state" joined by "|", state 1 finished;
//   "game_challenge_infos": saved levels joined by "|", each six or more fields joined by
//   ";": day key; score; board squares v (optionally "v&...") joined by ","; tray pieces
//   "type&colour&..." joined by ","; a field not read; the parked piece's type.
// An entry whose parts are not where they should be, or whose numbers are not numbers,
// is skipped whole.
#pragma once

#include <string>
#include <vector>

#include "challenge/ChallengeInfo.h"

namespace challenge {

struct OldDayState {
    std::string key;
    int state = 0;
};
std::vector<OldDayState> parseOldStates(const std::string& text);

// Each level with its key, score, planes (as many squares as were written), the tray
// pieces that had a type and a colour, and the parked piece (colour 1; none is -1, -1).
std::vector<ChallengeInfo> parseOldLevels(const std::string& text);

} // namespace challenge
