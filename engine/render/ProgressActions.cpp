/*
 * Moves a progress timer's percentage in a straight line between two values. startWithTarget
 * settles the timer and the starting value, and update then only interpolates, so 100 to 0 at t
 * 0.25 sets 75.
 */
#include "render/ProgressActions.h"

#include "core/RefPtr.h"
#include "render/ProgressTimer.h"

namespace k2d {

bool ProgressFromTo::init(float duration, float from, float to, bool fromCurrent)
{
    if (!initWithDuration(duration)) {
        return false;
    }
    from_ = from;
    to_ = to;
    fromCurrent_ = fromCurrent;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A target of another type leaves this null, and update then does nothing.
    timer_ = dynamic_cast<ProgressTimer*>(target);
    start_ = fromCurrent_ && timer_ ? timer_->getPercentage() : from_;
}

void ProgressFromTo::update(float t)
{
    if (timer_) {
        timer_->setPercentage(start_ + (to_ - start_) * t);
    }
}

Action* ProgressFromTo::clone() const
{
    return makeNode<ProgressFromTo>(getDuration(), from_, to_, fromCurrent_);
}

Action* ProgressFromTo::reverse() const
{
    // The start is unknown until the action runs, so there is no fixed value to go back to.
    return fromCurrent_ ? nullptr : makeNode<ProgressFromTo>(getDuration(), to_, from_, false);
}

ActionInterval* progressTo(float duration, float percent)
{
    return makeNode<ProgressFromTo>(duration, 0.f, percent, true);
}

ActionInterval* progressFromTo(float duration, float from, float to)
{
    return makeNode<ProgressFromTo>(duration, from, to, false);
}

} // namespace k2d
