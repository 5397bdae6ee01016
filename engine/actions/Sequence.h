// Sequence: its actions one after another. Time that runs past the end of one step goes
// into the next, so a sequence lasts exactly the sum of its steps whatever the frame rate.
#pragma once

#include <cstddef>
#include <vector>

#include "actions/ActionInterval.h"
#include "core/RefPtr.h"

namespace k2d {

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Sequence* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;   // the step that runs now
    bool started_ = false; // whether actions_[current_] has been started
};

} // namespace k2d
