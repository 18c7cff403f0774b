#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"

namespace engine {

Component::Component(const Component& other) : Lifetime(other), _enabled(other._enabled) {}

Component::~Component() { RoutineRunner::StopAll(this); }

Scene* Component::GetScene() const { return _object ? _object->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene* scene = GetScene();
    if (!scene || !scene->IsRunning() || _destroying || !_object->ActiveInHierarchy()) return;
    if (enabled && !_running) {
        if (!_awoken) {
            _awoken = true;
            Awake();
        }
        MarkRunning();
        OnEnable();
    } else if (!enabled && _running) {
        _running = false;
        OnDisable();
    }
}

void Component::Update() { _updates = false; }

void Component::EndMoments() {
    if (_running) {
        _running = false;
        OnDisable();
    }
    if (_awoken && !_destroyed) {
        _destroyed = true;
        OnDestroy();
    }
}

void Component::MarkRunning() {
    _running = true;
    if (!_started)
        if (Scene* scene = GetScene()) scene->QueueStart(*this);
}

void Component::StartRoutine(Routine routine) { RoutineRunner::Start(this, std::move(routine)); }

void Component::StopAllRoutines() { RoutineRunner::StopAll(this); }

}  // namespace engine
