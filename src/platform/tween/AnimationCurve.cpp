/*
 * Builds keyframe curves and samples them. The factories and the constructor pass their keys
 * through AddKey, which keeps _keys strictly ascending in time; Evaluate depends on that order for
 * its binary search and for a nonzero span.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times get slope 0 instead of a division by zero, and AddKey then keeps just the second
    // key. Linear(0, 0, 2, 6) gives slope 3.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // NaN compares false with every time, so storing it would break the order lower_bound needs.
    if (std::isnan(key.time)) return;
    auto at =
        std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // also NaN
    if (time >= _keys.back().time) return _keys.back().value;
    // Strictly between the first and the last key: the span's right key is past the first and
    // at most the last, so only the keys between them are searched (none for a two-key curve).
    auto right = std::upper_bound(_keys.begin() + 1, _keys.end() - 1, time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    // Tested before the blend, where an infinite tangent would make the sum infinite or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span below. With
    // flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
