/*
 * Keeps the time for the inner action and hands it bent progress; the inner step() is not called,
 * so the inner isDone() is not asked either.
 */
#include "actions/EaseAction.h"

namespace k2d {

EaseAction* EaseAction::create(ActionInterval* inner, Easing kind, float parameter)
{
    return makeNode<EaseAction>(inner, kind, parameter);
}

bool EaseAction::init(ActionInterval* inner, Easing kind, float parameter)
{
    if (!inner) {
        return false;
    }
    initWithDuration(inner->getDuration());
    inner_ = inner;
    kind_ = kind;
    parameter_ = parameter;
    return true;
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t)
{
    inner_->update(applyEasing(kind_, t, parameter_));
}

EaseAction* EaseAction::clone() const
{
    // clone() returns a plain Action here; the cast turns it back, and passes on null when the
    // inner action cannot be copied.
    auto* inner = dynamic_cast<ActionInterval*>(inner_->clone());
    return inner ? create(inner, kind_, parameter_) : nullptr;
}

} // namespace k2d
