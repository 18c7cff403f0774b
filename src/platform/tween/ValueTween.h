#pragma once

#include <functional>

#include "platform/tween/TweenNode.h"

namespace engine::detail {

// A tween of any value that blends as start x (1 - p) + end x p (floats, glm vectors and
// colours), read and written through a getter and a setter. The blend gives exactly the
// start at p = 0 and exactly the end at p = 1.
template <class T>
class ValueTween final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : TweenNode(duration, false), _set(std::move(setter)), _start(end), _end(end), _get(std::move(getter)) {
        if (!_set) _set = [](const T&) {};
    }

protected:
    void OnStartup() override {
        if (_get) _start = _get();
    }
    void Apply(float p) override { _set(_start * (1.f - p) + _end * p); }

private:
    // Written every frame, so kept next to the timing fields; the getter runs once.
    Setter _set;
    T _start;
    T _end;
    Getter _get;
};

}  // namespace engine::detail
