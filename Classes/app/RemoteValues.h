// Rules for the remote-configuration texts that the player data store reads: plain
// functions, so they can be tested without the store.
#pragma once

#include <string>
#include <vector>

// One entry of the rotate-gift table: at `a` games played the gift holds `b` powers.
struct comboInfo {
    int a = 0;
    int b = 0;
};

struct AdLimits {
    int score = 1000;
    int seconds = 180;
};

// The text's pieces between separators, empty pieces kept ("" gives one empty piece).
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator);

// "score,seconds": the least score of a game and the least seconds between two recorded
// interstitials. Fewer than two pieces, or a piece that is not a whole number, give the
// defaults.
AdLimits parseAdLimits(const std::string& text);

// "a,b|a,b|...": the C library's reading of each number (no number reads 0); further
// numbers of a piece replace a and b in turn, and a piece without a second number has b 0.
std::vector<comboInfo> parseComboTable(const std::string& text);

// The powers of the gift after `games` games: b of the entry at the smaller of `games`
// and the table's largest a, else 0.
int comboCount(const std::vector<comboInfo>& table, int games);
