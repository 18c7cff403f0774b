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

}  // namespace app
