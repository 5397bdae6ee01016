// An action with a known length: the kind that sequences, spawns and repeats combine.
#pragma once

#include "actions/Action.h"

namespace k2d {

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

} // namespace k2d
