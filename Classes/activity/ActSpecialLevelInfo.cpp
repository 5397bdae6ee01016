/*
 * The constructor copies the shared special-level tables into the object's own vectors, where a
 * level and its number, picture or amount share an index; the other fields keep their in-class
 * defaults.
 */
#include "activity/ActSpecialLevelInfo.h"

#include "activity/EventSpecialLevels.h"

_ActSpecialLevelInfo::_ActSpecialLevelInfo()
    : badgeLevels(event_levels::kBadgeLevels.begin(), event_levels::kBadgeLevels.end()),
      badgeNums(event_levels::kBadgeNumbers.begin(), event_levels::kBadgeNumbers.end()),
      pictureLevels(event_levels::kPictureLevels.begin(), event_levels::kPictureLevels.end()),
      pictureIds(event_levels::kPictureIds.begin(), event_levels::kPictureIds.end()),
      rewardLevels(event_levels::kRewardLevels.begin(), event_levels::kRewardLevels.end()),
      rewardNums(event_levels::kRewardAmounts.begin(), event_levels::kRewardAmounts.end())
{
}
