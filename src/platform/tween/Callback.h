#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/tween/NodePool.h"

namespace engine::detail {

// A call placed in a sequence. It holds any callable, its captures kept in the node pool: the
// game places a few in every sequence it builds (a stroke's segment, a card sliding by), each
// gone within a second or so, and most capture more than a std::function holds without the heap.
// Empty when made from nothing, a null function or an empty std::function. Move-only.
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) {
        using Target = std::decay_t<F>;
        static_assert(alignof(Target) <= alignof(std::max_align_t), "the pool's blocks are aligned for this much");
        if constexpr (std::is_same_v<Target, std::function<void()>> || std::is_pointer_v<Target>)
            if (!f) return;
        _target = new (NodePool::Allocate(sizeof(Target))) Target(std::forward<F>(f));
        _ops = &OPS<Target>;
    }
    Callback(Callback&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _ops(std::exchange(other._ops, nullptr)) {}
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            _target = std::exchange(other._target, nullptr);
            _ops = std::exchange(other._ops, nullptr);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const { return _target != nullptr; }
    void operator()() { _ops->call(_target); }

private:
    struct Ops {
        void (*call)(void*);
        void (*destroy)(void*);
    };
    template <class Target>
    static constexpr Ops OPS{[](void* t) { (*static_cast<Target*>(t))(); },
                             [](void* t) {
                                 static_cast<Target*>(t)->~Target();
                                 NodePool::Free(t, sizeof(Target));
                             }};

    void Reset() {
        if (_target) _ops->destroy(std::exchange(_target, nullptr));
        _ops = nullptr;
    }

    void* _target = nullptr;
    const Ops* _ops = nullptr;
};

}  // namespace engine::detail
