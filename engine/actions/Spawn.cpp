/*
 * Starts its parts together and feeds each one progress scaled to its own length, so shorter parts
 * end early. The finished flag of a part ensures one stop per start, whether it ends in update()
 * or is cut off by stop().
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace k2d {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return makeNode<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            parts_.push_back({RefPtr<FiniteTimeAction>(action), false});
            longest = std::max(longest, action->getDuration());
        }
    }
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& part : parts_) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (auto& part : parts_) {
        if (!part.finished) {
            // Set before the call, so a nested stop() passes over this part.
            part.finished = true;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float time = t * duration_;
    for (auto& part : parts_) {
        if (part.finished) {
            continue;
        }
        const float length = part.action->getDuration();
        // Parts of 1 and 4 seconds at t = 0.5 give time 2: the first is capped at 1 and ends, the
        // second gets 0.5. Zero-length parts complete on the first update.
        const float local = t >= 1.f || length <= 0.f ? 1.f : std::min(time / length, 1.f);
        const RefPtr<FiniteTimeAction> action = part.action;
        action->update(local);
        // The update may have stopped the whole spawn; stop() has then dealt with the remaining
        // parts.
        if (!target_) {
            return;
        }
        if (local >= 1.f) {
            part.finished = true;
            action->stop();
        }
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) {
        auto* copy = dynamic_cast<FiniteTimeAction*>(part.action->clone());
        if (!copy) {
            // One part that can't be copied fails the whole clone, rather than giving a spawn with
            // a part less.
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

} // namespace k2d
