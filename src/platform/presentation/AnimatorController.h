#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// An animation state machine's asset: its states and how parameters move between them.
// A state plays for `duration` seconds (0: a resting state, kept until something moves it on)
// and then goes to `next` (the entry state when empty); a trigger listed in a transition moves
// from any state (or from `from` when set) to the target state and is consumed. States that
// are named only in transitions need no entry in `states`: they rest.
struct AnimatorController {
    struct State {
        std::string name;
        float duration = 0.f;
        std::string next;
    };
    struct TriggerTransition {
        std::string trigger;
        std::string to;
        std::string from;  // empty: from any state
    };
    // A bool parameter that holds a state while it has whileValue (e.g. "isCastingSpell" ->
    // "Casting"). The state is entered from a resting state, never in the middle of a timed one;
    // when the parameter lets go, the state leaves to its `next` (the entry state when empty).
    struct BoolState {
        std::string parameter;
        std::string state;
        bool whileValue = true;
    };
    std::string name;
    std::string entryState = "Idle";
    std::vector<State> states;
    std::vector<TriggerTransition> triggers;
    std::vector<BoolState> bools;

    // The named state, or nullptr when the asset does not list it.
    const State* FindState(const std::string& stateName) const;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
