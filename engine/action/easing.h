#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/base/geometry.h"

/// Easing curves: pure functions from the linear progress t (0..1) to the eased progress. Every curve gives
/// exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic curves leave 0..1 in between.
namespace engine::easing {

/// How far back-in pulls back and back-out overshoots (about 10 % of the distance).
constexpr float kBackOvershoot = 1.70158f;
/// Period of one elastic wobble, as a fraction of the action's duration.
constexpr float kElasticPeriod = 0.3f;
/// Decay of the exponential and elastic curves: 2^(-10 t).
constexpr float kExponentialDecay = 10.0f;

/// Pins the end points exactly, so float rounding in a curve can never end an action off its target.
constexpr float pinEnds(float t, float value) {
    return t == 0.0f ? 0.0f : (t == 1.0f ? 1.0f : value);
}

/// No easing.
inline float linear(float t) {
    return t;
}

/// Winds up backwards first, then accelerates to the end.
inline float backIn(float t) {
    return pinEnds(t, t * t * ((kBackOvershoot + 1) * t - kBackOvershoot));
}

/// Overshoots the end a little, then settles on it.
inline float backOut(float t) {
    const float u = t - 1;
    return pinEnds(t, u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

/// Fast start, long exponential settle.
inline float exponentialOut(float t) {
    return pinEnds(t, 1 - std::exp2(-kExponentialDecay * t));
}

/// Slow start along a quarter sine.
inline float sineIn(float t) {
    return pinEnds(t, 1 - std::cos(t * kPi / 2));
}

/// Slow end along a quarter sine.
inline float sineOut(float t) {
    return pinEnds(t, std::sin(t * kPi / 2));
}

/// Slow start and slow end along a half cosine.
inline float sineInOut(float t) {
    return pinEnds(t, 0.5f * (1 - std::cos(t * kPi)));
}

/// Springs past the end and wobbles onto it.
inline float elasticOut(float t) {
    const float shift = kElasticPeriod / 4;
    return pinEnds(t,
                   std::exp2(-kExponentialDecay * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1);
}

/// Falls onto the end and bounces three times, each bounce smaller.
inline float bounceOut(float t) {
    // Four parabolas of one curvature meeting at 1: the fall, then three bounces, each dipping less.
    constexpr float kCurvature = 7.5625f;
    constexpr float kSpan = 2.75f;
    struct Arc {
        float end, centre, floor;
    };
    constexpr Arc kArcs[] = {{1 / kSpan, 0, 0},
                             {2 / kSpan, 1.5f / kSpan, 0.75f},
                             {2.5f / kSpan, 2.25f / kSpan, 0.9375f},
                             {1, 2.625f / kSpan, 0.984375f}};
    std::size_t arc = 0;
    while (arc + 1 < std::size(kArcs) && t >= kArcs[arc].end) ++arc;
    const float u = t - kArcs[arc].centre;
    return pinEnds(t, kCurvature * u * u + kArcs[arc].floor);
}

/// Accelerates as t^rate; a rate that is not positive gives no easing.
inline float rateIn(float t, float rate) {
    return rate > 0 ? pinEnds(t, std::pow(t, rate)) : t;
}

/// Decelerates as t^(1/rate); a rate that is not positive gives no easing.
inline float rateOut(float t, float rate) {
    return rate > 0 ? pinEnds(t, std::pow(t, 1 / rate)) : t;
}

}  // namespace engine::easing
