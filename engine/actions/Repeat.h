// Repeat: an action a given number of times, each run restarted from the target's state.
#pragma once

#include "actions/ActionInterval.h"
#include "core/RefPtr.h"

namespace k2d {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    bool init(FiniteTimeAction* inner, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Repeat* clone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0; // runs completed
};

} // namespace k2d
