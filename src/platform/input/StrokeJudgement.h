#pragma once

namespace engine {

// What a finished stroke amounts to. Rejected is only given to strokes of at least
// StrokeMatcher::REJECT_MIN_POINTS recorded points; shorter misses come out as Nothing.
enum class StrokeOutcome { Detected, Rejected, Nothing };

// Why a rejected stroke failed, for the player: the shape run backwards would have passed,
// the stroke was drawn small (and wobbly for its size), or it simply is another shape.
enum class StrokeFailure { None, WrongDirection, TooSmall, DifferentShape };

struct StrokeJudgement {
    StrokeOutcome outcome = StrokeOutcome::Nothing;
    // Above 0 up to 1 when detected; 0 otherwise.
    float successRate = 0.f;
    // Set for Rejected only.
    StrokeFailure failure = StrokeFailure::None;
};

}  // namespace engine
