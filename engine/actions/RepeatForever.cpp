/*
 * Drives an interval action by raw time steps instead of progress, restarting it whenever it
 * reports done.
 */
#include "actions/RepeatForever.h"

#include <cmath>

namespace k2d {

RepeatForever* RepeatForever::create(ActionInterval* inner)
{
    return makeNode<RepeatForever>(inner);
}

bool RepeatForever::init(ActionInterval* inner)
{
    if (!inner) {
        return false;
    }
    inner_ = inner;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (target_) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) {
        return;
    }
    const float length = inner_->getDuration();
    // Measured before the restart, while the elapsed time still belongs to the finished run.
    float overflow = inner_->getElapsed() - length;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (length > 0.f && overflow > 0.f) {
        // Only the remainder carries over: length 2 and elapsed 7 overflow by 5, so the new run
        // starts at 1. The length check above keeps zero out of fmod.
        overflow = std::fmod(overflow, length);
        inner_->step(overflow);
    }
}

RepeatForever* RepeatForever::clone() const
{
    auto* inner = dynamic_cast<ActionInterval*>(inner_->clone());
    return inner ? create(inner) : nullptr;
}

} // namespace k2d
