// LevelRecipe: the editable description of the daily levels (assets/db/*.levels.json).
// Motifs are drawn as ten rows of letters, each letter a colour role that a palette fills
// in and capitals the squares that may wear ice; palettes are the deliberate colour sets
// a motif may wear; ornaments are the small figures that set one day's board of a motif
// apart from the others; and each weekday, Monday first, says how full, how icy and how
// demanding its boards are. LevelDesigner turns it into the packaged level files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assetc/BuildError.h"

namespace levelgen {

inline constexpr int kSide = 10;
inline constexpr int kCells = kSide * kSide;
inline constexpr int kRoles = 4;
inline constexpr int kColours = 7;
inline constexpr int kWeekdays = 7;
// A square's byte holds colour * 10 + ice layers + 1, so the layers stay below 9.
inline constexpr int kMaxIceLayers = 8;

struct Palette {
    std::string name;
    std::array<uint8_t, kRoles> colours{}; // jewel colour 1 to 7 of each role
};

struct Motif {
    std::string name;
    // Index row * 10 + column, row 0 at the bottom: 0 empty, else the role 1 to 4.
    std::array<uint8_t, kCells> role{};
    std::array<bool, kCells> icy{};
    int cells = 0;
    bool upright = false;      // a picture with a top: only mirrored left to right
    std::vector<int> palettes; // into LevelRecipe::palettes
};

// A small figure added beside a motif, or cut out of it, copied by every turn and mirror
// that leaves the motif as it is (LevelDesigner), so a symmetric picture stays symmetric.
struct Ornament {
    struct Square {
        int row = 0, col = 0; // from the figure's lowest row and leftmost column
        int role = 0;         // 1 to 4; 0 for a square cut out of the motif
        bool icy = false;
    };
    std::string name;
    bool cut = false; // cut out of the motif's inside instead of added beside it
    std::vector<Square> squares;
};

inline constexpr int kMaxOrnamentSide = 4;

struct WeekdayRule {
    std::string name;
    int minCells = 0, maxCells = 0;     // the motifs this day draws from, by squares
    int minSquares = 0, maxSquares = 0; // the day's board, its ornaments counted
    int icePercent = 0;                 // chance that a motif with icy squares wears its ice
    int minIce = 1, maxIce = 1;         // ice layers when it does
    int minTarget = 0, maxTarget = 0;
    int reach = 50; // percent of trial games that must reach the target
};

struct LevelRecipe {
    uint64_t seed = 0;
    int trials = 12;              // trial games that set each target
    int targetStep = 50;          // targets are whole multiples of it
    std::filesystem::path pieces; // the piece supply of the mode, empty for a uniform one
    std::vector<Palette> palettes;
    std::array<WeekdayRule, kWeekdays> weekdays;
    std::vector<Motif> motifs;
    std::vector<Ornament> ornaments;
};

assetc::Result<LevelRecipe> readLevelRecipe(const std::filesystem::path& file);
assetc::Result<LevelRecipe> parseLevelRecipe(std::string_view text, const std::filesystem::path& file);

} // namespace levelgen
