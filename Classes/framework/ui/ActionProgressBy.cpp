#include "framework/ui/ActionProgressBy.h"

#include "core/RefPtr.h"
#include "render/ProgressTimer.h"
#include "widgets/LoadingBar.h"

using namespace k2d;

ActionProgressBy* ActionProgressBy::create(float duration, float targetPercent, LapCallback onLap)
{
    return makeNode<ActionProgressBy>(duration, targetPercent, std::move(onLap));
}

bool ActionProgressBy::initWithDuration(float duration, float targetPercent, LapCallback onLap)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    mTargetPercent = targetPercent;
    mLaps = 0;
    mOnLap = std::move(onLap);
    return true;
}

Action* ActionProgressBy::clone() const
{
    return create(getDuration(), mTargetPercent, nullptr);
}

void ActionProgressBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (auto* bar = dynamic_cast<LoadingBar*>(target))
        mStartPercent = bar->getPercent();
    else if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        mStartPercent = timer->getPercentage();
}

float ActionProgressBy::formatPer(float t)
{
    const float value = mStartPercent + (mTargetPercent - mStartPercent) * t;
    const int laps = static_cast<int>(value / 100.f);
    if (laps > mLaps) {
        if (mOnLap)
            mOnLap(mLaps);
        mLaps = laps;
    }
    // Mends an empty bar at the end of a full run: the plain remainder makes a value of
    // exactly 100 (200, ...) show 0, so a bar run to 100 would end empty. A whole lap shows
    // full; the wrap to 0 belongs to the first step past it.
    const float shown = value - static_cast<float>(laps) * 100.f;
    return laps > 0 && shown == 0.f ? 100.f : shown;
}

void ActionProgressBy::update(float t)
{
    const float percent = formatPer(t);
    if (auto* bar = dynamic_cast<LoadingBar*>(getTarget()))
        bar->setPercent(percent);
    else if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(percent);
}
