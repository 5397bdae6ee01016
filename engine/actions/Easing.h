// The easing curves: plain functions of progress t in [0, 1], looked up by kind. A rate
// (power curves) or period (elastic) is the curve's parameter where it has one.
#pragma once

namespace k2d {

enum class Easing {
    Linear,
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

float applyEasing(Easing kind, float t, float parameter);

} // namespace k2d
