// ActionInstant: an action with no duration; it does its one thing (update(1)) on its
// first step.
#pragma once

#include "actions/FiniteTimeAction.h"

namespace k2d {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace k2d
