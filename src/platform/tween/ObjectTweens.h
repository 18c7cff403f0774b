#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class GameObject;

// Tweens of a scene object's transform: moves, scales, rotations and shakes. Each has the
// object as its target (it ends quietly once the object is destroyed, and
// TweenManager::Kill(object) finds it), reads its start value when it starts playing and uses
// DEFAULT_EASE unless told otherwise; shakes run linearly in time. Durations in game seconds,
// angles in degrees.
class ObjectTweens {
public:
    // --- moves ---
    static Tween Move(GameObject& object, const glm::vec3& worldEnd, float duration, bool snapping = false);
    static Tween LocalMove(GameObject& object, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(GameObject& object, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(GameObject& object, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(GameObject& object, float end, float duration, bool snapping = false);

    // --- scales (local) ---
    static Tween Scale(GameObject& object, float uniformEnd, float duration);
    static Tween Scale(GameObject& object, const glm::vec3& end, float duration);
    static Tween ScaleX(GameObject& object, float end, float duration);
    static Tween ScaleY(GameObject& object, float end, float duration);
    static Tween ScaleZ(GameObject& object, float end, float duration);

    // --- rotations (see RotateMode) ---
    static Tween Rotate(GameObject& object, const glm::vec3& worldAngles, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(GameObject& object, const glm::vec3& angles, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween RotateQuaternion(GameObject& object, const glm::quat& worldEnd, float duration);
    static Tween LocalRotateQuaternion(GameObject& object, const glm::quat& end, float duration);

    // --- shakes of the local transform (see ShakeTween for the parameters) ---
    static Tween ShakePosition(GameObject& object, float duration, float strength = 1.f, float vibrato = 10.f,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(GameObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(GameObject& object, float duration, float strength = 90.f, float vibrato = 10.f,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeRotation(GameObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(GameObject& object, float duration, float strength = 1.f, float vibrato = 10.f,
                            float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(GameObject& object, float duration, const glm::vec3& strength, float vibrato = 10.f,
                            float randomness = 90.f, bool fadeOut = true);
};

}  // namespace engine
