/*
 * Turns a component's flags into its moments. Enabling, disabling and ending pass through
 * MarkRunning or MarkStopped, which settle _running and the scene's lists before the handler is
 * called, so a handler sees the new state.
 */
#include "platform/core/Component.h"

#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

// Only the enabled flag is carried over; the copy has no object yet and will get its own OnCreated
// and OnFirstFrame.
Component::Component(const Component& other) : Lifetime(other), _enabled(other._enabled) {}

Component::~Component() { RoutineRunner::StopAll(this); }

Scene* Component::GetScene() const { return _object ? _object->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene* scene = GetScene();
    // The flag is already stored, so under an inactive object the change is only remembered. A
    // scene implies _object is set.
    if (!scene || !scene->IsRunning() || _destroying || !_object->ActiveInHierarchy()) return;
    if (enabled && !_running) {
        if (!_awoken) {
            _awoken = true;
            OnCreated();
        }
        MarkRunning();
        OnEnabled();
    } else if (!enabled && _running) {
        MarkStopped();
        OnDisabled();
    }
}

// Only the frame pass calls it, for a component that has no OnFrame of its own: it leaves the pass.
void Component::OnFrame() { _object->GetScene()->LeavePass(*this); }

void Component::EndMoments() {
    if (_running) {
        MarkStopped();
        OnDisabled();
    }
    if (_awoken && !_destroyed) {
        // Set before the call, so a nested EndMoments cannot run OnDestroyed twice.
        _destroyed = true;
        OnDestroyed();
    }
}

void Component::MarkRunning() {
    _running = true;
    if (!_started) {
        // A started component that is not _listed needs neither branch: it has left the frame
        // pass.
        if (Scene* scene = GetScene()) scene->QueueStart(*this);
    } else if (_listed) {
        _object->GetScene()->Resume(*this);
    }
}

void Component::MarkStopped() {
    _running = false;
    if (_listed) _object->GetScene()->Pause(*this);
}

void Component::StartRoutine(Routine routine) { RoutineRunner::Launch(this, std::move(routine)); }

void Component::StopAllRoutines() { RoutineRunner::StopAll(this); }

}  // namespace engine
