// EventLevel: one level of a timed event as the generator builds it, with the 316-byte
// record of the packaged level file ("activity/event_%d.bin") and the entry of the fixed
// piece orders ("activity/eventFixed_%d.txt") that it becomes.
//
// The layers are indexed row * 10 + column, row 0 at the bottom. Square kinds, cover and
// under values mean what the event board builds from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eventgen {

inline constexpr int kSide = 10;
inline constexpr int kCells = kSide * kSide;
inline constexpr size_t kRecordSize = 316;

// Square kinds of the square layer.
enum Kind : int8_t {
    kEmpty = 0,
    kRed = 1,
    kOrange = 2,
    kYellow = 3,
    kGreen = 4,
    kCyan = 5,
    kBlue = 6,
    kPurple = 7,
    kGemA = 11,
    kGemB = 12,
    kGemC = 13,
    kSquirrel = 51,
    kBasket = 53, // the lower-left cell of a 2 x 2 basket
};

// Target kinds of a record and their categories.
inline constexpr int8_t kSquirrelTarget = 52;
inline constexpr int8_t kBasketTarget = 54;
inline constexpr int8_t kBubbleKind = 1;
inline constexpr int8_t kCategoryMain = 1;
inline constexpr int8_t kCategoryUnder = 0;
inline constexpr int kJewelsPerBasket = 4;

inline constexpr int8_t kModeScore = 1;
inline constexpr int8_t kModeTargets = 2;

struct Target {
    int8_t kind = 0;
    int8_t category = kCategoryMain;
    int8_t count = 0;
};

using Layer = std::array<int8_t, kCells>;

inline constexpr int cellIndex(int row, int col)
{
    return row * kSide + col;
}

struct EventLevel {
    int16_t id = 0;
    int8_t mode = kModeScore;
    int16_t scoreGoal = 0;
    std::vector<Target> targets; // at most three
    Layer under{};
    Layer square{};
    Layer cover{};
    std::vector<int> fixedOrder; // piece shape types the tray serves first
};

// The record of a level, byte for byte.
std::array<uint8_t, kRecordSize> encodeRecord(const EventLevel& level);
// The level file of an event: its records in order.
std::vector<uint8_t> encodeLevelFile(const std::vector<EventLevel>& levels);
// The fixed-order file: "id|t,t,t" for each level that has an order, joined by ";".
std::string encodeFixedOrders(const std::vector<EventLevel>& levels);

} // namespace eventgen
