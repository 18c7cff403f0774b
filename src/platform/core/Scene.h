#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

// One loaded scene: its root objects and the registry of its components.
// A scene is built first (objects and components added, nothing runs), then Activate wakes
// its components; from then on the frame loop drives it. Destruction is deferred: Destroy
// marks, the end of the frame removes (or later, for a delayed destroy, counted in game time).
class Scene {
public:
    explicit Scene(std::string name = "Scene", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsRunning() const { return _running; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

    // Lookups. By tag: active objects only, first found depth first over the roots in order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // By name, active or not, depth first.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Wakes every component added while the scene was being built, in ExecutionOrder and
    // then in the order added.
    void Activate();
    // Frame phases, called by the frame loop.
    void RunUpdates();
    void RunDestructions() {
        // Most frames have nothing to destroy and nothing to tidy.
        if (Time::GameTime() >= _nextDue || !_pendingObjects.empty() || !_pendingComponents.empty() || _compact)
            DestroyDue();
    }
    // Destroys everything at once (scene unload).
    void DestroyAll();

    // Deferred destruction; delay in game seconds (0: at the end of this frame).
    void Destroy(SceneObject& object, float delay = 0.f);
    void Destroy(Component& component);

    // Internal bookkeeping used by SceneObject and Component.
    void Register(Component& component);
    void QueueStart(Component& component);
    void Unregister(Component& component);
    // A started component that stopped running leaves the frame pass; back, it takes its old
    // place (start order), so the pass runs it this frame only if that place is still ahead.
    void Pause(Component& component);
    void Resume(Component& component);
    // The component whose OnFrame runs now has none of its own: it leaves the pass for good.
    void LeavePass(Component& component);
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* object);

private:
    void StartQueued();
    void DestroyDue();
    // Delayed destructions whose time has come join this frame's; the rest wait.
    void DestroyDelayedDue(double now);
    struct DelayedDestroy {
        Lifetime::Token token;
        SceneObject* object;
        double dueAt;
    };
    std::string _name;
    int _buildIndex;
    bool _running = false;
    long _nextOrder = 0;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components;  // registration order; null entries once removed
    static constexpr std::size_t NO_GAP = static_cast<std::size_t>(-1);
    std::size_t _firstGap = NO_GAP;       // the first null entry of _components, if any
    std::vector<Component*> _unstarted;   // running, waiting for their OnFirstFrame (null once started or gone)
    // Running started components that have an OnFrame of their own, in start order.
    std::vector<Component*> _updaters;
    long _nextStart = 0;
    static constexpr std::size_t NO_PASS = static_cast<std::size_t>(-1);
    std::size_t _passAt = NO_PASS;        // the entry whose OnFrame runs now, during the pass
    std::size_t _passEnd = 0;
    bool _compact = false;                // some entry above was cleared
    std::vector<std::pair<Lifetime::Token, SceneObject*>> _pendingObjects;
    std::vector<std::pair<Lifetime::Token, Component*>> _pendingComponents;
    // The room of the lists last worked through, for the next destruction.
    std::vector<std::pair<Lifetime::Token, SceneObject*>> _spareObjects;
    std::vector<std::pair<Lifetime::Token, Component*>> _spareComponents;
    std::vector<DelayedDestroy> _delayed;
    // The earliest dueAt in _delayed (infinity when none): until then the list is not looked at.
    double _nextDue = NOT_DUE;
    static constexpr double NOT_DUE = std::numeric_limits<double>::infinity();
};

}  // namespace engine
