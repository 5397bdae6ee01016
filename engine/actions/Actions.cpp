/*
 * Builds the actions out of a few parts: tweens for values that change over time, CallFunc for
 * instant steps, and wrappers for order, repetition and easing. A tween comes in two stages: an
 * outer function, given the node, reads the start values, and the function it returns is given the
 * progress and writes to the node. Parameters are captured by value, so a BezierConfig need not
 * outlive the call that takes it.
 */
#include "actions/Actions.h"

#include <cmath>

#include "actions/Blink.h"
#include "actions/CallFunc.h"
#include "actions/EaseAction.h"
#include "actions/Repeat.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/Tween.h"
#include "scene/Node.h"

namespace k2d {

namespace {

// A tween that moves one value of the node from where it is at the start.
template <typename T, typename Get, typename Set, typename Mix>
ActionInterval* tweenValue(float duration, Get get, Set set, Mix mix)
{
    // Each frame is mixed from the kept start value and not from the previous frame, so rounding
    // does not add up. The caller names T, as no argument reveals it.
    return Tween::create(duration, [get, set, mix](Node* node) -> Tween::Apply {
        const T from = get(node);
        return [from, set, mix](Node* n, float t) { set(n, mix(from, t)); };
    });
}

ActionInterval* positionTween(float duration, std::function<Vec2(Vec2 from, float t)> path)
{
    return tweenValue<Vec2>(
        duration, [](Node* n) { return n->getPosition(); }, [](Node* n, Vec2 p) { n->setPosition(p); },
        std::move(path));
}

float lerp(float a, float b, float t)
{
    // Progress outside 0 to 1 carries on past the ends, which back and elastic easings rely on.
    return a + (b - a) * t;
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t)
{
    // Rounded, not cut: halfway from 0 to 255 is 127.5, which gives 128, and 254.9 gives 255.
    return static_cast<uint8_t>(std::lround(lerp(a, b, t)));
}

float bezierAt(float a, float b, float c, float d, float t)
{
    const float u = 1.f - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The curve
    // starts on a and ends on d, while b and c just pull it their way.
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

} // namespace

ActionInterval* sequence(const std::vector<FiniteTimeAction*>& actions)
{
    return Sequence::create(actions);
}

ActionInterval* spawn(const std::vector<FiniteTimeAction*>& actions)
{
    return Spawn::create(actions);
}

ActionInterval* delay(float seconds)
{
    return Tween::create(seconds, nullptr);
}

ActionInstant* callFunc(std::function<void()> function)
{
    return CallFunc::create([function = std::move(function)](Node*) {
        // Calling an empty std::function would throw.
        if (function) {
            function();
        }
    });
}

ActionInstant* show()
{
    return CallFunc::create([](Node* n) { n->setVisible(true); });
}

ActionInstant* hide()
{
    return CallFunc::create([](Node* n) { n->setVisible(false); });
}

ActionInstant* removeSelf()
{
    // The node may lose its last other owner here; CallFunc::update holds it until the call
    // returns.
    return CallFunc::create([](Node* n) { n->removeFromParentAndCleanup(true); });
}

ActionInterval* moveTo(float duration, Vec2 position)
{
    return positionTween(duration, [position](Vec2 from, float t) { return Vec2::lerp(from, position, t); });
}

ActionInterval* moveBy(float duration, Vec2 delta)
{
    // Sets start plus delta, not a step from the present position, so two moves running on one
    // node do not add up: the one stepped later in the frame wins.
    return positionTween(duration, [delta](Vec2 from, float t) { return from + delta * t; });
}

ActionInterval* scaleTo(float duration, float scale)
{
    return scaleTo(duration, scale, scale);
}

ActionInterval* scaleTo(float duration, float scaleX, float scaleY)
{
    return tweenValue<Vec2>(
        duration, [](Node* n) { return Vec2(n->getScaleX(), n->getScaleY()); },
        [](Node* n, Vec2 s) { n->setScale(s.x, s.y); },
        [scaleX, scaleY](Vec2 from, float t) {
            return Vec2(lerp(from.x, scaleX, t), lerp(from.y, scaleY, t));
        });
}

ActionInterval* scaleBy(float duration, float factor)
{
    return scaleBy(duration, factor, factor);
}

ActionInterval* scaleBy(float duration, float factorX, float factorY)
{
    // Multiplies the start scale: from 2 with a factor of 1.5 it ends at 3, and a start of 0 stays
    // 0.
    return tweenValue<Vec2>(
        duration, [](Node* n) { return Vec2(n->getScaleX(), n->getScaleY()); },
        [](Node* n, Vec2 s) { n->setScale(s.x, s.y); },
        [factorX, factorY](Vec2 from, float t) {
            return Vec2(lerp(from.x, from.x * factorX, t), lerp(from.y, from.y * factorY, t));
        });
}

ActionInterval* rotateTo(float duration, float degrees)
{
    return Tween::create(duration, [degrees](Node* node) -> Tween::Apply {
        // Start and end folded into one turn, then the short way between them.
        float from = std::fmod(node->getRotation(), 360.f);
        float turn = std::fmod(degrees, 360.f) - from;
        // From 350 to 10 the difference is -340, which becomes +20, so the node turns on through
        // 360 and ends at 370, not 10. A difference of exactly 180 keeps its sign.
        if (turn > 180.f) {
            turn -= 360.f;
        } else if (turn < -180.f) {
            turn += 360.f;
        }
        return [from, turn](Node* n, float t) { n->setRotation(from + turn * t); };
    });
}

ActionInterval* rotateBy(float duration, float degrees)
{
    // Not folded into one turn: 720 makes two full turns.
    return tweenValue<float>(
        duration, [](Node* n) { return n->getRotation(); }, [](Node* n, float r) { n->setRotation(r); },
        [degrees](float from, float t) { return from + degrees * t; });
}

ActionInterval* fadeTo(float duration, uint8_t opacity)
{
    return tweenValue<uint8_t>(
        duration, [](Node* n) { return n->getOpacity(); }, [](Node* n, uint8_t o) { n->setOpacity(o); },
        [opacity](uint8_t from, float t) { return lerpByte(from, opacity, t); });
}

ActionInterval* fadeIn(float duration)
{
    // Starts from the opacity the node has, so one already at 255 shows no change.
    return fadeTo(duration, 255);
}

ActionInterval* fadeOut(float duration)
{
    return fadeTo(duration, 0);
}

ActionInterval* tintTo(float duration, Color3B color)
{
    return tweenValue<Color3B>(
        duration, [](Node* n) { return n->getColor(); }, [](Node* n, Color3B c) { n->setColor(c); },
        [color](Color3B from, float t) {
            return Color3B{lerpByte(from.r, color.r, t), lerpByte(from.g, color.g, t),
                           lerpByte(from.b, color.b, t)};
        });
}

ActionInterval* jumpBy(float duration, Vec2 delta, float height, int jumps)
{
    // At least one jump, so a zero or negative count still gives an arc.
    const float count = static_cast<float>(jumps > 0 ? jumps : 1);
    return positionTween(duration, [delta, height, count](Vec2 from, float t) {
        // Each jump is a parabola of the given height over its share of the time.
        const float frac = t >= 1.f ? 0.f : std::fmod(t * count, 1.f);
        // frac * (1 - frac) peaks at 0.25, hence the 4. With 2 jumps of height 40, t = 0.25 gives
        // frac 0.5 and a lift of 40, and t = 0.5 gives frac 0 and no lift.
        const float lift = height * 4.f * frac * (1.f - frac);
        return from + Vec2(delta.x * t, delta.y * t + lift);
    });
}

ActionInterval* jumpTo(float duration, Vec2 position, float height, int jumps)
{
    return Tween::create(duration, [=](Node* node) -> Tween::Apply {
        // The distance is known only once the node starts, so the inner jump is built here. The
        // returned function holds it and drives its update() directly; its own clock is not used.
        RefPtr<ActionInterval> by(jumpBy(duration, position - node->getPosition(), height, jumps));
        by->startWithTarget(node);
        return [by](Node*, float t) { by->update(t); };
    });
}

ActionInterval* bezierBy(float duration, const BezierConfig& config)
{
    return positionTween(duration, [config](Vec2 from, float t) {
        const Vec2 c1 = config.controlPoint1;
        const Vec2 c2 = config.controlPoint2;
        const Vec2 end = config.endPosition;
        return from + Vec2(bezierAt(0.f, c1.x, c2.x, end.x, t), bezierAt(0.f, c1.y, c2.y, end.y, t));
    });
}

ActionInterval* bezierTo(float duration, const BezierConfig& config)
{
    return positionTween(duration, [config](Vec2 from, float t) {
        const Vec2 c1 = config.controlPoint1;
        const Vec2 c2 = config.controlPoint2;
        const Vec2 end = config.endPosition;
        return Vec2(bezierAt(from.x, c1.x, c2.x, end.x, t), bezierAt(from.y, c1.y, c2.y, end.y, t));
    });
}

ActionInterval* blink(float duration, int times)
{
    return Blink::create(duration, times);
}

ActionInterval* repeat(FiniteTimeAction* action, unsigned times)
{
    return Repeat::create(action, times);
}

RepeatForever* repeatForever(ActionInterval* action)
{
    return RepeatForever::create(action);
}

ActionInterval* ease(ActionInterval* action, Easing kind, float parameter)
{
    // Curves that take no parameter ignore it; for the power curves, 0 means a rate of 2.
    return EaseAction::create(action, kind, parameter);
}

ActionInterval* easeIn(ActionInterval* action, float rate)
{
    return ease(action, Easing::In, rate);
}
ActionInterval* easeOut(ActionInterval* action, float rate)
{
    return ease(action, Easing::Out, rate);
}
ActionInterval* easeInOut(ActionInterval* action, float rate)
{
    return ease(action, Easing::InOut, rate);
}
ActionInterval* easeSineIn(ActionInterval* action)
{
    return ease(action, Easing::SineIn);
}
ActionInterval* easeSineOut(ActionInterval* action)
{
    return ease(action, Easing::SineOut);
}
ActionInterval* easeSineInOut(ActionInterval* action)
{
    return ease(action, Easing::SineInOut);
}
ActionInterval* easeExponentialIn(ActionInterval* action)
{
    return ease(action, Easing::ExponentialIn);
}
ActionInterval* easeExponentialOut(ActionInterval* action)
{
    return ease(action, Easing::ExponentialOut);
}
ActionInterval* easeExponentialInOut(ActionInterval* action)
{
    return ease(action, Easing::ExponentialInOut);
}
ActionInterval* easeBackIn(ActionInterval* action)
{
    // Dips below 0 first, so a move backs away from its goal before setting off.
    return ease(action, Easing::BackIn);
}
ActionInterval* easeBackOut(ActionInterval* action)
{
    return ease(action, Easing::BackOut);
}
ActionInterval* easeBackInOut(ActionInterval* action)
{
    return ease(action, Easing::BackInOut);
}
ActionInterval* easeElasticIn(ActionInterval* action, float period)
{
    // A smaller period gives quicker swings; at 0.3 a little over three fit into the action.
    return ease(action, Easing::ElasticIn, period);
}
ActionInterval* easeElasticOut(ActionInterval* action, float period)
{
    return ease(action, Easing::ElasticOut, period);
}
ActionInterval* easeElasticInOut(ActionInterval* action, float period)
{
    return ease(action, Easing::ElasticInOut, period);
}
ActionInterval* easeBounceIn(ActionInterval* action)
{
    return ease(action, Easing::BounceIn);
}
ActionInterval* easeBounceOut(ActionInterval* action)
{
    // Falls back from the end three times but does not pass it.
    return ease(action, Easing::BounceOut);
}
ActionInterval* easeBounceInOut(ActionInterval* action)
{
    return ease(action, Easing::BounceInOut);
}

} // namespace k2d
