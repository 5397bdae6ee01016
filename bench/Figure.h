// One figure of the benchmarks, printed beside its target: met when the value is at most
// the target ("<=") or below it ("<").
#pragma once

namespace bench {

struct Figure {
    const char* name;
    double value;
    const char* comparison;
    double target;
    const char* unit;
    [[nodiscard]] bool ok() const
    {
        const bool strict = comparison[0] == '<' && comparison[1] == '\0';
        return strict ? value < target : value <= target + 1e-9;
    }
};

} // namespace bench
