#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one handler in an Event; 0 is never a valid id.
using HandlerId = std::uint64_t;

namespace detail {
// Type-erased removal, so a Subscription can outlive the event it belongs to.
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(HandlerId id) = 0;
};
}  // namespace detail

// Ends a handler's subscription when it is destroyed (or when Reset is called).
// Components keep these as members so their handlers go away with them.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, HandlerId id) : _state(std::move(state)), _id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_id != 0) {
            if (auto s = _state.lock()) s->Remove(_id);
        }
        _state.reset();
        _id = 0;
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    HandlerId _id = 0;
};

// Keeps several subscriptions that end together.
class SubscriptionList {
public:
    void Add(Subscription s) { _subs.push_back(std::move(s)); }
    void Clear() { _subs.clear(); }
    bool Empty() const { return _subs.empty(); }

private:
    std::vector<Subscription> _subs;
};

// A multicast list of callbacks. Handlers run in the order they were added.
// Raising is safe against changes made by the handlers themselves: a handler added while
// the event is being raised first runs at the next raise; a handler removed while it is
// being raised does not run any more, not even later in the same raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HandlerId Add(Handler handler) {
        HandlerId id = ++_state->nextId;
        _state->entries.push_back({id, std::make_unique<Handler>(std::move(handler))});
        return id;
    }
    // Adds a handler whose subscription ends with the returned object.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        HandlerId id = Add(std::move(handler));
        return Subscription(std::weak_ptr<detail::EventStateBase>(_state), id);
    }
    void Remove(HandlerId id) { _state->Remove(id); }
    void Clear() {
        for (auto& e : _state->entries) e.id = 0;
        _state->removed = true;
        _state->Compact();
    }
    bool Empty() const {
        for (auto& e : _state->entries)
            if (e.id != 0) return false;
        return true;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : _state->entries) n += e.id != 0;
        return n;
    }

    // Runs every handler present when the raise begins, skipping those removed meanwhile.
    void Raise(Args... args) {
        if (Empty()) return;
        auto keep = _state;  // a handler may destroy the event's owner
        ++keep->raising;
        const std::size_t count = keep->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = keep->entries[i];
            if (entry.id == 0) continue;
            // Called in place: the list may grow while it runs, but the handler itself does not
            // move, and it is not destroyed before the outermost raise ends.
            (*entry.handler)(args...);
        }
        if (--keep->raising == 0) keep->Compact();
    }

private:
    struct Entry {
        HandlerId id;
        std::unique_ptr<Handler> handler;
    };
    struct State : detail::EventStateBase {
        std::vector<Entry> entries;
        HandlerId nextId = 0;
        int raising = 0;
        // Some entry's id was cleared and the entry is still there (only ever during a raise
        // once Compact has run), so most raises end without a pass over the list.
        bool removed = false;
        void Remove(HandlerId id) override {
            for (auto& e : entries)
                if (e.id == id) e.id = 0;
            removed = true;
            Compact();
        }
        void Compact() {
            if (raising != 0 || !removed) return;
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id == 0; }),
                          entries.end());
            removed = false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
