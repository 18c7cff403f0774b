// Fuzzes the stroke judge with any shape, any stroke and any settings. Input: a flags byte (1:
// settings taken as raw floats, 2: either direction, 4: points as raw floats), the shape's
// point count, four setting bytes (or raw settings), then the shape's points and the stroke's.
// With sensible settings the outcome rules must hold; with raw ones only nothing may fail.
#include <cmath>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "platform/input/StrokeMatcher.h"

namespace {

using engine::StrokeMatcher;
using engine::StrokeOutcome;

constexpr std::size_t MAX_SHAPE_POINTS = 80;
constexpr std::size_t MAX_STROKE_POINTS = 256;

bool SameJudgement(const engine::StrokeJudgement& a, const engine::StrokeJudgement& b) {
    return a.outcome == b.outcome && std::memcmp(&a.successRate, &b.successRate, sizeof(float)) == 0;
}

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Bytes in(data, size);
    const std::uint8_t flags = in.Byte();
    const bool rawSettings = flags & 1, rawPoints = flags & 4;
    const std::size_t shapeCount = in.Byte() % MAX_SHAPE_POINTS;

    engine::StrokeSettings settings;
    settings.direction = flags & 2 ? engine::StrokeDirection::EitherWay : engine::StrokeDirection::AsDrawn;
    if (rawSettings) {
        settings.distanceTolerance = in.RawFloat();
        settings.errorAllowance = in.RawFloat();
        settings.minimumPointCount = static_cast<int>(in.U32());
        settings.partShare = in.RawFloat();
    } else {
        settings.distanceTolerance = in.Byte() / 255.f * 0.25f;
        settings.errorAllowance = (in.Byte() + 1) / 256.f * 0.4f;
        settings.minimumPointCount = in.Byte() % 40;
        settings.partShare = in.Byte() / 255.f;
    }

    auto point = [&](float scale) {
        return rawPoints ? glm::vec2(in.RawFloat(), in.RawFloat()) : glm::vec2(in.Fixed(scale), in.Fixed(scale));
    };
    std::vector<glm::vec2> shape, stroke;
    for (std::size_t i = 0; i < shapeCount && !in.Empty(); ++i) shape.push_back(point(256.f));
    while (!in.Empty() && stroke.size() < MAX_STROKE_POINTS) stroke.push_back(point(8.f));

    const engine::StrokeJudgement direct = StrokeMatcher::Judge(stroke, shape, settings);
    const StrokeMatcher::Stroke preparedStroke(stroke);
    const StrokeMatcher::Shape preparedShape(shape);
    const engine::StrokeJudgement prepared = StrokeMatcher::Judge(preparedStroke, preparedShape, settings);
    const float deviation = StrokeMatcher::Deviation(preparedStroke, preparedShape, settings);
    // The stroke's own points as a rival of the shape, and the trace the player would be shown.
    const std::vector<StrokeMatcher::Shape> rivals{StrokeMatcher::Shape(stroke), preparedShape};
    const engine::StrokeJudgement contested = StrokeMatcher::Judge(preparedStroke, preparedShape, settings, rivals);
    const auto trace = StrokeMatcher::Trace(stroke, shape, settings);
    if (rawSettings) return 0;

    fuzzing::Require(trace.empty() || int(trace.size()) == preparedStroke.PointCount(),
                     "the trace shows every finite point or nothing");
    // Rivals only take passes away: a miss stays the same miss.
    if (direct.outcome != StrokeOutcome::Detected)
        fuzzing::Require(SameJudgement(contested, direct), "rivals never change a miss");
    if (direct.outcome == StrokeOutcome::Rejected)
        fuzzing::Require(direct.failure != engine::StrokeFailure::None, "a rejected stroke says why");

    fuzzing::Require(SameJudgement(direct, prepared), "a prepared stroke and shape are judged as the raw points");
    fuzzing::Require(!std::isnan(deviation), "the deviation is a number or infinite");
    if (direct.outcome == StrokeOutcome::Detected)
        fuzzing::Require(direct.successRate > 0.f && direct.successRate <= 1.f, "a detected stroke rates in (0, 1]");
    else
        fuzzing::Require(direct.successRate == 0.f, "a stroke that is not detected rates 0");

    int finite = 0;
    for (glm::vec2 p : stroke) finite += Finite(p);
    fuzzing::Require(finite == preparedStroke.PointCount(), "the stroke keeps exactly its finite points");
    if (direct.outcome == StrokeOutcome::Rejected)
        fuzzing::Require(finite >= StrokeMatcher::REJECT_MIN_POINTS, "only long strokes are rejected");

    bool shapeUsable = shape.size() >= 2;
    for (glm::vec2 p : shape) shapeUsable = shapeUsable && Finite(p);
    if (!shapeUsable) fuzzing::Require(direct.outcome == StrokeOutcome::Nothing, "an unusable shape gives Nothing");
    return 0;
}
