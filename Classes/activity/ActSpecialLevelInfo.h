// _ActSpecialLevelInfo: the event that remote configuration offers, as the event manager
// has understood it: its four ids, its random flag, the raw remote value, its date window,
// the manager's state for it, and the special-level tables (the same for every event).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class _ActSpecialLevelInfo {
public:
    _ActSpecialLevelInfo();

    int32_t eventId = 0;
    int32_t activityId = 0;
    int32_t configId = 0;
    int32_t version = 1;
    int32_t randomFlag = 1;
    std::string rawValue;
    time_t startTime = 0;
    time_t endTime = 0;
    int32_t state = 0;
    std::vector<int> badgeLevels;
    std::vector<int> badgeNums;
    std::vector<int> pictureLevels;
    std::vector<int> pictureIds;
    std::vector<int> rewardLevels;
    std::vector<int> rewardNums;
};
