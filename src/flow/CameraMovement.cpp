/*
 * Schedules a single delayed priority change on the first frame; the camera reference is checked
 * only once the wait ends.
 */
#include "flow/CameraMovement.h"

#include "platform/tween/Sequence.h"

void CameraMovement::OnFirstFrame() { MoveCamera(); }

void CameraMovement::MoveCamera() {
    engine::Sequence move = engine::Sequence::Create();
    move.ThenWait(MOVE_DELAY);
    move.ThenCall([this] {
        if (_newCamera) _newCamera->priority = NEW_CAMERA_PRIORITY;
    });
    move.BoundTo(*this);
}
