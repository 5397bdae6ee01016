// One figure of the benchmarks, printed beside its target: met when the value is at most
// the target ("<=") or below it ("<"). A figure shown for what it tells beside another has
// no target (kNoTarget) and is never missed.
#pragma once

namespace bench {

inline constexpr const char* kNoTarget = "";

struct Figure {
    const char* name;
    double value;
    const char* comparison;
    double target;
    const char* unit;
    [[nodiscard]] bool hasTarget() const { return comparison[0] != '\0'; }
    [[nodiscard]] bool ok() const
    {
        if (!hasTarget())
            return true;
        const bool strict = comparison[0] == '<' && comparison[1] == '\0';
        return strict ? value < target : value <= target + 1e-9;
    }
};

} // namespace bench
