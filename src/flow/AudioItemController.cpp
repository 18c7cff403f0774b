/*
 * Puts the requested track on one shared output and starts it, or switches that output on and off;
 * with no output set, each call does nothing.
 */
#include "flow/AudioItemController.h"

void AudioItemController::PlayClip(const engine::AudioClip& clip) {
    engine::AudioSource* output = _playerSound.Get();
    if (!output) return;
    output->clip = clip;
    output->Play();
}

void AudioItemController::PlayMenu() { PlayClip(_menu); }
void AudioItemController::PlayBattle() { PlayClip(_battle); }
void AudioItemController::PlayTutorial() { PlayClip(_tutorial); }

void AudioItemController::TurnOnSound() {
    if (_playerSound) _playerSound->SetEnabled(true);
}

void AudioItemController::TurnOFFSound() {
    if (_playerSound) _playerSound->SetEnabled(false);
}
