#include "platform/presentation/Animator.h"

#include "platform/core/Time.h"

namespace engine {

void Animator::SetController(AnimatorControllerRef controller) {
    _controller = std::move(controller);
    if (_controller) Enter(_controller->entryState);
}

void Animator::SetBool(const std::string& name, bool value) { _bools[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetNumber(const std::string& name, float value) { _floats[name] = value; }

float Animator::GetNumber(const std::string& name) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.f;
}

void Animator::SetTrigger(const std::string& name) { _triggers[name] = true; }

void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

bool Animator::IsTriggerPending(const std::string& name) const { return _triggers.count(name) != 0; }

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::Enter(const std::string& state) {
    _state = state;
    _stateTime = 0.f;
}

void Animator::OnFrame() {
    _stateTime += Time::DeltaTime();
    if (!_controller) return;
    const AnimatorController& c = *_controller;
    if (_state.empty()) Enter(c.entryState);
    if (TakeTrigger()) return;
    if (const auto* s = c.FindState(_state); s && s->duration > 0.f && _stateTime >= s->duration)
        Enter(s->next.empty() ? c.entryState : s->next);
    ApplyBoolStates();
}

bool Animator::TakeTrigger() {
    for (const auto& t : _controller->triggers) {
        if (t.to.empty() || !IsTriggerPending(t.trigger)) continue;
        if (!t.from.empty() && t.from != _state) continue;
        _triggers.erase(t.trigger);
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::ApplyBoolStates() {
    const AnimatorController& c = *_controller;
    // A held state that is let go leaves first, so another bool may take over in the same step.
    for (const auto& b : c.bools) {
        if (b.state != _state || GetBool(b.parameter) == b.whileValue) continue;
        const auto* s = c.FindState(_state);
        Enter(s && !s->next.empty() ? s->next : c.entryState);
        break;
    }
    for (const auto& b : c.bools)
        if (b.state == _state && GetBool(b.parameter) == b.whileValue) return;  // still held
    const auto* current = c.FindState(_state);
    if (current && current->duration > 0.f) return;  // a timed state plays out first
    for (const auto& b : c.bools) {
        if (GetBool(b.parameter) != b.whileValue) continue;
        Enter(b.state);
        return;
    }
}

}  // namespace engine
