#pragma once

#include <cstdint>

namespace engine {

// The shapes a tween's progress can follow. Each maps normalised time 0..1 to a progress
// that is exactly 0 at the start and exactly 1 at the end; the back and elastic shapes
// overshoot in between, so a move eased with them passes its end point and comes back.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing of every tween that names none: an ease-out quad, quick to leave and soft to
// land (projectile flights, damage numbers, bar fills and panel moves all use it).
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// How far the back shapes pull beyond their ends; this value gives OutBack a 10% overshoot.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Evaluation of the easing shapes.
class Easing {
public:
    // Progress at normalised time t (clamped to 0..1). overshoot is used by the back shapes.
    static float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);
};

}  // namespace engine
