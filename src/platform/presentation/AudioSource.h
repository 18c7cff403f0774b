#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace engine {

// A piece of music or sound, by asset name ("Music/menu" -> assets/Music/menu.ogg or .wav).
struct AudioClip {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name; }
};

// The one audio output. Play restarts the assigned clip from its beginning; a disabled
// output is silent (assigning and playing then only remember the clip). The front end reads
// the clip, the play count and the enabled state.
class AudioSource : public Component {
    ENGINE_CLONEABLE(AudioSource)
public:
    AudioClip clip;
    bool loop = true;
    bool playOnEnable = true;  // an output enabled again resumes its assigned clip

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing && IsActiveAndEnabled(); }
    // Bumped at every Play that sounds: the front end restarts the track when it changes.
    int PlayCount() const { return _playCount; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Enabled, active and in a running scene: only then does Play sound.
    bool CanSound() const;
    bool _playing = false;
    int _playCount = 0;
};

}  // namespace engine
