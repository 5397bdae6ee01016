// The actions that drive a progress timer's percentage over time, with the short
// spelling of actions/Actions.h:
//
//     ring->runAction(progressFromTo(0.5f, 100.f, 0.f));
#pragma once

#include "actions/ActionInterval.h"

namespace k2d {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    // With `fromCurrent`, the start is the timer's percentage when the action starts.
    bool init(float duration, float from, float to, bool fromCurrent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Action* clone() const override;
    [[nodiscard]] Action* reverse() const override;

protected:
    ProgressFromTo() = default;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    float from_ = 0.f;
    float to_ = 0.f;
    bool fromCurrent_ = false;
    float start_ = 0.f;
    ProgressTimer* timer_ = nullptr;
};

// To `percent` from wherever the timer stands when the action starts.
ActionInterval* progressTo(float duration, float percent);
ActionInterval* progressFromTo(float duration, float from, float to);

} // namespace k2d
