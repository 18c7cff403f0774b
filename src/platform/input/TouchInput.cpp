#include "platform/input/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

enum class Kind { Press, Move, Release };

struct Pending {
    Kind kind;
    std::int64_t id;
    glm::vec2 position;
    bool overInterface;
};

// The lists a frame works in: what it applies, the fingers it updates and those it lifts.
struct FrameLists {
    std::vector<Pending> items;
    std::vector<std::shared_ptr<Finger>> touching;
    std::vector<std::shared_ptr<Finger>> released;
};

struct State {
    std::vector<Pending> queue;
    // Touching fingers in touch-down order. Shared so that a finger handed to a handler stays
    // valid even if the handler resets the touch layer.
    std::vector<std::shared_ptr<Finger>> fingers;
    // Kept empty with their room from frame to frame, so a frame of moves allocates nothing. A
    // handler that runs the touch layer again gets lists of its own.
    FrameLists lists;
    bool applying = false;
    // Lifted fingers nobody holds any more, with the room of their traces, for the next touches.
    std::vector<std::shared_ptr<Finger>> unused;
    float density = 1.f;
};

// Inline: every frame asks it whether there is anything to do.
[[gnu::always_inline]] inline State& TheState() {
    static State* s = new State;
    return *s;
}

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The touching finger with that id (valid until the finger list changes), or none.
const std::shared_ptr<Finger>* Find(const State& state, std::int64_t id) {
    for (auto& f : state.fingers)
        if (f->Id() == id) return &f;
    return nullptr;
}

// The recording distance at the state's density.
float SpacingOf(const State& state) {
    return TouchInput::RECORDING_DISTANCE_INCHES * TouchInput::REFERENCE_DPI * state.density;
}

}  // namespace

void TouchInput::Press(std::int64_t id, glm::vec2 screenPosition, bool startedOverInterface) {
    if (!Finite(screenPosition)) return;
    TheState().queue.push_back({Kind::Press, id, screenPosition, startedOverInterface});
}

void TouchInput::Move(std::int64_t id, glm::vec2 screenPosition) {
    MoveAlong(id, std::span<const glm::vec2>(&screenPosition, 1));
}

void TouchInput::MoveAlong(std::int64_t id, std::span<const glm::vec2> screenPositions) {
    std::vector<Pending>& queue = TheState().queue;
    for (const glm::vec2& p : screenPositions)
        if (Finite(p)) queue.push_back({Kind::Move, id, p, false});
}

void TouchInput::Release(std::int64_t id, glm::vec2 screenPosition) {
    TheState().queue.push_back({Kind::Release, id, screenPosition, false});
}

void TouchInput::Process() {
    const State& state = TheState();
    // Nothing queued and nobody touching: no event to raise (most frames of a game).
    if (!state.queue.empty() || !state.fingers.empty()) ApplyFrame();
}

// Out of line, so that an idle frame's return costs none of the set-up of the frame's work.
[[gnu::noinline]] void TouchInput::ApplyFrame() {
    State& state = TheState();
    std::unique_ptr<FrameLists> inner;
    if (state.applying) inner = std::make_unique<FrameLists>();
    FrameLists& lists = inner ? *inner : state.lists;
    const bool outermost = !inner;
    state.applying = true;
    std::vector<Pending>& items = lists.items;
    items.swap(state.queue);

    const float distance = SpacingOf(state);
    // Presses and moves were queued finite; a release is checked where it is applied.
    auto moveTo = [distance](Finger& f, glm::vec2 p) {
        f._position = p;
        // Compare squared distances in double: absurd coordinates must neither overflow nor
        // make every move count.
        const double dx = double(p.x) - double(f._recorded.back().x);
        const double dy = double(p.y) - double(f._recorded.back().y);
        if (dx * dx + dy * dy >= double(distance) * double(distance)) f._recorded.push_back(p);
    };

    std::vector<std::shared_ptr<Finger>>& released = lists.released;
    std::vector<Pending> deferred;
    auto isReleased = [&released](std::int64_t id) {
        return !released.empty() &&
               std::any_of(released.begin(), released.end(), [id](auto& f) { return f->Id() == id; });
    };

    for (const Pending& item : items) {
        if (isReleased(item.id)) {
            deferred.push_back(item);
            continue;
        }
        const std::shared_ptr<Finger>* finger = Find(state, item.id);
        switch (item.kind) {
            case Kind::Press:
                if (finger) {
                    moveTo(**finger, item.position);
                } else {
                    // Every field is set anew below.
                    std::shared_ptr<Finger> f;
                    if (state.unused.empty()) {
                        f = std::make_shared<Finger>();
                    } else {
                        f = std::move(state.unused.back());
                        state.unused.pop_back();
                        f->_recorded.clear();
                    }
                    f->_id = item.id;
                    f->_index = static_cast<int>(std::count_if(state.fingers.begin(), state.fingers.end(),
                                                               [&](auto& other) { return !isReleased(other->Id()); }));
                    f->_down = true;
                    f->_startedOverInterface = item.overInterface;
                    f->_position = f->_start = item.position;
                    f->_recorded.push_back(item.position);
                    state.fingers.push_back(f);
                    OnFingerDown.Raise(*f);  // before later moves, so it sees the first point only
                }
                break;
            case Kind::Move:
                if (finger) moveTo(**finger, item.position);
                break;
            case Kind::Release:
                if (finger) {
                    if (Finite(item.position)) moveTo(**finger, item.position);
                    released.push_back(*finger);
                }
                break;
        }
    }
    // What handlers queue goes after what was held back, both for the next frame.
    if (!deferred.empty()) {
        deferred.insert(deferred.end(), state.queue.begin(), state.queue.end());
        state.queue.swap(deferred);
    }
    items.clear();

    std::vector<std::shared_ptr<Finger>>& touching = lists.touching;
    touching.assign(state.fingers.begin(), state.fingers.end());
    for (auto& f : touching) OnFingerUpdate.Raise(*f);
    touching.clear();
    for (auto& f : released) {
        f->_down = false;
        state.fingers.erase(std::remove(state.fingers.begin(), state.fingers.end(), f), state.fingers.end());
    }
    for (auto& f : released) OnFingerUp.Raise(*f);
    for (auto& f : released)
        if (f.use_count() == 1) state.unused.push_back(std::move(f));
    released.clear();
    if (outermost) state.applying = false;
}

void TouchInput::SetScreenDensity(float density) {
    if (std::isfinite(density) && density > 0.f) TheState().density = density;
}

float TouchInput::ScreenDensity() { return TheState().density; }

float TouchInput::RecordingDistance() { return SpacingOf(TheState()); }

const Finger* TouchInput::FindFinger(std::int64_t id) {
    const std::shared_ptr<Finger>* finger = Find(TheState(), id);
    return finger ? finger->get() : nullptr;
}

std::size_t TouchInput::FingerCount() { return TheState().fingers.size(); }

void TouchInput::Reset() {
    State& state = TheState();
    state.queue.clear();
    state.fingers.clear();
    state.density = 1.f;
    OnFingerDown.Clear();
    OnFingerUpdate.Clear();
    OnFingerUp.Clear();
}

}  // namespace engine
