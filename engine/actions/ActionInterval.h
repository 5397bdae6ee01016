// ActionInterval: an action spread over a duration. step() accumulates the frame time and
// calls update(t) with t = elapsed / duration, up to 1. Subclasses implement update(t),
// and startWithTarget to read their start values (calling this class's first).
#pragma once

#include "actions/FiniteTimeAction.h"

namespace k2d {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return elapsed_ >= duration_; }
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;

    float elapsed_ = 0.f;
};

} // namespace k2d
