/*
 * Derives visibility from the progress alone; the remembered state comes back in stop(), not at t
 * = 1.
 */
#include "actions/Blink.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace k2d {

Blink* Blink::create(float duration, int times)
{
    return makeNode<Blink>(duration, times);
}

bool Blink::init(float duration, int times)
{
    initWithDuration(duration);
    // A count of zero would divide by zero in update().
    times_ = std::max(times, 1);
    return true;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target ? target->isVisible() : true;
}

void Blink::stop()
{
    if (target_) {
        // Done before the base stop, which clears target_.
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!target_ || t >= 1.f) {
        return;
    }
    // Each blink is a hidden half and then a shown half.
    const float slice = 1.f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, 0.3 shown, 0.6 hidden again.
    target_->setVisible(std::fmod(t, slice) > slice / 2.f);
}

Blink* Blink::clone() const
{
    return create(duration_, times_);
}

} // namespace k2d
