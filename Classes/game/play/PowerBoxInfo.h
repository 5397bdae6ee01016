// PowerBoxInfo: one kind of power box at the end of the classic star bar: how often it
// is drawn, how many stars fill the bar for it and what it grants when it opens.
#pragma once

#include <cstdint>

struct PowerBoxInfo {
    // The power kind that is a rotate power; any other kind grants nothing.
    static constexpr int32_t kRotatePower = 1;

    int32_t id = 0; // stored while the box is in progress ("used_power_box_id")
    int32_t weight = 0;
    int32_t starsNeeded = 0;
    int32_t powerKind = 0;
    int32_t powerCount = 0; // granted only when at least 1
};
