#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class SceneObject;

// Tweens of a scene object's transform: moves, scales, rotations and shakes. Each has the
// object as its target (it ends quietly once the object is destroyed, and
// TweenManager::Kill(object) finds it), reads its start value when it starts playing and uses
// DEFAULT_EASE unless told otherwise; shakes run linearly in time. Durations in game seconds,
// angles in degrees.
class ObjectTweens {
public:
    // --- moves ---
    static Tween Move(SceneObject& object, const glm::vec3& worldEnd, float duration, bool snapping = false);
    static Tween LocalMove(SceneObject& object, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(SceneObject& object, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(SceneObject& object, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(SceneObject& object, float end, float duration, bool snapping = false);

    // --- scales (local) ---
    static Tween Scale(SceneObject& object, float uniformEnd, float duration);
    static Tween Scale(SceneObject& object, const glm::vec3& end, float duration);
    static Tween ScaleX(SceneObject& object, float end, float duration);
    static Tween ScaleY(SceneObject& object, float end, float duration);
    static Tween ScaleZ(SceneObject& object, float end, float duration);

    // --- rotations (see RotateMode) ---
    static Tween Rotate(SceneObject& object, const glm::vec3& worldAngles, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(SceneObject& object, const glm::vec3& angles, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween RotateQuaternion(SceneObject& object, const glm::quat& worldEnd, float duration);
    static Tween LocalRotateQuaternion(SceneObject& object, const glm::quat& end, float duration);

    // --- shakes of the local transform (see ShakeTween for the parameters) ---
    static Tween ShakePosition(SceneObject& object, float duration, float strength = 1.f, float vibrato = 10.f,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(SceneObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(SceneObject& object, float duration, float strength = 90.f, float vibrato = 10.f,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeRotation(SceneObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(SceneObject& object, float duration, float strength = 1.f, float vibrato = 10.f,
                            float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(SceneObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                            float randomness = 90.f, bool fadeOut = true);
};

}  // namespace engine
