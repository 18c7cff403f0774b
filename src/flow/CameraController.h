#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/VirtualCamera.h"

// Switches the view between the menu camera and the arena camera as the match cycle enters
// and leaves a duel; the camera system shows the higher priority.
class CameraController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::VirtualCamera> _mainMenuCamera;
    engine::Ref<engine::VirtualCamera> _gameCamera;

    // The arena camera goes one above the menu camera.
    void TurnOnGameCamera();
    // Arena 0, menu 1.
    void StartSetUp();

    std::string_view TypeName() const override { return "CameraController"; }
};
