// RepeatForever: an interval action again and again until stopped. Time past the end of
// one run goes into the next.
#pragma once

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "core/RefPtr.h"

namespace k2d {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] RepeatForever* clone() const override;

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace k2d
