// The short spelling of every action the game runs, so an animation reads as its steps:
//
//     tray->runAction(sequence(delay(0.2f), moveTo(0.3f, rest + overshoot), moveTo(0.3f, rest)));
//
// Each returns a new autoreleased action. "To" actions read the target's value when they
// start; "By" actions add to it.
#pragma once

#include <functional>
#include <vector>

#include "actions/Action.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Easing.h"
#include "actions/RepeatForever.h"
#include "core/Color.h"
#include "core/Geometry.h"

namespace k2d {

// Null steps are skipped.
ActionInterval* sequence(const std::vector<FiniteTimeAction*>& actions);
ActionInterval* spawn(const std::vector<FiniteTimeAction*>& actions);
template <typename... Actions>
ActionInterval* sequence(Actions*... actions)
{
    return sequence(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
}
template <typename... Actions>
ActionInterval* spawn(Actions*... actions)
{
    return spawn(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
}

ActionInterval* delay(float seconds);
ActionInstant* callFunc(std::function<void()> function);
ActionInstant* show();
ActionInstant* hide();
// Removes the target from its parent, with cleanup.
ActionInstant* removeSelf();

ActionInterval* moveTo(float duration, Vec2 position);
ActionInterval* moveBy(float duration, Vec2 delta);
ActionInterval* scaleTo(float duration, float scale);
ActionInterval* scaleTo(float duration, float scaleX, float scaleY);
ActionInterval* scaleBy(float duration, float factor);
ActionInterval* scaleBy(float duration, float factorX, float factorY);
// Degrees, clockwise; rotateTo turns the short way round.
ActionInterval* rotateTo(float duration, float degrees);
ActionInterval* rotateBy(float duration, float degrees);
ActionInterval* fadeTo(float duration, uint8_t opacity);
ActionInterval* fadeIn(float duration);
ActionInterval* fadeOut(float duration);
ActionInterval* tintTo(float duration, Color3B color);
ActionInterval* jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionInterval* jumpTo(float duration, Vec2 position, float height, int jumps);

// A cubic curve from the start through two controls to the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};
// "By": the points are relative to the start; "To": they are positions.
ActionInterval* bezierBy(float duration, const BezierConfig& config);
ActionInterval* bezierTo(float duration, const BezierConfig& config);
ActionInterval* blink(float duration, int times);

ActionInterval* repeat(FiniteTimeAction* action, unsigned times);
RepeatForever* repeatForever(ActionInterval* action);

// Easings; `rate` is the power of the In/Out curves, `period` the elastic's.
ActionInterval* ease(ActionInterval* action, Easing kind, float parameter = 0.f);
ActionInterval* easeIn(ActionInterval* action, float rate);
ActionInterval* easeOut(ActionInterval* action, float rate);
ActionInterval* easeInOut(ActionInterval* action, float rate);
ActionInterval* easeSineIn(ActionInterval* action);
ActionInterval* easeSineOut(ActionInterval* action);
ActionInterval* easeSineInOut(ActionInterval* action);
ActionInterval* easeExponentialIn(ActionInterval* action);
ActionInterval* easeExponentialOut(ActionInterval* action);
ActionInterval* easeExponentialInOut(ActionInterval* action);
ActionInterval* easeBackIn(ActionInterval* action);
ActionInterval* easeBackOut(ActionInterval* action);
ActionInterval* easeBackInOut(ActionInterval* action);
ActionInterval* easeElasticIn(ActionInterval* action, float period = 0.3f);
ActionInterval* easeElasticOut(ActionInterval* action, float period = 0.3f);
ActionInterval* easeElasticInOut(ActionInterval* action, float period = 0.3f);
ActionInterval* easeBounceIn(ActionInterval* action);
ActionInterval* easeBounceOut(ActionInterval* action);
ActionInterval* easeBounceInOut(ActionInterval* action);

} // namespace k2d
