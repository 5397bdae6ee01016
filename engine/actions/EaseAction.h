// EaseAction: runs an interval action along an easing curve instead of straight time.
#pragma once

#include "actions/ActionInterval.h"
#include "actions/Easing.h"
#include "core/RefPtr.h"

namespace k2d {

class EaseAction : public ActionInterval {
public:
    static EaseAction* create(ActionInterval* inner, Easing kind, float parameter);
    bool init(ActionInterval* inner, Easing kind, float parameter);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] EaseAction* clone() const override;

private:
    RefPtr<ActionInterval> inner_;
    Easing kind_ = Easing::Linear;
    float parameter_ = 0.f;
};

} // namespace k2d
