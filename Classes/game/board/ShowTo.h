// ShowTo: grows (or shrinks) a circular window of the tutorial overlay's stencil from one
// radius to another over its duration.
#pragma once

#include "actions/ActionInterval.h"
#include "core/Geometry.h"

class ShowTo : public k2d::ActionInterval {
public:
    static ShowTo* create(float duration, const k2d::Vec2& centre, float radius, float startRadius);
    bool init(float duration, const k2d::Vec2& centre, float radius, float startRadius);
    void update(float t) override;
    [[nodiscard]] ShowTo* clone() const override;

private:
    k2d::Vec2 centre_;
    float radius_ = 0.f;
    float startRadius_ = 0.f;
};
