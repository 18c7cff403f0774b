#include "platform/tween/TransformTween.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace engine::detail {
namespace {
constexpr float DEG = 3.14159265358979323846f / 180.f;

// An angle as read before a literal turn: -180 < a <= 180, so 355.5 reads -4.5.
float Signed(float a) {
    a = std::fmod(a, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

glm::vec3 Snap(glm::vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

bool IsEuler(TransformChannel c) { return c == TransformChannel::Euler || c == TransformChannel::LocalEuler; }
bool IsQuat(TransformChannel c) { return c == TransformChannel::Rotation || c == TransformChannel::LocalRotation; }
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * DEG, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * DEG, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * DEG, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

TransformTween::TransformTween(SceneObject& object, TransformChannel channel, const glm::vec3& end, float duration)
    : TweenNode(duration, false, &LEAF_STEPPERS<TransformTween>), _object(&object), _channel(channel), _endV(end) {
    if (IsQuat(channel)) _endQ = EulerToQuat(end);
    Targeting(object);
}

TransformTween::TransformTween(SceneObject& object, TransformChannel channel, const glm::quat& end, float duration)
    : TweenNode(duration, false, &LEAF_STEPPERS<TransformTween>),
      _object(&object),
      _channel(channel),
      _endQ(glm::normalize(end)) {
    Targeting(object);
}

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

// Part of every step: kept in the step's body.
[[gnu::always_inline]] inline void TransformTween::Write(const glm::vec3& v) {
    switch (_channel) {
        case TransformChannel::Position:
            _object->SetPosition(v);
            break;
        case TransformChannel::LocalPosition:
            _object->SetLocalPosition(v);
            break;
        case TransformChannel::LocalScale:
            _object->SetLocalScale(v);
            break;
        case TransformChannel::Euler:
            _object->SetEulerAngles(v);
            break;
        case TransformChannel::LocalEuler:
            _object->SetLocalEulerAngles(v);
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
        _startV = {Signed(_startV.x), Signed(_startV.y), Signed(_startV.z)};
        if (_relative) _endV += _startV;
    }
}

void TransformTween::Apply(float p) {
    if (IsQuat(_channel)) {
        // glm::slerp takes the shorter arc; the end is written exactly.
        const glm::quat q = p == 1.f ? _endQ : glm::slerp(_startQ, _endQ, p);
        if (_channel == TransformChannel::Rotation)
            _object->SetRotation(q);
        else
            _object->SetLocalRotation(q);
        return;
    }
    glm::vec3 v = _startV * (1.f - p) + _endV * p;
    if (_snapping) v = Snap(v);
    if (_axis >= 0 && _axis < 3) {
        glm::vec3 now = Read();
        now[_axis] = v[_axis];
        v = now;
    }
    Write(v);
    if (IsEuler(_channel)) {
        // A full turn leaves the quaternion negated; keep the usual sign (same rotation).
        const glm::quat q = _object->LocalRotation();
        if (q.w < 0.f) _object->SetLocalRotation(-q);
    }
}

}  // namespace engine::detail
