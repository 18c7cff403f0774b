#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"

namespace engine {

class SceneObject;
class Scene;

// Behaviour attached to a scene object. Each moment is named for when it runs, in this order:
//   OnCreated     once, when the component first exists in an active object of a running scene
//                 (at once for components added at run time; for a scene being loaded, in
//                 ExecutionOrder, then in the order the components were added);
//   OnEnabled     every time it becomes enabled and active;
//   OnFirstFrame  once, before its first OnFrame (in the next frame's update phase);
//   OnFrame       every frame while enabled and active;
//   OnDisabled    when it stops being enabled and active (also before destruction);
//   OnDestroyed   once, when it is destroyed.
// Components in templates never run; they are copied with the template (see Clone and Spawn).
class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Object() const { return *_object; }
    Scene* GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }

    // Lower runs earlier when a scene's components are first awoken together.
    virtual int ExecutionOrder() const { return 0; }
    // A copy for a template's copy; components that may sit in templates implement it
    // with ENGINE_CLONEABLE. The default means "cannot be copied".
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual std::string_view TypeName() const { return "Component"; }

    // Waiting routines owned by this component: they start at once and run until their
    // first wait; they end when stopped or when the component is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    // Components that do nothing every frame simply do not override it (the loop then
    // stops calling them); an override must not call this base version.
    virtual void OnFrame();
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    // Enabled and active from now on; a component not yet started is queued for its OnFirstFrame,
    // a started one goes back into its scene's frame pass.
    void MarkRunning();
    // Neither enabled nor active any more: out of the frame pass until it runs again.
    void MarkStopped();
    // The last moments of a destroyed component: OnDisabled if it was running, then OnDestroyed
    // once (only for a component that was awoken).
    void EndMoments();
    friend class SceneObject;
    friend class Scene;
    friend struct TemplateCopier;
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _running = false;  // OnEnabled called and OnDisabled not yet
    bool _destroying = false;
    bool _destroyed = false;  // OnDestroyed has run
    bool _listed = false;     // started, with an OnFrame of its own: its scene passes it while running
    bool _queued = false;     // in its scene's list of those waiting for their OnFirstFrame
    long _startOrder = 0;     // when it was started within the scene: its place in the frame pass
    long _order = 0;        // registration order within the scene
    std::size_t _slot = 0;  // its index in the scene's registry (kept up to date by the scene)
};

}  // namespace engine

// Gives a component type its copy (for templates) and its name.
#define ENGINE_CLONEABLE(Type)                                                                 \
public:                                                                                        \
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    std::string_view TypeName() const override { return #Type; }                               \
                                                                                               \
private:
