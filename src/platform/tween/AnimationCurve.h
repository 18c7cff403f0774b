#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of an authored curve: at `time` the curve passes through `value`, arriving with
// slope inTangent and leaving with slope outTangent (value units per time unit).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A curve drawn by the designer as keys, such as the broom's flight easing or the wand glow's
// growth over a stroke. Between two keys the value follows the cubic Hermite spline given by
// their values and tangents; before the first key and after the last it holds that key's
// value. An infinite tangent on either side of a span holds the left key's value across it
// (a step). Used on its own (Evaluate) or as a tween's easing over normalised time 0..1.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time, and of keys at the same time the last wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float value);

    // Adds a key in time order; a key at the time of an existing one replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }

    // The curve's value at the time; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
