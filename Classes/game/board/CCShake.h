// CCShake: the screen shake of a multi-line clear. The target jolts around the position
// it had when the shake started, further as the shake goes on, and is put back there
// when the action stops. A shake started during another one on the same target jolts
// around that one's rest, so overlapping shakes always end where the first began.
#pragma once

#include "actions/ActionInterval.h"
#include "core/Geometry.h"

class CCShake : public k2d::ActionInterval {
public:
    // The tag of every shake, by which a new one finds one still running.
    static constexpr int kTag = 0x5a4b;

    static CCShake* create(float duration, float strength);
    static CCShake* createWithStrength(float duration, float strengthX, float strengthY);
    bool init(float duration, float strengthX, float strengthY);

    void startWithTarget(k2d::Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] CCShake* clone() const override;

private:
    k2d::Vec2 start_;
    float strengthX_ = 0.f;
    float strengthY_ = 0.f;
};
