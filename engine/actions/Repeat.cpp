/*
 * Stretches the inner action's length by the run count and maps overall progress back onto single
 * runs.
 */
#include "actions/Repeat.h"

namespace k2d {

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times)
{
    return makeNode<Repeat>(inner, times);
}

bool Repeat::init(FiniteTimeAction* inner, unsigned times)
{
    if (!inner) {
        return false;
    }
    inner_ = inner;
    times_ = times;
    initWithDuration(inner->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // Marking the runs done before stopping inner_ keeps a nested or second stop from stopping it
    // again.
    if (done_ < times_) {
        done_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float progress = t * static_cast<float>(times_);
    // With 3 runs and t = 0.5, progress is 1.5: run one ends, run two starts and gets 0.5. At t =
    // 1 the first test finishes what rounding might leave.
    while (done_ < times_ && (t >= 1.f || progress >= static_cast<float>(done_ + 1))) {
        inner_->update(1.f);
        if (!target_) {
            return;
        }
        inner_->stop();
        if (++done_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    if (done_ < times_) {
        inner_->update(progress - static_cast<float>(done_));
    }
}

Repeat* Repeat::clone() const
{
    auto* inner = dynamic_cast<FiniteTimeAction*>(inner_->clone());
    return inner ? create(inner, times_) : nullptr;
}

} // namespace k2d
