#include "flow/CameraMovement.h"

#include "platform/tween/Sequence.h"

void CameraMovement::Start() { MoveCamera(); }

void CameraMovement::MoveCamera() {
    engine::Sequence move = engine::Sequence::Create();
    move.AppendInterval(MOVE_DELAY);
    move.AppendCallback([this] {
        if (_newCamera) _newCamera->priority = NEW_CAMERA_PRIORITY;
    });
    move.SetLink(*this);
}
