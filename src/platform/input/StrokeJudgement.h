#pragma once

namespace engine {

// What a finished stroke amounts to. Rejected is only given to strokes of at least
// StrokeMatcher::REJECT_MIN_POINTS recorded points; shorter misses come out as Nothing.
enum class StrokeOutcome { Detected, Rejected, Nothing };

struct StrokeJudgement {
    StrokeOutcome outcome = StrokeOutcome::Nothing;
    // Above 0 up to 1 when detected; 0 otherwise.
    float successRate = 0.f;
};

}  // namespace engine
