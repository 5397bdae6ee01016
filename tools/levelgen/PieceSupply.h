// PieceSupply: the shapes the daily challenge's tray offers, as the trial games of the
// generator draw them. It reads the mode's piece configuration (the JSON the game's
// generator reads: id groups, forced rules and score ranges with group weights) and
// draws as the tray does in a daily challenge: a forced rule for the current score first,
// else the score range, then one shape of the group uniformly. Without a configuration
// every shape is equally likely.
#pragma once

#include <filesystem>
#include <vector>

#include "assetc/BuildError.h"
#include "levelgen/LevelRandom.h"

namespace levelgen {

class PieceSupply {
public:
    // Every shape type alike.
    PieceSupply();
    static assetc::Result<PieceSupply> fromFile(const std::filesystem::path& file);
    static assetc::Result<PieceSupply> fromText(std::string_view text, const std::string& file);

    // A shape type for a tray filled at this score.
    [[nodiscard]] int next(int score, LevelRandom& random) const;

private:
    struct Range {
        int min = 0;
        int max = 0; // -1 no upper bound
        bool forced = false;
        bool allScore = false; // a forced rule that counts the whole score
        std::vector<int> weights;
    };
    [[nodiscard]] const std::vector<int>* draw(const Range& range, LevelRandom& random) const;

    std::vector<std::vector<int>> groups_;
    std::vector<Range> ranges_; // the forced rules first, then the score ranges, in file order
};

} // namespace levelgen
