/*
 * Creates the tweens that move, turn, scale and shake a scene object. The public methods pick a
 * channel, an axis and flags; the helpers Transform, Rotation and Shake turn those into a node,
 * hand it to TweenManager and return the resulting Tween. Rotations towards a quaternion skip the
 * helpers and go to TweenManager directly. No state is kept here.
 */
#include "platform/tween/ObjectTweens.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {
using detail::ShakeChannel;
using detail::ShakeTween;
using detail::TransformChannel;
using detail::TransformTween;

// Callers pass axis 0, 1 or 2 to tween one component and leave it at -1 to tween the whole vector.
Tween Transform(SceneObject& object, TransformChannel channel, const glm::vec3& end, float duration, int axis = -1,
                bool snapping = false, bool relative = false) {
    // allocate_shared puts the node and its reference counts into one block from the pool.
    auto node =
        std::allocate_shared<TransformTween>(detail::PoolAllocator<TransformTween>{}, object, channel, end, duration);
    // The options are set before Add, so the manager receives a fully configured node. The pointer
    // is moved into Add and must not be used afterwards.
    node->SetAxis(axis);
    node->SetSnapping(snapping);
    node->SetRelative(relative);
    return TweenManager::Add(std::move(node));
}

// The other two components are zero padding, so each caller also passes the same index to
// Transform as its axis. OnAxis(1, 5) gives (0, 5, 0). The index must be 0 to 2; Transform's
// default of -1 would index outside the vector.
glm::vec3 OnAxis(int axis, float value) {
    glm::vec3 v(0.f);
    v[axis] = value;
    return v;
}

Tween Rotation(SceneObject& object, bool world, const glm::vec3& angles, float duration, RotateMode mode) {
    // Shortest drives the rotation channel, the one RotateQuaternion also uses; other modes drive
    // the Euler channel.
    if (mode == RotateMode::Shortest)
        return Transform(object, world ? TransformChannel::Rotation : TransformChannel::LocalRotation, angles,
                         duration);
    // The -1 and false restate Transform's defaults to reach its last parameter, relative, which
    // is true for Additive alone. A local Additive turn thus becomes LocalEuler with relative set.
    return Transform(object, world ? TransformChannel::Euler : TransformChannel::LocalEuler, angles, duration, -1,
                     false, mode == RotateMode::Additive);
}

// There are no default arguments here, so each caller has to state snapping and fadeOut. They are
// neighbouring bools, and swapping them would still compile.
Tween Shake(SceneObject& object, ShakeChannel channel, float duration, const glm::vec3& strength, float vibrato,
            float randomness, bool snapping, bool fadeOut) {
    return TweenManager::Make<ShakeTween>(object, channel, duration, strength, vibrato, randomness, snapping, fadeOut);
}
}  // namespace

Tween ObjectTweens::Move(SceneObject& object, const glm::vec3& worldEnd, float duration, bool snapping) {
    return Transform(object, TransformChannel::Position, worldEnd, duration, -1, snapping);
}
Tween ObjectTweens::LocalMove(SceneObject& object, const glm::vec3& end, float duration, bool snapping) {
    return Transform(object, TransformChannel::LocalPosition, end, duration, -1, snapping);
}
Tween ObjectTweens::LocalMoveX(SceneObject& object, float end, float duration, bool snapping) {
    // The axis appears twice, in OnAxis and as the argument after duration, and both must change
    // together.
    return Transform(object, TransformChannel::LocalPosition, OnAxis(0, end), duration, 0, snapping);
}
Tween ObjectTweens::LocalMoveY(SceneObject& object, float end, float duration, bool snapping) {
    return Transform(object, TransformChannel::LocalPosition, OnAxis(1, end), duration, 1, snapping);
}
Tween ObjectTweens::LocalMoveZ(SceneObject& object, float end, float duration, bool snapping) {
    return Transform(object, TransformChannel::LocalPosition, OnAxis(2, end), duration, 2, snapping);
}

Tween ObjectTweens::Scale(SceneObject& object, float uniformEnd, float duration) {
    // One number fills all three components, so 0.5 becomes the end (0.5, 0.5, 0.5).
    return Transform(object, TransformChannel::LocalScale, glm::vec3(uniformEnd), duration);
}
Tween ObjectTweens::Scale(SceneObject& object, const glm::vec3& end, float duration) {
    return Transform(object, TransformChannel::LocalScale, end, duration);
}
Tween ObjectTweens::ScaleX(SceneObject& object, float end, float duration) {
    // Scale tweens offer no snapping parameter and rely on Transform's default of false.
    return Transform(object, TransformChannel::LocalScale, OnAxis(0, end), duration, 0);
}
Tween ObjectTweens::ScaleY(SceneObject& object, float end, float duration) {
    return Transform(object, TransformChannel::LocalScale, OnAxis(1, end), duration, 1);
}
Tween ObjectTweens::ScaleZ(SceneObject& object, float end, float duration) {
    return Transform(object, TransformChannel::LocalScale, OnAxis(2, end), duration, 2);
}

Tween ObjectTweens::Rotate(SceneObject& object, const glm::vec3& worldAngles, float duration, RotateMode mode) {
    return Rotation(object, true, worldAngles, duration, mode);
}
Tween ObjectTweens::LocalRotate(SceneObject& object, const glm::vec3& angles, float duration, RotateMode mode) {
    return Rotation(object, false, angles, duration, mode);
}
Tween ObjectTweens::RotateQuaternion(SceneObject& object, const glm::quat& worldEnd, float duration) {
    // No RotateMode is taken, because a quaternion names an orientation and cannot express extra
    // full turns. The node keeps its own defaults for axis, snapping and relative, as no setter is
    // called.
    return TweenManager::Make<TransformTween>(object, TransformChannel::Rotation, worldEnd, duration);
}
Tween ObjectTweens::LocalRotateQuaternion(SceneObject& object, const glm::quat& end, float duration) {
    return TweenManager::Make<TransformTween>(object, TransformChannel::LocalRotation, end, duration);
}

Tween ObjectTweens::ShakePosition(SceneObject& object, float duration, float strength, float vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    // The explicit glm::vec3 selects the per-axis overload; passing the bare float would call this
    // same overload again without end.
    return ShakePosition(object, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween ObjectTweens::ShakePosition(SceneObject& object, float duration, const glm::vec3& strength, float vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    // Shakes use the local channel, unlike Move, which tweens the world position.
    return Shake(object, ShakeChannel::LocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween ObjectTweens::ShakeRotation(SceneObject& object, float duration, float strength, float vibrato, float randomness,
                                  bool fadeOut) {
    return ShakeRotation(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween ObjectTweens::ShakeRotation(SceneObject& object, float duration, const glm::vec3& strength, float vibrato,
                                  float randomness, bool fadeOut) {
    // The literal false fills Shake's snapping argument, which rotation shakes do not expose;
    // fadeOut must stay last.
    return Shake(object, ShakeChannel::LocalRotation, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween ObjectTweens::ShakeScale(SceneObject& object, float duration, float strength, float vibrato, float randomness,
                               bool fadeOut) {
    return ShakeScale(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween ObjectTweens::ShakeScale(SceneObject& object, float duration, const glm::vec3& strength, float vibrato,
                               float randomness, bool fadeOut) {
    // As with rotation, snapping is fixed to false, and the uniform overload above also ends here.
    return Shake(object, ShakeChannel::LocalScale, duration, strength, vibrato, randomness, false, fadeOut);
}

}  // namespace engine
