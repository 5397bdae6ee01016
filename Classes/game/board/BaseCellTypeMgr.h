// BaseCellTypeMgr: the piece generator of one game mode. Its JSON configuration lists
// groups of shape types and, for ranges of score, the weight of each group; forced rules
// override the ranges in revive situations. Each request returns one group drawn by
// weight (the tray then takes one type of it uniformly); an empty group means none.
//
// It sits between the packaged configuration files ("db/...json") and the tray. The
// weighted draw is a plain function, tested on its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

using IdGroup = std::vector<int>;

struct LevelInfo {
    int min = 0;
    int max = 0; // -1: no upper bound
    std::vector<int> group_weights;
};

struct ForceInfo {
    std::string desc;
    bool need_revive = false;
    int need_revive_times = 0;
    bool is_all = false;
    int min = 0;
    int max = 0;
    std::vector<int> group_weights;
};

namespace cell_types {
// The index of the group that a draw r in [1, sum of weights] lands on, walking the
// weights in order; weights that point past the last group are passed over (each once
// logged). -1 when the walk ends without a group.
int pickWeighted(const std::vector<int>& weights, int r, size_t groupCount);
// The sum of the weights; a draw needs at least 1.
long weightSum(const std::vector<int>& weights);
[[nodiscard]] inline bool inRange(int value, int min, int max)
{
    return min <= value && (value <= max || max == -1);
}
} // namespace cell_types

class BaseCellTypeMgr {
public:
    BaseCellTypeMgr() = default;
    virtual ~BaseCellTypeMgr() = default;

    void init(const std::string& path);
    void initWithFile(const std::string& path);
    void initWithData(const std::string& text);

    IdGroup getCanRandomIds(int score);
    IdGroup getForceRandomIds(int alredyScore, int newScore, int retainReviveTime);
    IdGroup getRandomIds(const std::vector<int>& weights);
    [[nodiscard]] float getStarRate() const { return mStarRate; }

    [[nodiscard]] const std::vector<IdGroup>& groups() const { return mIdGroups; }
    [[nodiscard]] const std::vector<LevelInfo>& levels() const { return mLevels; }
    [[nodiscard]] const std::vector<ForceInfo>& forces() const { return mForces; }
    [[nodiscard]] int version() const { return mVersion; }

private:
    std::vector<IdGroup> mIdGroups;
    std::vector<LevelInfo> mLevels;
    std::vector<ForceInfo> mForces;
    std::string mFilePath;
    int mVersion = 0;
    float mStarRate = 0.f;
};
