/*
 * Marks itself done before update(1) runs; starting again clears the mark.
 */
#include "actions/ActionInstant.h"

namespace k2d {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/)
{
    done_ = true;
    update(1.f);
}

} // namespace k2d
