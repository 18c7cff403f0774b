#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/presentation/AudioSource.h"

namespace app {

// Plays the scene's music through SDL2_mixer by watching its audio output: a new play (the
// output's play count moved on) starts the clip from the beginning, looped when the output
// loops; an output that stops, is disabled or goes away with its scene falls silent.
// Without an audio device it stays silent and says so once.
class MusicPlayer {
public:
    // Opens the audio device; false (and silent from then on) when there is none.
    bool Open();
    // Stops the music and closes the device (before SDL itself is shut down); safe to repeat.
    void Close();
    ~MusicPlayer();

    void Sync(const engine::Scene* scene);
    // The file a clip name plays ("Music/menu" or "menu" -> <assets>/Music/menu.wav or .ogg).
    static std::filesystem::path ClipFile(const std::filesystem::path& assets, const std::string& clip);
    // What is playing now (the clip's name), empty when silent; for tests.
    const std::string& Playing() const { return _playingClip; }

private:
    void Stop();
    void PlayClipOf(const engine::AudioSource& source);

    bool _open = false;
    Mix_Music* _music = nullptr;
    engine::Ref<engine::AudioSource> _source;
    int _playCount = -1;
    std::string _playingClip;
    std::set<std::string> _missing;  // clips already reported as missing
};

}  // namespace app
