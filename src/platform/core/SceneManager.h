#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"

namespace engine {

// A background scene load. Progress rises while the scene is prepared and stops at 0.9
// while activation is held back; once allowed, the scene replaces the active one at the end
// of a frame, progress becomes 1 and IsDone true.
struct AsyncOperation {
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes by build index (0 boot, 1 tutorial, 2 main), each made by a registered builder.
// Loading replaces the active scene at the end of the frame; state held in static classes
// is untouched by a scene change.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static Scene* Active() { return _active; }
    // Builds and activates a scene at once (start-up, tests).
    static Scene& LoadNow(int buildIndex);
    // Replaces the active scene at the end of the current frame.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Frame-loop phase: advances background loads and performs a due switch.
    static void EndOfFrame() {
        if (_loading) SwitchDue();
    }
    // Unloads the active scene and forgets pending loads (builders stay registered).
    static void Reset();

private:
    [[gnu::noinline]] static void SwitchDue();
    static void Replace(std::unique_ptr<Scene> next);
    // Read every frame, so kept at hand: the active scene (owned with the rest of the
    // manager's state) and whether a load is pending (most frames have none).
    static inline Scene* _active = nullptr;
    static inline bool _loading = false;
};

}  // namespace engine

namespace engine {
// Lookups in the active scene, for game code.
SceneObject* FindWithTag(std::string_view tag);
}  // namespace engine
