#include "activity/EventMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace event_map {

namespace {

// The part of its row, as a fraction of a row, that a level's height leaves off: more for
// odd levels, whose icons stand lower in their row.
constexpr float kOddLevelDrop = 0.6f;
constexpr float kEvenLevelDrop = 0.3f;

} // namespace

int levelToCentre(int currentLevel, bool justWon)
{
    return currentLevel - (justWon ? 1 : 0);
}

int rowsUpTo(int level)
{
    return level < 2 ? 0 : int(std::ceil(level * 0.5)) + 1;
}

float heightOfLevel(int level, int picturesBelow)
{
    const int row = rowsUpTo(level);
    if (row == 0)
        return float(kStartRowHeight);
    const float drop = level % 2 ? kOddLevelDrop : kEvenLevelDrop;
    return kStartRowHeight + (float(row - picturesBelow) - drop) * kRowHeight +
           (float(picturesBelow) - drop) * kPictureRowHeight;
}

float centredOffset(const Centring& in)
{
    return std::clamp(in.windowHeight * 0.5f - heightOfLevel(in.level, in.picturesBelow), in.minOffset,
                      in.maxOffset);
}

} // namespace event_map
