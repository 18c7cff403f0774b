/*
 * Puts the audio source and its controller on one new object, then gives the controller its clips
 * and that source before handing it back to the caller.
 */
#include "content/Music.h"

#include "flow/AudioItemController.h"
#include "platform/presentation/AudioSource.h"

namespace content {

AudioItemController& BuildMusic(engine::Scene& scene) {
    engine::SceneObject& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<engine::AudioSource>();
    auto& audio = music.AddComponent<AudioItemController>();
    audio._menu = engine::AudioClip{"Music/menu"};
    audio._battle = engine::AudioClip{"Music/battle"};
    audio._tutorial = engine::AudioClip{"Music/tutorial"};
    audio._playerSound = engine::Ref<engine::AudioSource>(source);
    return audio;
}

}  // namespace content
