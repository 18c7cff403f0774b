#include "platform/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

const TweenNode::Steppers SequenceNode::STEPPERS{nullptr, nullptr, nullptr, &StepScene, &SeekItem<SequenceNode, true>};

SequenceNode::SequenceNode() : TweenNode(0.0, true, &STEPPERS) {
    // The game's sequences hold a handful of items: room for them at once, not grown one by one.
    _items.reserve(8);
}

const char* SequenceNode::RefusalFor(const TweenNode* child) const {
    if (!IsAlive()) return "the sequence has ended";
    if (IsStarted()) return "the sequence is already playing";
    if (Owner()) return "the sequence is already inside another sequence";
    if (!child) return nullptr;
    if (child == this) return "a sequence cannot contain itself";
    if (!child->IsAlive()) return "the tween has ended";
    if (child->Owner()) return "the tween is already inside a sequence";
    if (child->IsStarted()) return "the tween is already playing";
    return nullptr;
}

void SequenceNode::Place(double start, std::shared_ptr<TweenNode>&& child) {
    start = std::isfinite(start) ? std::max(0.0, start) : 0.0;
    child->SetOwner(this);
    const double length = child->TotalDuration();
    _items.emplace_back(start, std::move(child), length);
    _lastStart = start;
    SetDuration(std::max(LoopDuration(), start + length));
}

void SequenceNode::PlaceCallback(double start, Callback&& callback) {
    start = std::isfinite(start) ? std::max(0.0, start) : 0.0;
    _items.emplace_back(start, std::move(callback));
    _lastStart = start;
    SetDuration(std::max(LoopDuration(), start));
}

void SequenceNode::Then(std::shared_ptr<TweenNode> child) { Place(LoopDuration(), std::move(child)); }
void SequenceNode::With(std::shared_ptr<TweenNode> child) { Place(_lastStart, std::move(child)); }
void SequenceNode::At(double time, std::shared_ptr<TweenNode> child) { Place(time, std::move(child)); }

void SequenceNode::ThenWait(double seconds) {
    _lastStart = LoopDuration();
    if (std::isfinite(seconds) && seconds > 0.0) SetDuration(LoopDuration() + seconds);
}

void SequenceNode::ThenCall(Callback&& callback) { PlaceCallback(LoopDuration(), std::move(callback)); }

void SequenceNode::CallAt(double time, Callback&& callback) { PlaceCallback(time, std::move(callback)); }

void SequenceNode::OnStartup() { BuildMoments(); }

