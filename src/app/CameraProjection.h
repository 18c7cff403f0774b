#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>

#include "platform/presentation/CameraSystem.h"

namespace app {

// The game's own camera: projects world points to the game viewport (pixels, y down) from a
// virtual camera's pose. The pose's field of view is vertical on a 9:16 screen. The camera looks along its forward (+z)
// axis, y up, x right.
class CameraProjection {
public:
    CameraProjection(const engine::CameraSystem::Pose& pose, glm::vec2 viewport);
    // Screen position (pixels) and view depth; none when the point is behind the near plane.
    std::optional<glm::vec3> Project(const glm::vec3& world) const {
        const glm::vec3 v = ToView(world);
        if (v.z < NEAR_PLANE) return std::nullopt;
        return ViewToScreen(v);
    }
    // A view-space point in front of the near plane to screen pixels and depth. These few are
    // inline: the world's corners go through them a few thousand times a frame.
    glm::vec3 ViewToScreen(const glm::vec3& v) const {
        const float z = std::max(v.z, NEAR_PLANE);
        return {_viewport.x * 0.5f + _focal * v.x / z, _viewport.y * 0.5f - _focal * v.y / z, z};
    }
    float Depth(const glm::vec3& world) const { return ToView(world).z; }
    // Pixels per world unit at a given view depth (for sizing particles and text).
    float PixelsPerUnitAt(float depth) const { return _focal / std::max(depth, NEAR_PLANE); }
    glm::vec3 ToView(const glm::vec3& world) const { return glm::vec3(_view * glm::vec4(world, 1.f)); }
    // A placement (world matrix) as seen from the camera: from its own space to view space.
    glm::mat4 ToView(const glm::mat4& placement) const { return _view * placement; }
    glm::vec3 Eye() const { return _eye; }
    // Half the view's width and height at depth 1 (the sides of the view volume).
    glm::vec2 HalfTangents() const { return {0.5f * _viewport.x / _focal, 0.5f * _viewport.y / _focal}; }
    // The camera's axes in the world.
    glm::vec3 Right() const { return _right; }
    glm::vec3 Up() const { return _up; }
    glm::vec3 Forward() const { return _forward; }

    static constexpr float NEAR_PLANE = 0.1f;

private:
    glm::mat4 _view;
    glm::vec2 _viewport;
    float _focal;  // pixels for one unit at depth 1
    glm::vec3 _eye, _right, _up, _forward;
};

}  // namespace app
