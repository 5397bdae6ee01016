/*
 * Recomputes the node's position from the angle at each update instead of adding a difference, so
 * a position set by other code is overwritten.
 */
#include "framework/ui/CircleBy.h"

#include <cmath>
#include <numbers>

#include "scene/Director.h"
#include "scene/Node.h"

using namespace k2d;

CircleBy* CircleBy::create(float duration, Vec2 centre, float radius, float startAngle)
{
    auto* circle = new CircleBy();
    circle->init(duration, centre, radius, startAngle);
    circle->autorelease();
    return circle;
}

bool CircleBy::init(float duration, Vec2 centre, float radius, float startAngle)
{
    if (!initWithDuration(duration))
        return false;
    mCentre = centre;
    mRadius = radius;
    mStartAngle = startAngle;
    mStepCount = 1.f;
    // With a duration of 2 s and an interval of 1/60 s this is 120 frames, a step of 3 degrees.
    const auto framesPerTurn = static_cast<float>(duration / Director::getInstance()->getAnimationInterval());
    mAngleStep = 2.f * std::numbers::pi_v<float> / framesPerTurn;
    return true;
}

void CircleBy::update(float)
{
    // The count starts at 1, so the first update already lands one step past the start angle.
    const float angle = mStartAngle + mAngleStep * mStepCount;
    if (Node* target = getTarget())
        target->setPosition(mCentre.x + mRadius * std::sin(angle), mCentre.y + mRadius * std::cos(angle));
    mStepCount += 1.f;
}
