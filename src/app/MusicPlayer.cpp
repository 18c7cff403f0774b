/*
 * Keeps one SDL_mixer track in step with the scene's audio source. Sync drives it: it holds on to
 * the source it found, compares the source's play count and clip name with what was last started,
 * and then calls PlayClipOf or Stop. _playingClip is the shared record of what counts as playing,
 * and it is kept up even when no device is open.
 */
#include "app/MusicPlayer.h"

#include "platform/assets/Assets.h"
#include "platform/core/DebugLog.h"

namespace app {

MusicPlayer::~MusicPlayer() { Close(); }

void MusicPlayer::Close() {
    // Stop comes first, while _open is still true, so the track is halted and freed before the
    // device closes.
    Stop();
    if (_open) Mix_CloseAudio();
    _open = false;
}

bool MusicPlayer::Open() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        engine::DebugLog::Log(std::string("No audio device, the game plays silent: ") + Mix_GetError());
        return false;
    }
    _open = true;
    return true;
}

std::filesystem::path MusicPlayer::ClipFile(const std::filesystem::path& assets, const std::string& clip) {
    std::string name = clip;
    // Searching back from position 0 tests for the prefix alone: "Music/menu" becomes "menu", and
    // "menu" stays as it is.
    if (name.rfind("Music/", 0) == 0) name = name.substr(6);
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const auto file = assets / "Music" / (name + ext);
        if (std::filesystem::is_regular_file(file)) return file;
    }
    // Nothing was found; the .wav path still gives the caller a name to load and report.
    return assets / "Music" / (name + ".wav");
}

void MusicPlayer::Stop() {
    if (_music) {
        if (_open) Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    _playingClip.clear();
}

void MusicPlayer::PlayClipOf(const engine::AudioSource& source) {
    Stop();
    if (!_open) {
        _playingClip = source.clip.name;  // remembered as playing, for the silent run
        return;
    }
    std::filesystem::path file;
    try {
        file = ClipFile(engine::Assets::Root(), source.clip.name);
    } catch (const std::exception& e) {
        engine::DebugLog::Log(std::string("Music unavailable: ") + e.what());
        return;
    }
    _music = Mix_LoadMUS(file.string().c_str());
    if (!_music) {
        // A failed load leaves _playingClip empty, so a later Sync tries again; insert reports
        // true the first time a name goes in, which keeps the log to one line per clip.
        if (_missing.insert(source.clip.name).second)
            engine::DebugLog::Log("Cannot play music " + file.string() + ": " + Mix_GetError());
        return;
    }
    Mix_PlayMusic(_music, source.loop ? -1 : 1);
    _playingClip = source.clip.name;
}

void MusicPlayer::Sync(const engine::Scene* scene) {
    engine::AudioSource* source = _source.Get();
    if (!source && scene) {
        source = scene->FindComponent<engine::AudioSource>(true);
        _source = engine::Ref<engine::AudioSource>(source);
        // Drops the count that belonged to the previous source.
        _playCount = -1;
    }
    if (!source) {
        if (!_playingClip.empty()) Stop();
        return;
    }
    if (!source->IsPlaying() || !source->clip) {
        if (!_playingClip.empty()) Stop();
        _playCount = source->PlayCount();
        return;
    }
    if (source->PlayCount() != _playCount || _playingClip != source->clip.name) {
        _playCount = source->PlayCount();
        PlayClipOf(*source);
    }
}

}  // namespace app
