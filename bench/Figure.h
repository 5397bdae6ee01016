// One figure of the benchmarks, printed beside its target: met when the value is at most
// the target.
#pragma once

namespace bench {

struct Figure {
    const char* name;
    double value;
    const char* comparison;
    double target;
    const char* unit;
    [[nodiscard]] bool ok() const { return value <= target + 1e-9; }
};

} // namespace bench
