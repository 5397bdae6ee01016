// ChallengeCache: one month of daily-challenge progress, as it is kept in memory and in
// the progress file: a progress for each day (0 not played or failed, score / target when
// left unfinished, 1 or more finished) and the number of finished days.
#pragma once

#include <array>
#include <cstdint>

#include "challenge/ChallengeDates.h"

struct ChallengeCache {
    int16_t year = 0;
    int16_t month = 0;
    int16_t finishCount = 0;
    std::array<float, challenge::kMaxDaysInMonth> progress{}; // day d at index d - 1

    static constexpr float kFinished = 1.f;

    [[nodiscard]] int countFinished() const
    {
        int count = 0;
        for (const float p : progress)
            count += p >= kFinished;
        return count;
    }
};
