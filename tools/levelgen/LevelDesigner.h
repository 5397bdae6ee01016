// LevelDesigner: makes the daily levels from a recipe, one for every day of the years
// asked. Each day takes a motif of its weekday's size band (the one least recently shown),
// turns, mirrors and shifts it, dresses it in one of its palettes, ices it on the days that
// call for it and, but for the motif's first showing, adds an ornament or two beside it or
// cuts them out of it (BoardDecoration). It keeps the board only when its squares stay in
// the band, no line is full, every shape fits on it, and it is a board of its own: no
// earlier day's turned, mirrored or shifted, and kSameYearApart squares from every earlier
// board of its year (BoardShape's distance). Its target is then set by trial games: a
// score that the weekday's share of them reached. The records are the packaged level
// files' ("db/DailyChallenge%d.bin", 108 bytes a day).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "levelgen/BoardShape.h"
#include "levelgen/LevelRecipe.h"
#include "levelgen/PieceSupply.h"

namespace levelgen {

inline constexpr int kRecordSize = 108;
// The fewest squares in which two boards of one year differ (shapeDistance).
inline constexpr int kSameYearApart = 6;

struct DailyLevel {
    int year = 0, month = 0, day = 0;
    int weekday = 0; // 0 Monday
    // Per square, index row * 10 + column from the bottom: 0 empty, else the jewel
    // colour * 10 + its ice layers + 1, as the level file stores it.
    std::array<int8_t, kCells> squares{};
    int target = 0;
    std::string motif;
};

assetc::Result<std::vector<DailyLevel>> designLevels(const LevelRecipe& recipe, const PieceSupply& supply,
                                                     int firstYear, int lastYear);

// One record: month key (int32), day (int8), the 100 squares (int8), one unused byte and
// the target (int16), little-endian.
std::array<uint8_t, kRecordSize> encodeLevel(const DailyLevel& level);
// The records of one year's levels, in the order given.
std::vector<uint8_t> encodeYear(const std::vector<DailyLevel>& levels, int year);

} // namespace levelgen
