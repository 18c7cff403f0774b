#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/presentation/AnimatorController.h"

namespace engine {

// An animation state machine on a model: named bool, float and trigger parameters, driven by
// its controller asset. A trigger stays pending until a transition consumes it or it is reset.
// The front end poses the model from the current state, its time and the parameters.
// Each OnFrame (game time) advances the state time and then, in this order: takes the first
// trigger transition whose trigger is pending and whose `from` matches (and stops there);
// otherwise returns a finished timed state to its `next`; then lets a bool-held state go or
// enters one. Without a controller the parameters are kept and nothing moves on its own.
class Animator : public Component {
    ENGINE_CLONEABLE(Animator)
public:
    // Assigning a controller starts it in its entry state; the parameters are kept.
    void SetController(AnimatorControllerRef controller);
    const AnimatorControllerRef& Controller() const { return _controller; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetNumber(const std::string& name, float value);
    float GetNumber(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerPending(const std::string& name) const;

    // Jumps to a state at once.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _state; }
    float StateTime() const { return _stateTime; }

protected:
    void OnFrame() override;

private:
    void Enter(const std::string& state);
    bool TakeTrigger();
    void ApplyBoolStates();
    AnimatorControllerRef _controller;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _triggers;
    std::string _state;
    float _stateTime = 0.f;
};

}  // namespace engine