void SequenceNode::BuildMoments() {
    _moments.clear();
    _moments.reserve(_items.size() * 2);
    // At one moment: ends of items with length first, then starts and callbacks in the order
    // added, an item's start before its end (an item without length ends right after it
    // starts). `order` holds those three rules in one number: no two moments share a key and
    // an order, so any sort gives this one sequence.
    // The key is the time in tenths of a microsecond, rounded half away from zero as by
    // std::llround but without its call: the times are never negative, and below 2^52 the
    // fraction taken off is exact.
    auto key = [](double t) {
        const double x = t * 1e7;
        if (!(x < 9e18)) return static_cast<std::int64_t>(std::llround(x));
        const auto whole = static_cast<std::int64_t>(x);
        return whole + (x - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    };
    auto order = [](bool endFirst, int item, bool end) {
        return (endFirst ? 0u : 1u << 31) | static_cast<std::uint32_t>(item) << 1 | (end ? 1u : 0u);
    };
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        const Item& it = _items[i];
        if (!it.child) {
            _moments.push_back({it.start, key(it.start), order(false, i, false), i, Kind::Call});
            continue;
        }
        const double end = it.start + it.length;
        _moments.push_back({it.start, key(it.start), order(false, i, false), i, Kind::Begin});
        _moments.push_back({end, key(end), order(it.length > TIME_EPSILON, i, true), i, Kind::End});
    }
    std::sort(_moments.begin(), _moments.end(),
              [](const Moment& a, const Moment& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    SetNext(0);
    _time = 0.0;
    _running.clear();
    _running.reserve(_items.size());
}

SequenceNode::List<SequenceNode::Running>::iterator SequenceNode::RunningAt(int item) {
    return std::lower_bound(_running.begin(), _running.end(), item, [](const Running& r, int i) { return r.item < i; });
}

void SequenceNode::StartRunning(int item) {
    const auto at = RunningAt(item);
    if (at != _running.end() && at->item == item) return;
    // The items are never removed and the sequence is held by its owner while it plays, so
    // a plain pointer stays good whatever the child's callbacks do.
    TweenNode* child = _items[item].child.get();
    _running.insert(at, {item, child, child->ItemSeeker(), _items[item].start});
}

void SequenceNode::StopRunning(int item) {
    const auto at = RunningAt(item);
    if (at != _running.end() && at->item == item) _running.erase(at);
}

void SequenceNode::SeekFirstInterrupted(double time, Pass pass) {
    _running.front().child->SeekTotal(time - _running.front().start, pass);
}

void SequenceNode::Call(int item) {
    // Moved out while it runs, so the callback may do anything to this sequence.
    Callback callback = std::move(_items[item].callback);
    if (callback) callback();
    if (!_items[item].callback) _items[item].callback = std::move(callback);
}

void SequenceNode::Enter(const Moment& m, Pass pass) {
    Item& it = _items[m.item];
    switch (m.kind) {
        case Kind::Begin: {
            StartRunning(m.item);
            TweenNode* child = it.child.get();
            child->SeekTotal(0.0, pass);
            break;
        }
        case Kind::End: {
            StopRunning(m.item);
            TweenNode* child = it.child.get();
            child->SeekTotal(it.length, pass);
            break;
        }
        case Kind::Call:
            if (pass == Pass::Play) Call(m.item);
            break;
    }
}

void SequenceNode::Leave(const Moment& m, Pass pass) {
    Item& it = _items[m.item];
    switch (m.kind) {
        case Kind::Begin: {
            StopRunning(m.item);
            TweenNode* child = it.child.get();
            child->RewindAll();
            break;
        }
        case Kind::End:
            StartRunning(m.item);
            break;
        case Kind::Call:
            if (pass == Pass::Play) Call(m.item);
            break;
    }
}

void SequenceNode::Move(double time, Pass pass) {
    if (time >= _time) {
        while (_next < _moments.size() && _moments[_next].time <= time + TIME_EPSILON) {
            const Moment m = _moments[_next];
            if (m.time > _time) {
                MoveRunning(m.time, pass);
                if (Interrupted()) return;
                _time = m.time;
            }
            SetNext(_next + 1);
            Enter(m, pass);
            if (Interrupted()) return;
        }
        if (time > _time) {
            MoveRunning(time, pass);
            if (Interrupted()) return;
            _time = time;
        }
        return;
    }
    // Going back, a moment is passed once the time is at or before it, as going forward;
    // the moments at the very start stay passed (the timeline never goes before them).
    while (_next > 0 && _moments[_next - 1].time >= time - TIME_EPSILON && _moments[_next - 1].time > TIME_EPSILON) {
        const Moment m = _moments[_next - 1];
        // A yoyo turning at a callback does not pass it a second time.
        const bool passed = m.time < _time - TIME_EPSILON;
        if (m.time < _time) {
            MoveRunning(m.time, pass);
            if (Interrupted()) return;
            _time = m.time;
        }
        SetNext(_next - 1);
        Leave(m, passed ? pass : Pass::Jump);
        if (Interrupted()) return;
    }
    MoveRunning(time, pass);
    if (Interrupted()) return;
    _time = time;
}

void SequenceNode::RestartLoop() {
    // Latest first, so that where items share a target the earliest start value is left.
    while (_next > 0) {
        SetNext(_next - 1);
        const Moment m = _moments[_next];
        Leave(m, Pass::Jump);
        if (Interrupted()) return;
    }
    _time = 0.0;
}

}  // namespace engine::detail
