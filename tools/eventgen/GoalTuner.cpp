/*
 * Plays a fixed number of seeded trial games on a finished board and sizes the level's goals from
 * their results. A score level takes the score that the wanted share of games reached. A target
 * level first raises its counts, plays, then searches for the largest common scale that enough
 * games still meet. tuneGoals changes the level in place, so the board must be complete before the
 * call, and targetLimit bounds both the counts played for and those finally set.
 */
#include "eventgen/GoalTuner.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "eventgen/Curriculum.h"
#include "eventgen/EventTrial.h"

namespace eventgen {
namespace {

constexpr int kScoreStep = 50;
constexpr int kMinScoreGoal = 200;
constexpr int kTrialCapFactor = 5;
// Scales of the target counts tried, in thousandths.
constexpr int kScaleLow = 150, kScaleHigh = 5000, kScaleStep = 25;

// Rounds to the nearest count: 30 at scale 175 gives (5250 + 500) / 1000 = 5. The limit must be at
// least 1.
int scaled(int base, int scale, int limit)
{
    return std::clamp((base * scale + 500) / 1000, 1, limit);
}

int wins(const std::vector<TrialResult>& trials, const std::vector<int>& goals)
{
    int n = 0;
    for (const TrialResult& t : trials) {
        bool all = true;
        for (size_t k = 0; k < goals.size(); ++k)
            all = all && t.collected[k] >= goals[k];
        n += all;
    }
    return n;
}

} // namespace

int targetLimit(const EventLevel& level, size_t k)
{
    const Target& t = level.targets[k];
    int n = 0;
    if (t.kind >= kGemA && t.kind <= kGemC) {
        const int kinds = int(std::count_if(level.targets.begin(), level.targets.end(), [](const Target& g) {
            return g.kind >= kGemA && g.kind <= kGemC;
        }));
        // The ceiling depends on how many jewel kinds are asked, the target itself included.
        return kMaxJewelNeed[size_t(std::clamp(kinds, 1, 3) - 1)];
    }
    if (t.kind == kSquirrelTarget)
        return kMaxSquirrelVisits[std::clamp<size_t>(level.targets.size(), 1, 3) - 1].at(
            levelDifficulty(level.id));
    if (t.kind == kBubbleKind && t.category == kCategoryUnder) {
        for (const int8_t u : level.under)
            n += u == 1;
        return n;
    }
    if (t.kind == kBasketTarget) {
        // One cell of a basket holds kBasket, so each basket is counted once. Its cover value is
        // taken off: with four jewels a basket, a cover of 1 leaves 3.
        for (int cell = 0; cell < kCells; ++cell)
            if (level.square[size_t(cell)] == kBasket)
                n += kJewelsPerBasket - std::clamp<int>(level.cover[size_t(cell)], 0, kJewelsPerBasket);
        return n;
    }
    return 99;
}

TuneReport tuneGoals(EventLevel& level, const levelgen::PieceSupply& supply, uint64_t seed, int winPercent,
                     int reachPercent)
{
    TuneReport report;
    report.trials = kTrialsPerLevel;
    std::vector<TrialResult> trials;
    // Rounded to whole games: 60 percent of 24 is (1440 + 50) / 100 = 14.
    const int wanted = (kTrialsPerLevel * winPercent + 50) / 100;

    if (level.mode == kModeScore) {
        for (int i = 0; i < kTrialsPerLevel; ++i)
            trials.push_back(playEventTrial(level, supply, seed + uint64_t(i), kScoreCap));
        std::vector<int> scores;
        for (const TrialResult& t : trials)
            scores.push_back(t.score);
        // Highest first: with 14 wanted, entry 13 is a score that at least 14 games reached, and
        // more when scores tie.
        std::sort(scores.begin(), scores.end(), std::greater<>());
        // The goal the curriculum asks is the most a level asks: an early level is short
        // even for a player who could go on for long.
        const int trialGoal = scores[size_t(std::clamp(wanted, 1, kTrialsPerLevel) - 1)];
        report.won = int(std::count_if(scores.begin(), scores.end(), [&](int s) { return s >= trialGoal; }));
        const int reach = std::min(trialGoal * reachPercent / 100, int(level.scoreGoal));
        level.scoreGoal =
            static_cast<int16_t>(std::clamp(reach / kScoreStep * kScoreStep, kMinScoreGoal, 32000));
        return report;
    }

    // The trials play for generous counts; the goals are then cut to the share wanted.
    const std::vector<Target> base = level.targets;
    std::vector<int> limits;
    for (size_t k = 0; k < base.size(); ++k) {
        // targetLimit reads the kinds and the board, not the counts, so changing counts within
        // this loop leaves the later limits alone.
        limits.push_back(targetLimit(level, k));
        level.targets[k].count = int8_t(std::min(limits[k], base[k].count * kTrialCapFactor));
    }
    for (int i = 0; i < kTrialsPerLevel; ++i)
        trials.push_back(playEventTrial(level, supply, seed + uint64_t(i), kScoreCap));

    std::vector<int> goals(base.size(), 1);
    auto goalsAt = [&](int scale) {
        std::vector<int> g;
        for (size_t k = 0; k < base.size(); ++k)
            g.push_back(scaled(base[k].count, scale, std::min<int>(limits[k], level.targets[k].count)));
        return g;
    };
    // A larger scale never wins more games, so the last scale that passes is the largest one. When
    // none passes, the lowest stays.
    int chosen = kScaleLow;
    for (int scale = kScaleLow; scale <= kScaleHigh; scale += kScaleStep)
        if (wins(trials, goalsAt(scale)) >= std::max(1, wanted))
            chosen = scale;
    goals = goalsAt(chosen);
    // Every level can be won: lower the counts one by one until some trial meets them.
    while (wins(trials, goals) == 0) {
        // Reached only when even the lowest scale won no game. The largest count falls first, so
        // 3, 9, 9 becomes 3, 8, 9; once all are 1 the loop ends.
        auto most = std::max_element(goals.begin(), goals.end());
        if (*most <= 1)
            break;
        --*most;
    }
    // Counted before the reach percentage is applied below, so it belongs to the trials' goals and
    // not to the final counts.
    report.won = wins(trials, goals);
    for (size_t k = 0; k < base.size(); ++k)
        level.targets[k].count =
            int8_t(std::clamp(goals[k] * reachPercent / 100, 1, std::min(limits[k], 99)));
    return report;
}

} // namespace eventgen
