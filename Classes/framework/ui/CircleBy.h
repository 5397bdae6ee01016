// CircleBy: moves a node round a circle, clockwise from straight above the centre, one
// turn per duration at the nominal frame rate. It steps once a frame whatever the frame
// time, so a slow frame rate makes the turn take longer.
#pragma once

#include "actions/ActionInterval.h"
#include "core/Geometry.h"

class CircleBy : public k2d::ActionInterval {
public:
    static CircleBy* create(float duration, k2d::Vec2 centre, float radius, float startAngle);
    bool init(float duration, k2d::Vec2 centre, float radius, float startAngle);

    void update(float t) override;

protected:
    CircleBy() = default;

private:
    k2d::Vec2 mCentre;
    float mRadius = 0.f;
    float mAngleStep = 0.f;
    float mStepCount = 1.f;
    float mStartAngle = 0.f; // radians
};
