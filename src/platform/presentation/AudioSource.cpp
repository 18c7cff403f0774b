#include "platform/presentation/AudioSource.h"

#include "platform/core/Scene.h"

namespace engine {

bool AudioSource::CanSound() const {
    const Scene* scene = GetScene();
    return scene && scene->IsRunning() && !IsDestroying() && IsActiveAndEnabled();
}

void AudioSource::Play() {
    if (!CanSound()) return;  // the clip stays assigned for when the output comes back
    _playing = true;
    ++_playCount;
}

void AudioSource::Stop() { _playing = false; }

void AudioSource::OnEnabled() {
    if (playOnEnable && clip) {
        _playing = true;
        ++_playCount;
    }
}

void AudioSource::OnDisabled() { _playing = false; }

}  // namespace engine
