// The special levels of every event, the same tables for all: the levels that win a
// badge (and its number), that show a picture on the map (and which), and that open a
// reward box (and how many rotate powers it holds).
#pragma once

#include <array>

namespace event_levels {

inline constexpr int kMaxLevel = 80;
inline constexpr std::array<int, 5> kBadgeLevels = {2, 12, 26, 42, 64};
inline constexpr std::array<int, 5> kBadgeNumbers = {1, 2, 3, 4, 5};
inline constexpr std::array<int, 7> kPictureLevels = {1, 11, 25, 39, 53, 63, 77};
inline constexpr std::array<int, 7> kPictureIds = {1, 2, 3, 1, 2, 3, 1};
inline constexpr std::array<int, 7> kRewardLevels = {6, 18, 34, 48, 56, 72, 80};
inline constexpr std::array<int, 7> kRewardAmounts = {5, 5, 5, 5, 5, 5, 10};
// A badge's artwork is named by activity id * 1000 + its number.
inline constexpr int kBadgeIdFactor = 1000;

} // namespace event_levels
