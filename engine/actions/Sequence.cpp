/*
 * Turns overall progress into seconds and walks the steps from current_, finishing each one the
 * time has passed and leaving one part way. The pair current_ and started_ tells stop() whether a
 * step is open.
 */
#include "actions/Sequence.h"

namespace k2d {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return makeNode<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.f;
    for (FiniteTimeAction* action : actions) {
        // Null entries are dropped, so actions_ can be dereferenced without checks.
        if (action) {
            actions_.emplace_back(action);
            total += action->getDuration();
        }
    }
    initWithDuration(total);
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop()
{
    if (started_ && current_ < actions_.size()) {
        started_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float time = t * duration_;
    float start = 0.f;
    for (size_t i = 0; i < current_; ++i) {
        start += actions_[i]->getDuration();
    }
    while (current_ < actions_.size()) {
        // This reference keeps the step alive while its own update runs.
        const RefPtr<FiniteTimeAction> action = actions_[current_];
        if (!started_) {
            started_ = true;
            action->startWithTarget(target_);
        }
        const float length = action->getDuration();
        // Steps of 1 and 2 seconds at t = 0.5 give time 1.5: the first gets 1.5 and ends, the
        // second 0.25. A zero-length step counts as complete, which avoids dividing by zero.
        const float local = t >= 1.f || length <= 0.f ? 1.f : (time - start) / length;
        if (local < 1.f) {
            action->update(local > 0.f ? local : 0.f);
            return;
        }
        action->update(1.f);
        if (!target_) {
            return; // a step stopped the sequence (its target left, say)
        }
        // Cleared before the call, so a stop() reached from inside it won't stop this step twice.
        started_ = false;
        action->stop();
        start += length;
        ++current_;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        auto* copy = dynamic_cast<FiniteTimeAction*>(action->clone());
        if (!copy) {
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

} // namespace k2d
