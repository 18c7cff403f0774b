#pragma once

#include <type_traits>
#include <utility>

#include "platform/tween/TweenNode.h"

namespace engine::detail {

// A tween of any value that blends as start x (1 - p) + end x p (floats, glm vectors and
// colours), read through a getter once when it starts and written through a setter every
// frame. The getter and setter are kept as they are given (lambdas are not wrapped), so a
// frame costs one call of the setter. The blend gives exactly the start at p = 0 and exactly
// the end at p = 1.
template <class T, class Getter, class Setter>
class ValueTween final : public TweenNode {
public:
    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : TweenNode(duration, false, &LEAF_STEPPERS<ValueTween>),
          _set(std::move(setter)),
          _start(end),
          _end(end),
          _get(std::move(getter)) {}

protected:
    friend class TweenNode;  // its frames call Apply directly
    void OnStartup() override {
        if (Present(_get)) _start = static_cast<T>(_get());
    }
    void Apply(float p) override {
        if (Present(_set)) _set(static_cast<T>(_start * (1.f - p) + _end * p));
    }

private:
    // An empty std::function (or null function pointer) is skipped.
    template <class F>
    static bool Present(const F& f) {
        if constexpr (std::is_constructible_v<bool, const F&>)
            return static_cast<bool>(f);
        else
            return true;
    }

    // Written every frame, so kept next to the timing fields; the getter runs once.
    Setter _set;
    T _start;
    T _end;
    Getter _get;
};

}  // namespace engine::detail
