/*
 * Redraws one circular hole in the target clip on each step, replacing the last one, while its
 * radius runs linearly from a start to an end value.
 */
#include "game/board/ShowTo.h"

#include "game/board/ClippingNodeEx.h"

using namespace k2d;

ShowTo* ShowTo::create(float duration, const Vec2& centre, float radius, float startRadius)
{
    return makeNode<ShowTo>(duration, centre, radius, startRadius);
}

bool ShowTo::init(float duration, const Vec2& centre, float radius, float startRadius)
{
    centre_ = centre;
    radius_ = radius;
    startRadius_ = startRadius;
    return initWithDuration(duration);
}

void ShowTo::update(float t)
{
    auto* clip = dynamic_cast<ClippingNodeEx*>(target_);
    if (!clip)
        return;
    clip->clear();
    // From 200 to 80, t = 0.5 gives 200 - 120 * 0.5 = 140.
    clip->addHoldRadius(centre_, startRadius_ + (radius_ - startRadius_) * t);
}

ShowTo* ShowTo::clone() const
{
    return create(duration_, centre_, radius_, startRadius_);
}
