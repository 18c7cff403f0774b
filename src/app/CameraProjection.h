#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/presentation/CameraSystem.h"

namespace app {

// The game's own camera: projects world points to the game viewport (pixels, y down) from a
// virtual camera's pose. Left-handed view: the camera looks along its forward (+z) axis.
class CameraProjection {
public:
    CameraProjection(const engine::CameraSystem::Pose& pose, glm::vec2 viewport);
    // Screen position (pixels) and view depth; none when the point is behind the camera.
    std::optional<glm::vec3> Project(const glm::vec3& world) const;
    float Depth(const glm::vec3& world) const;
    // Pixels per world unit at a given view depth (for sizing particles and text).
    float PixelsPerUnitAt(float depth) const;
    glm::vec3 ToView(const glm::vec3& world) const;

    static constexpr float NEAR_PLANE = 0.1f;

private:
    glm::mat4 _view;
    glm::vec2 _viewport;
    float _focal;  // pixels for one unit at depth 1
};

}  // namespace app
