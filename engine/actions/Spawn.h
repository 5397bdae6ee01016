// Spawn: its actions at the same time; it lasts as long as the longest.
#pragma once

#include <vector>

#include "actions/ActionInterval.h"
#include "core/RefPtr.h"

namespace k2d {

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Spawn* clone() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

} // namespace k2d
