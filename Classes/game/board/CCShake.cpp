#include "game/board/CCShake.h"

#include <cstdlib>

#include "core/RefPtr.h"
#include "scene/Node.h"

using namespace k2d;

namespace {

// The jolts draw from the C library's generator, in [-1, 1).
float jolt()
{
    return 2.f * (static_cast<float>(std::rand()) / 2147483648.f) - 1.f;
}

} // namespace

CCShake* CCShake::create(float duration, float strength)
{
    return makeNode<CCShake>(duration, strength, strength);
}

CCShake* CCShake::createWithStrength(float duration, float strengthX, float strengthY)
{
    return makeNode<CCShake>(duration, strengthX, strengthY);
}

bool CCShake::init(float duration, float strengthX, float strengthY)
{
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    setTag(kTag);
    return initWithDuration(duration);
}

void CCShake::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A shake that starts while another still runs on the same target would take a jolt
    // for the rest: it takes over the rest of the running one instead.
    auto* running = dynamic_cast<CCShake*>(target->getActionByTag(kTag));
    start_ = running && running != this ? running->start_ : target->getPosition();
}

void CCShake::update(float t)
{
    if (!target_)
        return;
    const float rx = jolt() * strengthX_;
    const float ry = jolt() * strengthY_;
    target_->setPosition(start_ + Vec2(rx, ry) * t);
}

void CCShake::stop()
{
    if (target_)
        target_->setPosition(start_);
    ActionInterval::stop();
}

CCShake* CCShake::clone() const
{
    return createWithStrength(duration_, strengthX_, strengthY_);
}
