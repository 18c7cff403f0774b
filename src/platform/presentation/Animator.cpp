/*
 * Runs the state machine on indices into _states, _bools and _triggers. SetController resolves the
 * asset's names into _transitions and _holds; after that OnFrame advances the time and tries
 * triggers, the timed end and the bool holds. State changes go through Enter, which restarts the
 * state time and clears _settled. That flag lets a frame skip the trigger and bool checks when
 * nothing they depend on has changed.
 */
#include "platform/presentation/Animator.h"

#include "platform/core/Time.h"

namespace engine {

template <class T>
int Animator::Find(const std::vector<Parameter<T>>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return NONE;
}

template <class T>
int Animator::FindOrAdd(std::vector<Parameter<T>>& list, const std::string& name) {
    const int found = Find(list, name);
    if (found != NONE) return found;
    list.push_back({name, T{}});
    return static_cast<int>(list.size() - 1);
}

// Looks a name up and adds it as a resting state when it is new. Adding may reallocate _states, so
// a State reference must not be held across a call.
int Animator::StateIndex(const std::string& name) {
    if (name.empty()) return NONE;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    _states.push_back({name, 0.f, _entry});
    ++_statesVersion;
    return static_cast<int>(_states.size() - 1);
}

int Animator::StateSlot(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return NONE;
}

void Animator::SetController(AnimatorControllerRef controller) {
    // A copy, because CurrentState returns a reference into _states, which is cleared below.
    const std::string current = CurrentState();
    _controller = std::move(controller);
    _settled = false;
    _states.clear();
    ++_statesVersion;
    _transitions.clear();
    _holds.clear();
    _entry = NONE;
    if (!_controller) {
        _state = StateIndex(current);  // kept, as a machine without a controller keeps its state
        return;
    }
    const AnimatorController& c = *_controller;
    _entry = StateIndex(c.entryState);
    // The entry state was added while _entry was still NONE, so its own leaveTo has to be set
    // afterwards.
    if (_entry != NONE) _states[static_cast<std::size_t>(_entry)].leaveTo = _entry;
    // The first listing of a name decides, as a search of the list would find it.
    std::vector<bool> listed;
    for (const auto& s : c.states) {
        const int i = StateIndex(s.name);
        if (i == NONE) continue;
        // StateIndex may just have added a state, so the flags grow to match before they are
        // indexed.
        listed.resize(_states.size(), false);
        if (listed[static_cast<std::size_t>(i)]) continue;
        listed[static_cast<std::size_t>(i)] = true;
        // Resolved before the State reference below is taken, since this call can grow _states and
        // leave such a reference dangling.
        const int next = s.next.empty() ? _entry : StateIndex(s.next);
        State& state = _states[static_cast<std::size_t>(i)];
        state.duration = s.duration;
        state.leaveTo = next;
    }
    for (const auto& t : c.triggers)
        if (!t.to.empty())
            _transitions.push_back({FindOrAdd(_triggers, t.trigger), StateIndex(t.to), StateIndex(t.from)});
    for (const auto& b : c.bools) _holds.push_back({FindOrAdd(_bools, b.parameter), StateIndex(b.state), b.whileValue});
    Enter(_entry);
}

void Animator::SetBool(const std::string& name, bool value) {
    _bools[static_cast<std::size_t>(FindOrAdd(_bools, name))].value = value;
    _settled = false;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Find(_bools, name);
    return i != NONE && _bools[static_cast<std::size_t>(i)].value;
}

void Animator::SetNumber(const std::string& name, float value) {
    // _settled stays as it is, because no transition or hold reads a number.
    _floats[static_cast<std::size_t>(FindOrAdd(_floats, name))].value = value;
}

float Animator::GetNumber(const std::string& name) const {
    const int i = Find(_floats, name);
    return i != NONE ? _floats[static_cast<std::size_t>(i)].value : 0.f;
}

void Animator::SetTrigger(const std::string& name) {
    _triggers[static_cast<std::size_t>(FindOrAdd(_triggers, name))].value = true;
    _settled = false;
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Find(_triggers, name); i != NONE) _triggers[static_cast<std::size_t>(i)].value = false;
    _settled = false;
}

bool Animator::IsTriggerPending(const std::string& name) const {
    const int i = Find(_triggers, name);
    return i != NONE && _triggers[static_cast<std::size_t>(i)].value;
}

void Animator::Play(const std::string& state) { Enter(StateIndex(state)); }

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0.f;
    _settled = false;
}

void Animator::OnFrame() {
    _stateTime += Time::DeltaTime();
    if (!_controller) return;
    // Covers an animator whose current state was cleared, for example by Play with an empty name.
    if (_state == NONE) Enter(_entry);
    // After a step that entered nothing, and with nothing set or entered since, the triggers
    // and bools would decide the same again: only the state's time can move it on.
    const bool settled = _settled;
    // Set before the checks, so that an Enter in any of them turns it off again and the next frame
    // does a full step.
    _settled = true;  // until something is set or entered
    if (!settled && TakeTrigger()) return;
    if (_state != NONE) {
        const State& s = _states[static_cast<std::size_t>(_state)];
        // Time past the end is dropped: a 0.5 second state left at 0.52 starts the next one at 0,
        // not 0.02.
        if (s.duration > 0.f && _stateTime >= s.duration) Enter(s.leaveTo);
    }
    // The second test catches a settled animator whose timed state has just ended: the bools must
    // then be checked against the new state.
    if (!settled || !_settled) ApplyBoolStates();
}

// Takes the first match in the controller's order. Only that trigger is consumed; others,
// including one whose `from` does not match, stay pending.
bool Animator::TakeTrigger() {
    for (const Trigger& t : _transitions) {
        Parameter<bool>& trigger = _triggers[static_cast<std::size_t>(t.parameter)];
        if (!trigger.value) continue;
        if (t.from != NONE && t.from != _state) continue;
        trigger.value = false;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::ApplyBoolStates() {
    // A held state that is let go leaves first, so another bool may take over in the same step.
    for (const Hold& h : _holds) {
        if (h.state != _state || Holds(h)) continue;
        // _state can be NONE here only through a hold with an empty state name; NONE is no valid
        // index, so the entry state is used.
        Enter(_state == NONE ? _entry : _states[static_cast<std::size_t>(_state)].leaveTo);
        break;
    }
    for (const Hold& h : _holds)
        if (h.state == _state && Holds(h)) return;  // still held
    if (_state != NONE && _states[static_cast<std::size_t>(_state)].duration > 0.f)
        return;  // a timed state plays out first
    // From a resting state, the first active hold in list order wins.
    for (const Hold& h : _holds) {
        if (!Holds(h)) continue;
        Enter(h.state);
        return;
    }
}

}  // namespace engine
