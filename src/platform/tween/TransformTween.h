#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenNode.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

// Which part of an object's transform a TransformTween drives.
enum class TransformChannel {
    Position,  // world position
    LocalPosition,
    LocalScale,
    Rotation,       // world rotation, shortest way
    LocalRotation,  // local rotation, shortest way
    Euler,          // world Euler angles, interpolated as numbers
    LocalEuler,     // local Euler angles, interpolated as numbers
};

// Euler angles in degrees to a rotation, in the scene's convention (z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);

// A move, scale or rotation of one scene object, the object being the tween's target.
// Vector channels may be limited to one axis (the others are left as they are each frame)
// and snapped to whole units. Rotations take the shortest way (quaternion) or interpolate the
// angles themselves; with `relative` the end angles are added to the start angles.
class TransformTween final : public TweenNode {
public:
    TransformTween(SceneObject& object, TransformChannel channel, const glm::vec3& end, float duration);
    TransformTween(SceneObject& object, TransformChannel channel, const glm::quat& end, float duration);

    // 0, 1 or 2: only that axis moves; -1 (the default): all of them.
    void SetAxis(int axis) {
        _axis = axis;
        PickApply();
    }
    void SetSnapping(bool snapping) {
        _snapping = snapping;
        PickApply();
    }
    void SetRelative(bool relative) { _relative = relative; }

protected:
    friend class TweenNode;  // its frames call Apply directly
    void OnStartup() override;
    void Apply(float p) override { _apply(*this, p); }

private:
    // Writes the value for a progress. Picked for the channel and the settings, so that the
    // plain moves, scales and turns of every frame skip the checks for the others.
    using Applier = void (*)(TransformTween& tween, float p);
    void PickApply();
    static void ApplyAny(TransformTween& t, float p);
    template <TransformChannel Channel>
    static void ApplyBlend(TransformTween& t, float p);
    glm::vec3 Blend(float p) const { return _startV * (1.f - p) + _endV * p; }
    glm::vec3 Read() const;
    void Write(const glm::vec3& v);
    template <TransformChannel Channel>
    void Write(const glm::vec3& v);

    SceneObject* _object;
    TransformChannel _channel;
    int _axis = -1;
    bool _snapping = false;
    bool _relative = false;
    glm::vec3 _startV{0.f};
    glm::vec3 _endV{0.f};
    glm::quat _startQ{1.f, 0.f, 0.f, 0.f};
    glm::quat _endQ{1.f, 0.f, 0.f, 0.f};
    Applier _apply = &ApplyAny;
};

}  // namespace engine::detail
