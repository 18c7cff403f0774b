/*
 * Drives one channel of an object's transform from the value read at startup to a given end.
 * Positions, scales and Euler angles are blended as vectors, rotations as quaternions by slerp.
 * PickApply stores the function that renders a frame: a direct one for a whole unsnapped vector,
 * ApplyAny for the rest. That choice depends on the channel, the snapping and the axis, so it has
 * to be made again when one of them changes.
 */
#include "platform/tween/TransformTween.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace engine::detail {
namespace {
constexpr float DEG = 3.14159265358979323846f / 180.f;

// An angle as read before a literal turn: -180 < a <= 180, so 355.5 reads -4.5.
float Signed(float a) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction
    // is enough: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    a = std::fmod(a, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

glm::vec3 Snap(glm::vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

constexpr bool IsEuler(TransformChannel c) { return c == TransformChannel::Euler || c == TransformChannel::LocalEuler; }
constexpr bool IsQuat(TransformChannel c) {
    return c == TransformChannel::Rotation || c == TransformChannel::LocalRotation;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * DEG, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * DEG, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * DEG, glm::vec3(0, 0, 1));
    // Applied to a vector from right to left: the turn about z first, then x, then y. Another
    // order gives a different rotation for the same angles.
    return qy * qx * qz;
}

TransformTween::TransformTween(SceneObject& object, TransformChannel channel, const glm::vec3& end, float duration)
    : TweenNode(duration, false, SCENE_LEAF_STEPPERS<TransformTween>), _object(&object), _channel(channel), _endV(end) {
    // As a quaternion the end no longer knows its number of turns: 270 degrees about one axis from
    // no rotation is reached by going 90 degrees the other way.
    if (IsQuat(channel)) _endQ = EulerToQuat(end);
    Targeting(object);
    PickApply();
}

// The end is normalized because slerp expects unit quaternions and the last frame writes it
// unchanged.
TransformTween::TransformTween(SceneObject& object, TransformChannel channel, const glm::quat& end, float duration)
    : TweenNode(duration, false, SCENE_LEAF_STEPPERS<TransformTween>),
      _object(&object),
      _channel(channel),
      _endQ(glm::normalize(end)) {
    Targeting(object);
    PickApply();
}

// The vector value of the channel. Quaternion channels would get zero, but OnStartup and ApplyAny
// both branch off before they reach this.
glm::vec3 TransformTween::Read() const {
    switch (_channel) {
        case TransformChannel::Position:
            return _object->Position();
        case TransformChannel::LocalPosition:
            return _object->LocalPosition();
        case TransformChannel::LocalScale:
            return _object->LocalScale();
        case TransformChannel::Euler:
            return _object->EulerAngles();
        case TransformChannel::LocalEuler:
            return _object->LocalEulerAngles();
        default:
            return glm::vec3(0.f);
    }
}

// The channel is fixed at compile time, so one setter is left in each instance and a frame needs
// no switch.
template <TransformChannel Channel>
void TransformTween::Write(const glm::vec3& v) {
    if constexpr (Channel == TransformChannel::Position)
        _object->SetPosition(v);
    else if constexpr (Channel == TransformChannel::LocalPosition)
        _object->SetLocalPosition(v);
    else if constexpr (Channel == TransformChannel::LocalScale)
        _object->SetLocalScale(v);
    else if constexpr (Channel == TransformChannel::Euler)
        _object->SetEulerAngles(v);
    else if constexpr (Channel == TransformChannel::LocalEuler)
        _object->SetLocalEulerAngles(v);
    if constexpr (IsEuler(Channel)) {
        // A full turn leaves the quaternion negated; keep the usual sign (same rotation).
        const glm::quat q = _object->LocalRotation();
        if (q.w < 0.f) _object->SetLocalRotation(-q);
    }
}

// Picks the instance at run time, for ApplyAny, which serves several channels. Quaternion channels
// write nothing here.
void TransformTween::Write(const glm::vec3& v) {
    switch (_channel) {
        case TransformChannel::Position:
            return Write<TransformChannel::Position>(v);
        case TransformChannel::LocalPosition:
            return Write<TransformChannel::LocalPosition>(v);
        case TransformChannel::LocalScale:
            return Write<TransformChannel::LocalScale>(v);
        case TransformChannel::Euler:
            return Write<TransformChannel::Euler>(v);
        case TransformChannel::LocalEuler:
            return Write<TransformChannel::LocalEuler>(v);
        default:
            return;
    }
}

void TransformTween::PickApply() {
    // The general function is the starting choice, so the quaternion channels, which the switch
    // leaves out, keep it.
    _apply = &ApplyAny;
    // An axis outside 0..2 means the whole vector is tweened. Snapping and single axes need the
    // extra steps of ApplyAny.
    if (_snapping || (_axis >= 0 && _axis < 3)) return;
    switch (_channel) {
        case TransformChannel::Position:
            _apply = &ApplyBlend<TransformChannel::Position>;
            break;
        case TransformChannel::LocalPosition:
            _apply = &ApplyBlend<TransformChannel::LocalPosition>;
            break;
        case TransformChannel::LocalScale:
            _apply = &ApplyBlend<TransformChannel::LocalScale>;
            break;
        case TransformChannel::Euler:
            _apply = &ApplyBlend<TransformChannel::Euler>;
            break;
        case TransformChannel::LocalEuler:
            _apply = &ApplyBlend<TransformChannel::LocalEuler>;
            break;
        default:
            break;
    }
}

void TransformTween::OnStartup() {
    if (IsQuat(_channel)) {
        _startQ = _channel == TransformChannel::Rotation ? _object->Rotation() : _object->LocalRotation();
        return;
    }
    _startV = Read();
    if (IsEuler(_channel)) {
        // Brings the start near zero so the turn is counted from there: read as 355.5 with an end
        // of 10, it runs 14.5 degrees from -4.5 instead of 345.5 backwards. The end is not
        // wrapped, so it may lie more than a full turn away.
        _startV = {Signed(_startV.x), Signed(_startV.y), Signed(_startV.z)};
        // Turns the relative angles into an absolute end: a start of 350 reads -10, and 360 more
        // ends at 350, one full turn. The sum replaces _endV, so running this twice would add the
        // start twice.
        if (_relative) _endV += _startV;
    }
}

// A whole move, scale or turn by angles, straight from the blend.
template <TransformChannel Channel>
void TransformTween::ApplyBlend(TransformTween& t, float p) {
    t.Write<Channel>(t.Blend(p));
}

void TransformTween::ApplyAny(TransformTween& t, float p) {
    if (IsQuat(t._channel)) {
        // glm::slerp takes the shorter arc; the end is written exactly.
        const glm::quat q = p == 1.f ? t._endQ : glm::slerp(t._startQ, t._endQ, p);
        if (t._channel == TransformChannel::Rotation)
            t._object->SetRotation(q);
        else
            t._object->SetLocalRotation(q);
        return;
    }
    glm::vec3 v = t.Blend(p);
    // Rounded before the axis is picked out, so on a single-axis tween the other two components
    // keep their fractions.
    if (t._snapping) v = Snap(v);
    if (t._axis >= 0 && t._axis < 3) {
        // The other components are read afresh in each frame, so tweens of x and y can run on one
        // object together without one writing back old values over the other.
        glm::vec3 now = t.Read();
        now[t._axis] = v[t._axis];
        v = now;
    }
    t.Write(v);
}

}  // namespace engine::detail
