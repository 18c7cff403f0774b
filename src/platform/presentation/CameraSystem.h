#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/presentation/VirtualCamera.h"

namespace engine {

class Scene;

// Picks the shown virtual camera and blends between views (running time, so slow motion
// does not slow the camera). The blended pose is what the front end projects with.
// A change of the live camera blends, with a smooth step, from the pose on screen at that
// moment (so an interrupted blend carries on from where the view is) to the live camera's
// current pose. The first Advance, and any Advance after the shown camera has gone (its scene
// was unloaded), snaps to the live camera.
class CameraSystem {
public:
    struct Pose {
        glm::vec3 position{0.f, 1.f, -5.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        float fieldOfView = 50.f;
    };
    static constexpr float BLEND_SECONDS = 1.0f;

    // The active camera with the highest priority in the scene, or none.
    static VirtualCamera* Live(const Scene& scene);
    // Advances the blend and returns the pose to draw with (the front end calls this once
    // per drawn frame).
    static Pose Advance(const Scene& scene, float unscaledDelta);
    // The same with the live camera already found (Live(scene)), so a caller that needs both
    // searches the scene once.
    static Pose Advance(VirtualCamera* live, float unscaledDelta);
    // The pose of a camera itself: its object's world placement and its field of view.
    static Pose PoseOf(const VirtualCamera& camera);
    // Forgets the shown camera and the blend; the next Advance snaps.
    static void Reset();
};

}  // namespace engine
