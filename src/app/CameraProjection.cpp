#include "app/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "app/GameViewport.h"

namespace app {

CameraProjection::CameraProjection(const engine::CameraSystem::Pose& pose, glm::vec2 viewport) : _viewport(viewport) {
    glm::mat4 world = glm::mat4_cast(glm::normalize(pose.rotation));
    world[3] = glm::vec4(pose.position, 1.f);
    _view = glm::inverse(world);
    const float fov = std::clamp(pose.fieldOfView, 10.f, 120.f) * 3.14159265f / 180.f;
    // The field of view frames a 9:16 screen; a taller one keeps the arena's width and shows
    // more sky and ground, a wider one keeps the height.
    const float framedHeight = std::min(viewport.y, viewport.x / GameViewport::WIDEST);
    _focal = 0.5f * framedHeight / std::tan(0.5f * fov);
    _eye = pose.position;
    _right = glm::vec3(world[0]);
    _up = glm::vec3(world[1]);
    _forward = glm::vec3(world[2]);
}

glm::vec3 CameraProjection::ToView(const glm::vec3& world) const { return glm::vec3(_view * glm::vec4(world, 1.f)); }

float CameraProjection::Depth(const glm::vec3& world) const { return ToView(world).z; }

glm::vec3 CameraProjection::ViewToScreen(const glm::vec3& v) const {
    const float z = std::max(v.z, NEAR_PLANE);
    return {_viewport.x * 0.5f + _focal * v.x / z, _viewport.y * 0.5f - _focal * v.y / z, z};
}

std::optional<glm::vec3> CameraProjection::Project(const glm::vec3& world) const {
    const glm::vec3 v = ToView(world);
    if (v.z < NEAR_PLANE) return std::nullopt;
    return ViewToScreen(v);
}

float CameraProjection::PixelsPerUnitAt(float depth) const { return _focal / std::max(depth, NEAR_PLANE); }

}  // namespace app
