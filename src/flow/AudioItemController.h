#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/AudioSource.h"

// The music player: one output and three tracks, switched by the match cycle and silenced or
// restored by the settings. Every track change restarts the track; while the output is
// disabled a change only assigns the clip.
class AudioItemController : public engine::Component {
public:
    // Saved-profile key of the music setting (read and written by the settings).
    static constexpr const char* IS_SOUND = "IsSound";

    // Set in the scene.
    engine::AudioClip _tutorial;
    engine::AudioClip _menu;
    engine::AudioClip _battle;
    engine::Ref<engine::AudioSource> _playerSound;

    void PlayMenu();
    void PlayBattle();
    void PlayTutorial();
    void TurnOnSound();
    void TurnOFFSound();

    std::string_view TypeName() const override { return "AudioItemController"; }

private:
    void PlayClip(const engine::AudioClip& clip);
};
