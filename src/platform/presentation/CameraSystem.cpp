/*
 * Chooses the live camera by priority and eases one process-wide pose towards it. Advance samples
 * the live camera anew on each call, so a moving camera is followed during and after a blend. The
 * blend state outlives scenes until Reset clears it.
 */
#include "platform/presentation/CameraSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {
namespace {
struct Blend {
    bool started = false;
    Ref<VirtualCamera> shown;
    CameraSystem::Pose from;
    CameraSystem::Pose current;
    float elapsed = 0.f;
};
Blend& B() {
    static Blend b;
    return b;
}
}  // namespace

VirtualCamera* CameraSystem::Live(const Scene& scene) {
    std::vector<VirtualCamera*> cameras;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren(cameras);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras) {
        if (c->IsDestroying() || c->Object().IsDestroying() || !c->IsActiveAndEnabled()) continue;
        // Of priorities 5, 5 and 3, the 5 enabled last wins, as its stamp is larger.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->_enabledStamp > best->_enabledStamp))
            best = c;
    }
    return best;
}

CameraSystem::Pose CameraSystem::PoseOf(const VirtualCamera& camera) {
    Pose p;
    p.position = camera.Object().Position();
    p.rotation = camera.Object().Rotation();
    p.fieldOfView = camera.fieldOfView;
    return p;
}

CameraSystem::Pose CameraSystem::Advance(const Scene& scene, float unscaledDelta) {
    return Advance(Live(scene), unscaledDelta);
}

CameraSystem::Pose CameraSystem::Advance(VirtualCamera* live, float unscaledDelta) {
    Blend& b = B();
    // Without a live camera the last pose holds and the blend's elapsed time stands still.
    if (!live) return b.current;
    const Pose target = PoseOf(*live);
    if (!b.started || !b.shown) {
        b.started = true;
        b.shown = live;
        // Counts as a finished blend, so the next frame follows the camera instead of mixing from
        // a pose that was not set.
        b.elapsed = BLEND_SECONDS;
        b.current = target;
        return b.current;
    }
    if (b.shown.Get() != live) {
        b.from = b.current;
        b.shown = live;
        b.elapsed = 0.f;
    }
    if (unscaledDelta > 0.f) b.elapsed = std::min(BLEND_SECONDS, b.elapsed + unscaledDelta);
    const float t = BLEND_SECONDS > 0.f ? std::clamp(b.elapsed / BLEND_SECONDS, 0.f, 1.f) : 1.f;
    if (t >= 1.f) {
        b.current = target;
        return b.current;
    }
    // With BLEND_SECONDS at 1, a quarter of a second in gives t = 0.25 and s = 0.0625 x 2.5, about
    // 0.16; halfway gives 0.5.
    const float s = t * t * (3.f - 2.f * t);
    b.current.position = glm::mix(b.from.position, target.position, s);
    b.current.rotation = glm::slerp(b.from.rotation, target.rotation, s);
    b.current.fieldOfView = b.from.fieldOfView + (target.fieldOfView - b.from.fieldOfView) * s;
    return b.current;
}

void CameraSystem::Reset() { B() = Blend{}; }

}  // namespace engine
