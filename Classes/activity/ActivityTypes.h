// The plain types of the timed event: one level record of the packaged level file, a
// level's fixed piece order, the counters of one goal of the level in play, and the pairs
// and triples of int32 that the history and the badge list are made of.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct _Vec2Int {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const _Vec2Int&, const _Vec2Int&) = default;
};

struct _Vec3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    friend bool operator==(const _Vec3Int&, const _Vec3Int&) = default;
};

// One level of "activity/event_%d.bin". The layers are indexed row * 10 + column, row 0 at
// the bottom.
struct ActivityConfigInfo {
    static constexpr int kModeScore = 1;
    static constexpr int kModeTargets = 2;
    static constexpr int kCells = 100;
    using Layer = std::array<int8_t, kCells>;

    int16_t levelId = 0;
    int8_t mode = 0;
    int16_t scoreGoal = 0;
    std::vector<int8_t> targetKinds;      // at most three, in file order
    std::vector<int8_t> targetCategories; // one per kind
    std::vector<int8_t> targetCounts;     // at most three, filtered on their own
    Layer underLayer{};
    Layer squareLayer{};
    Layer coverLayer{};
};

// The fixed piece order of a level: shape types the tray serves first.
struct fixedCellInfo {
    std::vector<int8_t> types;
};

// The counters of one goal of the level in play; key 0 of a goal map is the score goal.
struct _GameTopData {
    int32_t id = 0;
    int32_t category = 0;
    int32_t collected = 0;
    int32_t shown = 0;
    int32_t goal = 0;
};
