#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
//
// The names are looked up once, when the controller is assigned: every frame works on the
// indices of states and parameters, and names are only compared when the game sets a value.
class Animator : public Component {
    ENGINE_CLONEABLE(Animator)
public:
    // Assigning a controller starts it in its entry state; the parameters are kept.
    void SetController(AnimatorControllerRef controller);
    const AnimatorControllerRef& Controller() const { return _controller; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A bool parameter's slot, for reading it every frame without the name: it stays the
    // same for the animator's life (a controller assigned later keeps the parameters).
    int BoolSlot(const std::string& name) { return FindOrAdd(_bools, name); }
    bool GetBool(int slot) const { return _bools[static_cast<std::size_t>(slot)].value; }
    void SetNumber(const std::string& name, float value);
    float GetNumber(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerPending(const std::string& name) const;

    // Jumps to a state at once.
    void Play(const std::string& state);
    const std::string& CurrentState() const {
        return _state == NONE ? NO_STATE : _states[static_cast<std::size_t>(_state)].name;
    }
    // States by their place in the list, for telling them apart every frame without their names:
    // a slot holds until StatesVersion changes (a controller assigned, a new name played).
    // StateSlot is -1 for a name the list does not hold, CurrentSlot -1 for no state.
    int StateSlot(std::string_view name) const;
    int CurrentSlot() const { return _state; }
    std::uint64_t StatesVersion() const { return _statesVersion; }
    float StateTime() const { return _stateTime; }

protected:
    void OnFrame() override;

private:
    static constexpr int NONE = -1;  // the empty state name
    static inline const std::string NO_STATE;
    template <class T>
    struct Parameter {
        std::string name;
        T value{};
    };
    struct State {
        std::string name;
        float duration = 0.f;  // > 0 only for a timed state the controller lists
        int leaveTo = NONE;    // its `next`, or the entry state
    };
    struct Trigger {
        int parameter, to, from;  // from NONE: any state
    };
    struct Hold {
        int parameter, state;
        bool whileValue;
    };

    template <class T>
    static int Find(const std::vector<Parameter<T>>& list, const std::string& name);
    template <class T>
    static int FindOrAdd(std::vector<Parameter<T>>& list, const std::string& name);
    int StateIndex(const std::string& name);
    void Enter(int state);
    bool TakeTrigger();
    void ApplyBoolStates();
    bool Holds(const Hold& h) const { return _bools[static_cast<std::size_t>(h.parameter)].value == h.whileValue; }

    AnimatorControllerRef _controller;
    std::vector<Parameter<bool>> _bools;
    std::vector<Parameter<float>> _floats;
    std::vector<Parameter<bool>> _triggers;  // value: pending
    std::vector<State> _states;
    std::vector<Trigger> _transitions;
    std::vector<Hold> _holds;
    int _entry = NONE;
    int _state = NONE;
    std::uint64_t _statesVersion = 0;
    float _stateTime = 0.f;
    bool _settled = false;  // the last step entered nothing and nothing was set or entered since
};

}  // namespace engine
