// One figure of the benchmarks, printed beside its target: met when the value is at most
// the target ("<=") or below it ("<"). A figure shown for what it tells beside another has
// no target (kNoTarget) and is never missed. A note says what the value alone does not
// (a timing that cannot be told from the machine's noise).
#pragma once

#include <deque>
#include <string>

namespace bench {

inline constexpr const char* kNoTarget = "";

struct Figure {
    const char* name;
    double value;
    const char* comparison;
    double target;
    const char* unit;
    const char* note = nullptr;
    [[nodiscard]] bool hasTarget() const { return comparison[0] != '\0'; }
    [[nodiscard]] bool ok() const
    {
        if (!hasTarget())
            return true;
        const bool strict = comparison[0] == '<' && comparison[1] == '\0';
        return strict ? value < target : value <= target + 1e-9;
    }
};

// A name or note made at run time, kept for as long as the figures that point at it.
inline const char* keep(std::string text)
{
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return kept.back().c_str();
}

} // namespace bench
