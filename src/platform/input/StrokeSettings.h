#pragma once

namespace engine {

// Whether a stroke must follow the shape from its first reference point to its last, or
// may also run backwards.
enum class StrokeDirection { AsDrawn, EitherWay };

// How strictly a finished stroke is judged against a shape. Distances are shares of the
// shape's bounding box, each side counted as 1 (see StrokeMatcher), so the same settings serve
// a shape of any size. The defaults were tuned on strokes drawn by people (tools/stroke_eval).
struct StrokeSettings {
    // Deviation that costs nothing: a stroke lying this close to the shape everywhere scores 1.
    float distanceTolerance = 0.08f;
    // Length-weighted mean deviation beyond the tolerance at which a stroke stops matching;
    // the success rate falls linearly from 1 (no excess) to 0 (excess equal to this).
    float errorAllowance = 0.11f;
    // Fewest recorded points for a short stroke (under 21 points) to be judged at all.
    // Longer strokes are always judged. 21 or more: short strokes are never judged.
    int minimumPointCount = 8;
    // A short stroke that misses the whole shape may still match one of its parts: a run of
    // consecutive reference points at least this share of the shape's length. 1: whole only.
    float partShare = 1.f;
    StrokeDirection direction = StrokeDirection::AsDrawn;
    // A pass is refused when another shape of the set the detector knows (the spell catalogue)
    // fits the stroke better by more than this deviation: a square bracket is not a brace. A
    // trace within the tolerance all along has deviation 0 and is never refused. Infinity: off.
    float rivalMargin = 0.005f;
    // A failed stroke whose box is smaller than this (screen pixels, its diagonal) is told it
    // was too small; size never decides the judgement itself.
    float smallStrokePixels = 150.f;
};

}  // namespace engine
