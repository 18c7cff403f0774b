#pragma once

#include "platform/core/Component.h"

namespace engine {

// A virtual camera: the object's world placement is the view, looking along its forward axis.
// Of the active virtual cameras the one with the highest priority is shown (on equal
// priorities the one enabled last); a change of the shown camera blends over blendSeconds.
class VirtualCamera : public Component {
    ENGINE_CLONEABLE(VirtualCamera)
public:
    VirtualCamera() = default;
    explicit VirtualCamera(int p) : priority(p) {}
    int priority = 0;
    float fieldOfView = 50.f;  // vertical, degrees

protected:
    void OnEnabled() override;

private:
    friend class CameraSystem;
    long _enabledStamp = 0;
};

}  // namespace engine
