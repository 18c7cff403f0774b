/*
 * Flips the view by rewriting two priorities: after StartSetUp the menu holds 1, so
 * TurnOnGameCamera gives the arena 2.
 */
#include "flow/CameraController.h"

void CameraController::TurnOnGameCamera() {
    if (!_gameCamera || !_mainMenuCamera) return;
    _gameCamera->priority = _mainMenuCamera->priority + 1;
}

void CameraController::StartSetUp() {
    if (_gameCamera) _gameCamera->priority = 0;
    if (_mainMenuCamera) _mainMenuCamera->priority = 1;
}
