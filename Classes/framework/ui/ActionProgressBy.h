// ActionProgressBy: moves a loading bar's or a progress timer's percentage in a straight
// line from where it stands when the action starts to a target, which may lie beyond 100:
// the bar then runs to 100, starts again from 0 and reports each lap it completed (the
// magnet power's cool-down ring).
#pragma once

#include <functional>

#include "actions/ActionInterval.h"

class ActionProgressBy : public k2d::ActionInterval {
public:
    // Called with the number of laps completed before the one that just ended.
    using LapCallback = std::function<void(int)>;

    // Null when the interval cannot be set up.
    static ActionProgressBy* create(float duration, float targetPercent, LapCallback onLap);
    bool initWithDuration(float duration, float targetPercent, LapCallback onLap);

    // The same run without the lap callback.
    [[nodiscard]] k2d::Action* clone() const override;
    [[nodiscard]] k2d::Action* reverse() const override { return nullptr; }
    void startWithTarget(k2d::Node* target) override;
    void update(float t) override;
    // The percentage shown at t: the straight line wrapped into one lap, reporting laps.
    float formatPer(float t);

protected:
    ActionProgressBy() = default;

private:
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
    bool init(float duration, float targetPercent, LapCallback onLap)
    {
        return initWithDuration(duration, targetPercent, std::move(onLap));
    }

    float mTargetPercent = 0.f;
    float mStartPercent = 0.f;
    int mLaps = 0;
    LapCallback mOnLap;
};
