#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/VirtualCamera.h"

// Hands the view to another camera 5 s after its scene starts, by raising that camera's
// priority to 5.
class CameraMovement : public engine::Component {
public:
    static constexpr float MOVE_DELAY = 5.f;
    static constexpr int NEW_CAMERA_PRIORITY = 5;

    // Set in the scene.
    engine::Ref<engine::VirtualCamera> _newCamera;

    std::string_view TypeName() const override { return "CameraMovement"; }

protected:
    void OnFirstFrame() override;

private:
    void MoveCamera();
};
