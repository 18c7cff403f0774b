/*
 * Switches between scenes made by registered builders. LoadScene and LoadSceneAsync only record a
 * request and raise _loading; SwitchDue, run at the end of a frame, builds the scene and hands it
 * to Replace, which ends the old scene before waking the new one. LoadNow does the same at once.
 * The state is one process-wide State, with _active mirroring its active pointer.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
struct PendingAsync {
    int index;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;  // built, not yet awake
};
struct State {
    std::map<int, Registered> builders;
    std::unique_ptr<Scene> active;
    // Negative means none; a later LoadScene overwrites an earlier one.
    int pendingSync = -1;
    std::vector<PendingAsync> async;
};
State& S() {
    static State* s = new State;
    return *s;
}

std::unique_ptr<Scene> Build(int index) {
    auto& s = S();
    auto it = s.builders.find(index);
    // Thrown before the active scene is touched, as callers build first and replace afterwards.
    if (it == s.builders.end()) throw std::out_of_range("no scene has build index " + std::to_string(index));
    auto scene = std::make_unique<Scene>(it->second.name, index);
    it->second.builder(*scene);
    return scene;
}

// A background load's progress per frame while it is being prepared.
constexpr float ASYNC_STEP = 0.3f;
// Successive SwitchDue calls give 0.3 (scene built), 0.6 and 0.9, so activation comes on the
// fourth at the earliest.
constexpr float HELD_PROGRESS = 0.9f;
}  // namespace

void SceneManager::Replace(std::unique_ptr<Scene> next) {
    auto& s = S();
    if (s.active) {
        std::unique_ptr<Scene> old = std::move(s.active);
        // Both pointers are empty before the old scene ends, so lookups made meanwhile find no
        // active scene.
        _active = nullptr;
        old->DestroyAll();
    }
    s.active = std::move(next);
    _active = s.active.get();
    s.active->Activate();
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    S().builders[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return S().builders.count(buildIndex) > 0; }

Scene& SceneManager::LoadNow(int buildIndex) {
    Replace(Build(buildIndex));
    return *S().active;
}

void SceneManager::LoadScene(int buildIndex) {
    S().pendingSync = buildIndex;
    _loading = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    S().async.push_back({buildIndex, op, nullptr});
    _loading = true;
    return op;
}

void SceneManager::SwitchDue() {
    auto& s = S();
    // Afterwards: whether a load is still pending (a builder or a new scene may have asked for one).
    struct Update {
        State& s;
        // Runs on each return, and also when Build throws.
        ~Update() { _loading = s.pendingSync >= 0 || !s.async.empty(); }
    } update{s};
    if (s.pendingSync >= 0) {
        const int index = s.pendingSync;
        // Taken out before building, so a load requested by the builder or the new scene is kept
        // for the next call, and an index that throws is not tried again.
        s.pendingSync = -1;
        s.async.clear();
        Replace(Build(index));
        return;
    }
    for (std::size_t i = 0; i < s.async.size(); ++i) {
        auto& a = s.async[i];
        if (!a.scene) {
            a.scene = Build(a.index);
            a.op->progress = ASYNC_STEP;
            continue;
        }
        if (a.op->progress < HELD_PROGRESS) {
            a.op->progress = std::min(HELD_PROGRESS, a.op->progress + ASYNC_STEP);
            continue;
        }
        if (a.op->allowSceneActivation) {
            std::unique_ptr<Scene> next = std::move(a.scene);
            // Shares ownership past the erase, which destroys the entry a refers to.
            auto op = a.op;
            s.async.erase(s.async.begin() + static_cast<long>(i));
            Replace(std::move(next));
            op->progress = 1.f;
            op->isDone = true;
            // The new scene's callbacks may have changed the list, so the loop ends here; loads
            // behind this one advance at the next call.
            return;
        }
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.pendingSync = -1;
    s.async.clear();
    _loading = false;
    if (s.active) {
        std::unique_ptr<Scene> old = std::move(s.active);
        _active = nullptr;
        old->DestroyAll();
    }
}

}  // namespace engine

namespace engine {
SceneObject* FindWithTag(std::string_view tag) {
    Scene* s = SceneManager::Active();
    return s ? s->FindWithTag(tag) : nullptr;
}
}  // namespace engine
