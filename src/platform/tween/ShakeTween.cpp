/*
 * Shakes one channel of an object's local transform along a list of random offsets. Startup stores
 * the current value and draws the offsets, Apply finds the place between two neighbouring offsets
 * for the progress it is given, and Write puts the start value plus that offset on the object.
 * Offsets are added to the stored start, not to the object's current value, so frames do not add
 * up to a drift.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTween.h"

namespace engine::detail {
namespace {
constexpr float PI = 3.14159265358979323846f;
constexpr float DEG = PI / 180.f;

// Even over the sphere: equal slices of z cover equal areas, so a uniform z and a uniform angle
// favour no direction. The max keeps rounding from putting a negative number under the root.
glm::vec3 RandomUnit() {
    const float z = Random::Range(-1.f, 1.f);
    const float a = Random::Range(0.f, 2.f * PI);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The opposite of `dir`, turned by up to `spread` radians in a random direction.
glm::vec3 Opposite(const glm::vec3& dir, float spread) {
    const glm::vec3 back = -dir;
    // The helper must not lie along `back`, or the cross product would be zero and could not be
    // normalized. When |x| is 0.9 or more, |y| is at most about 0.44, so the y axis is far enough
    // away.
    const glm::vec3 helper = std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 side = glm::normalize(glm::cross(back, helper));
    const float around = Random::Range(0.f, 2.f * PI);
    // Still perpendicular to `back`, so turning `back` about it tilts it by the full `turn`.
    const glm::vec3 axis = glm::angleAxis(around, back) * side;
    const float turn = Random::Range(-spread, spread);
    return glm::normalize(glm::angleAxis(turn, axis) * back);
}
}  // namespace

ShakeTween::ShakeTween(SceneObject& object, ShakeChannel channel, float duration, const glm::vec3& strength,
                       float vibrato, float randomness, bool snapping, bool fadeOut)
    : TweenNode(duration, false, SCENE_LEAF_STEPPERS<ShakeTween>),
      _object(&object),
      _channel(channel),
      _strength(strength),
      _vibrato(std::isfinite(vibrato) ? std::max(0.f, vibrato) : 0.f),
      _randomness(std::isfinite(randomness) ? std::clamp(randomness, 0.f, 180.f) : 0.f),
      _snapping(snapping),
      _fadeOut(fadeOut) {
    Targeting(object);
    // Linear progress gives each point the same share of the duration.
    Eased(Ease::Linear, DEFAULT_OVERSHOOT);
}

void ShakeTween::OnStartup() {
    switch (_channel) {
        case ShakeChannel::LocalPosition:
            _startV = _object->LocalPosition();
            break;
        case ShakeChannel::LocalScale:
            _startV = _object->LocalScale();
            break;
        case ShakeChannel::LocalRotation:
            _startQ = _object->LocalRotation();
            break;
    }
    // A vibrato of 10 over 0.5 s gives 5 points. At least two are needed: one offset and the final
    // zero, which also keeps the fade's divisor above zero.
    const int count = std::max(2, static_cast<int>(std::lround(_vibrato * LoopDuration())));
    const float spread = _randomness * DEG;
    const bool planar = _strength.z == 0.f;
    // Filled with zeros because the loop below stops one short: the last point stays zero and
    // brings the shake home.
    _points.assign(static_cast<std::size_t>(count), glm::vec3(0.f));
    glm::vec3 dir(0.f);
    float angle = 0.f;
    for (int i = 0; i + 1 < count; ++i) {
        if (planar) {
            angle = i == 0 ? Random::Range(0.f, 2.f * PI) : angle + PI + Random::Range(-spread, spread);
            dir = {std::cos(angle), std::sin(angle), 0.f};
        } else {
            dir = i == 0 ? RandomUnit() : Opposite(dir, spread);
        }
        // With 5 points the four drawn offsets are scaled by 1, 0.75, 0.5 and 0.25.
        const float fade = _fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.f;
        _points[static_cast<std::size_t>(i)] = dir * _strength * fade;
    }
}

void ShakeTween::Apply(float p) {
    p = std::clamp(p, 0.f, 1.f);
    if (p >= 1.f || _points.empty()) {
        Write(glm::vec3(0.f));
        return;
    }
    const float along = p * static_cast<float>(_points.size());
    // With 5 points, p = 0.5 gives 2.5: halfway from point 1 to point 2. The min keeps the index
    // in the list should the product round up to the size.
    const auto index = std::min(static_cast<std::size_t>(along), _points.size() - 1);
    const float f = along - static_cast<float>(index);
    const glm::vec3 from = index == 0 ? glm::vec3(0.f) : _points[index - 1];
    Write(from * (1.f - f) + _points[index] * f);
}

void ShakeTween::Write(const glm::vec3& offset) {
    // At home the start value is written as it was read, without rounding, so a snapped shake
    // still returns to a fractional start.
    const bool home = offset == glm::vec3(0.f);
    switch (_channel) {
        case ShakeChannel::LocalPosition:
        case ShakeChannel::LocalScale: {
            glm::vec3 v = home ? _startV : _startV + offset;
            if (_snapping && !home) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
            if (_channel == ShakeChannel::LocalPosition)
                _object->SetLocalPosition(v);
            else
                _object->SetLocalScale(v);
            break;
        }
        case ShakeChannel::LocalRotation: {
            glm::vec3 o = offset;
            // Here the offset in degrees is rounded, not the resulting rotation as with the
            // vectors above.
            if (_snapping) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
            _object->SetLocalRotation(home ? _startQ : _startQ * EulerToQuat(o));
            break;
        }
    }
}

}  // namespace engine::detail
