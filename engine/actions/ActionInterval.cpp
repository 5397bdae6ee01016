/*
 * Keeps the clock that drives update(t); starting again rewinds it.
 */
#include "actions/ActionInterval.h"

#include <algorithm>

namespace k2d {

bool ActionInterval::initWithDuration(float seconds)
{
    duration_ = std::max(seconds, 0.f);
    elapsed_ = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    // A zero duration goes straight to 1 instead of dividing by zero.
    update(duration_ > 0.f ? std::min(elapsed_ / duration_, 1.f) : 1.f);
}

} // namespace k2d
