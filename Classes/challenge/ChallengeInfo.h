// ChallengeInfo: one daily-challenge level. In the catalogue it is the day's packaged
// level with its target score; as the level in progress it is the player's game of that
// day: the board, the tray, the parked piece and the score reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kChallengeSquares = 100;
inline constexpr int kChallengeTraySlots = 3;

struct ChallengeInfo {
    std::string key; // the day key, "" for none
    int32_t score = 0;
    // Per square, index row * 10 + column, row 0 at the bottom. covers: 0 no square, else
    // the square's ice layers + 1. fileNums: 0 no square, else its colour 1 to 7.
    std::vector<int8_t> covers;
    std::vector<int8_t> fileNums;
    // The tray's slots: shape type and colour, -1 for an empty slot. Catalogue levels
    // carry no pieces.
    std::vector<int32_t> nextTypes;
    std::vector<int32_t> nextFileNums;
    int32_t holderType = -1; // the parked piece, -1 for none
    int32_t holderFileNum = -1;

    // Whole enough to be saved: a key, both planes and the tray.
    [[nodiscard]] bool isComplete() const
    {
        return !key.empty() && covers.size() == kChallengeSquares && fileNums.size() == kChallengeSquares &&
               nextTypes.size() == kChallengeTraySlots && nextFileNums.size() == kChallengeTraySlots;
    }
};
