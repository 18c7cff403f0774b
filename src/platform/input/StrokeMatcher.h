#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/input/StrokeJudgement.h"
#include "platform/input/StrokeSettings.h"

namespace engine {

// Judges one finished stroke against a reference shape, without any scene around it (the
// stroke detector, the evaluation tool and the benchmark all call it).
//
// How a stroke is judged: it is stretched onto the shape's bounding box, each axis on its
// own (screen y, which grows downwards, is turned to the shape's y up; an axis along which
// the stroke or the shape is flat maps to the middle of the box). Distances are measured with
// each side of the box counted as 1 (a side shorter than MIN_AXIS_SHARE of the larger one
// counts proportionally less, down to 0 for a flat shape). The stroke is resampled to
// STROKE_SAMPLES points evenly spaced along its length, the shape is cut into about
// SHAPE_PIECES pieces that keep its corners, and the two are aligned in order (first point
// with the start of the shape, last with its end, never going back), so a stroke must follow
// the whole shape in its direction. The deviation is the length-weighted mean, over the stroke
// and over the shape (the shape weighted COVER_WEIGHT), of how far the aligned points lie beyond
// the distance tolerance, for the alignment that makes it smallest. A stroke lying within the tolerance of the shape all along
// and covering all of it scores 1; the score falls linearly to 0 as the deviation reaches the
// error allowance, where the stroke stops matching. For a shape built on upright lines the
// stroke is also judged with its lean undone (see UPRIGHT_DEGREES), and the better score counts.
// People also turn a whole shape a little: the stroke is judged turned by up to TURN_DEGREES
// either way too (no further, or a v would pass as a check), and the best turn counts.
// A stroke that lacks one of the shape's spikes (see SPIKE_DEGREES) does not match it.
// Given the rest of the shape set (rivals), a pass is refused when a rival fits the stroke
// better by more than the settings' rival margin.
//
// Which outcome a stroke gets depends on its number of (finite) recorded points:
//   - REJECT_MIN_POINTS or more: judged against the whole shape, Detected or Rejected;
//   - fewer: judged only with at least the minimum point count; Detected against the whole
//     shape or, when the settings allow parts, against a part of it; otherwise Nothing.
// A shape with fewer than two points, without extent or with a non-finite point gives
// Nothing; non-finite stroke points are left out; no input makes it fail.
class StrokeMatcher {
public:
    static constexpr int REJECT_MIN_POINTS = 21;
    static constexpr int STROKE_SAMPLES = 24;
    static constexpr int SHAPE_PIECES = 32;
    // How far the alignment may run ahead of or behind an even pace, as a share of the shape.
    static constexpr float BAND_SHARE = 0.15f;
    // A side of the shape's box shorter than this share of the larger side is not stretched to 1.
    static constexpr float MIN_AXIS_SHARE = 0.25f;
    // Shapes with more points than this are never split into parts.
    static constexpr int MAX_PART_POINTS = 32;
    // People lean upright lines. A shape with at least UPRIGHT_LENGTH_SHARE of its length in
    // runs within UPRIGHT_DEGREES of vertical is also judged with the stroke's lean along those
    // runs undone (a shear of up to MAX_SLANT; the runs' ends, UPRIGHT_END_SHARE of each, not
    // counted; leans under MIN_SLANT left alone), and the better of the two counts. A stroke
    // whose rise along a run differs from the run's by more than RISE_RATIO either way does not
    // follow the shape there and is not unleaned. Shapes made of slanted lines are never: a lean
    // would turn a v into a check.
    static constexpr float UPRIGHT_DEGREES = 15.f;
    static constexpr float UPRIGHT_LENGTH_SHARE = 0.25f;
    static constexpr float UPRIGHT_END_SHARE = 0.15f;
    static constexpr float MAX_SLANT = 0.3f;
    static constexpr float MIN_SLANT = 0.02f;
    static constexpr float RISE_RATIO = 2.f;
    // The stroke is judged as drawn and turned by TURN_DEGREES / TURN_STEPS, 2 x that, ... up
    // to TURN_DEGREES, either way.
    static constexpr float TURN_DEGREES = 10.f;
    static constexpr int TURN_STEPS = 2;
    static constexpr int TURNS = 1 + 2 * TURN_STEPS;
    // A stroke that starts or ends farther than this from where the shape does (in the frame,
    // sides of 1) leaves a part of it out, however close the rest lies: it does not match.
    static constexpr float END_GAP = 0.5f;
    // A spike: the shape turns back on itself, to within SPIKE_DEGREES of the way it came,
    // measured over SPIKE_SPAN of its evenly spaced samples either side (a brace's middle point,
    // an arrow's head, a star's points). A stroke that does not turn by more than a right angle
    // where the alignment may put the spike lacks it and does not match, however close it lies:
    // a square bracket is not a brace. A trace within the tolerance all along lacks nothing.
    static constexpr int SPIKE_SPAN = 2;
    static constexpr float SPIKE_DEGREES = 45.f;
    // People finish a closed shape (its ends closer than one of its pieces) by running on past
    // where they began. Against such a shape a stroke that ends farther than END_GAP from its
    // start is also judged up to where it comes back closest to its start in its second half,
    // when that lies within END_GAP of the start (in the stroke's own box, sides of 1).

    using Samples = std::array<glm::vec2, STROKE_SAMPLES>;

    // A finished stroke made ready once, to be judged against any number of shapes.
    class Stroke {
    public:
        // Screen pixels, y down.
        explicit Stroke(std::span<const glm::vec2> screenPoints);
        // Made ready again for other points, in the room the last ones took (a detector judges
        // one stroke after another).
        void Assign(std::span<const glm::vec2> screenPoints);
        // The finite points, the count the outcome rules go by.
        int PointCount() const { return static_cast<int>(_screen.size()); }

    private:
        friend class StrokeMatcher;
        // The stroke as drawn (first) and turned about its centre.
        struct View {
            std::vector<glm::vec2> unit;  // stretched onto the unit square, y up
            std::vector<float> along;     // the length of unit up to each point
            // unit resampled for the common frame in which both sides of the box span 1.
            Samples square{};
        };
        // The view turned by step v, made the first time a judgement needs it (most strokes
        // are settled as drawn). Not safe to share between threads.
        const View& Turned(int v) const;
        // Takes the finite points and makes the drawn view, on a stroke with no view made.
        void Prepare(std::span<const glm::vec2> screenPoints);
        void MakeView(int v) const;

        // Of the box, in pixels.
        float Diagonal() const;
        // The stroke up to where it comes back to its start after running on past it (see
        // closed shapes above), made the first time it is asked for; null when it does not.
        const Stroke* RoundOnce() const;

        std::vector<glm::vec2> _screen;  // the finite points
        glm::dvec2 _low{0.0}, _high{0.0};  // their box's corners
        glm::dvec2 _centre{0.0};           // and its centre
        mutable std::array<View, TURNS> _views;
        mutable std::shared_ptr<const Stroke> _roundOnce;
        mutable bool _roundOnceLooked = false;
        mutable std::uint8_t _made = 0;  // the views made, one bit each
    };

    // A reference shape made ready once.
    class Shape {
    public:
        // The shape's own coordinates, y up.
        explicit Shape(std::span<const glm::vec2> points);
        bool Usable() const { return !_forward.pieces.empty(); }

    private:
        friend class StrokeMatcher;
        struct Piece {
            glm::vec2 start;
            glm::vec2 delta;
            float inverseLength2;
            float weight;  // share of the shape's length
        };
        // An upright run: where it lies along the path (shares of the path's length), its
        // lean in the frame (dx/dy) and how far it rises per share of the path.
        struct Upright {
            float from, to;
            float slope;
            float risePerShare;
        };
        // The pieces of a row the zero-deviation walk measures at once: a clean stroke's row
        // is entered over about 4 pieces, a little right of the row before (two vectors of 4).
        static constexpr int WINDOW = 8;
        // The pieces field by field, so that the alignment's loops over a band compile to vector code.
        struct Columns {
            const float *startX, *startY, *deltaX, *deltaY, *inverseLength2, *weight;
            // The squared distance of a point from piece j.
            float Distance2(glm::vec2 point, int j) const;
            // Which of the WINDOW pieces from `from` on lie within the tolerance of a point, one
            // bit each, from bit `from` up (pieces past the last are padding, to be masked off).
            inline std::uint64_t Within(glm::vec2 point, int from, float tolerance2) const;
            // The first of the count pieces whose Distance2 from a point is at most bound2, or -1.
            int FirstWithin(glm::vec2 point, int count, float bound2) const;
        };
        // The pieces a stroke sample may be aligned with: within BAND_SHARE of the even pace.
        struct Band {
            std::int16_t lo, hi;
        };
        // The shape in the frame distances are measured in: box corner at 0, sides up to 1.
        struct Path {
            std::vector<Piece> pieces;
            // The pieces' fields, one run each of pieces.size() and WINDOW of padding.
            std::vector<float> columns;
            Columns ColumnsOf() const;
            std::array<Band, STROKE_SAMPLES> bands{};
            glm::vec2 extent{0.f};  // the box's sides in the frame; maps the unit square onto it
            std::vector<Upright> uprights;  // empty for a shape whose lean is not undone
            Samples even{};                 // points evenly along it, for a first rough look
            std::vector<int> spikes;        // the samples of `even` where it turns back on itself
            bool closed = false;            // its ends closer together than one of its pieces
        };
        static Path Build(std::span<const glm::vec2> points, bool reversed);
        // The frame's points, their length, and the box's sides in the shape's own units.
        static std::vector<Upright> UprightsOf(std::span<const glm::vec2> frame, float total, glm::vec2 sides);

        std::vector<glm::vec2> _points;
        float _length = 0.f;
        Path _forward;
        Path _backward;
    };

    static StrokeJudgement Judge(std::span<const glm::vec2> screenStroke, std::span<const glm::vec2> shapePoints,
                                 const StrokeSettings& settings);
    // Rivals: the other shapes of the set (the shape itself among them is skipped).
    static StrokeJudgement Judge(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings,
                                 std::span<const Shape> rivals = {});

    // The shape of a set the stroke fits best, judging it against each (no rivals): the
    // smallest deviation wins. Shapes are looked at from the roughly closest on (stroke and
    // shape compared point by point, evenly along both), so the rest can stop as soon as they
    // cannot fit better; the rough look decides nothing but which of two equal fits wins.
    struct Recognition {
        int shape = -1;  // -1 when none passes
        float successRate = 0.f;
    };
    static Recognition Recognise(const Stroke& stroke, std::span<const Shape> shapes, const StrokeSettings& settings);

    // A stroke point as the player is shown it over the shape: stretched onto the shape's box
    // (the shape's own coordinates) and whether it lies beyond the tolerance of the shape.
    struct TracePoint {
        glm::vec2 at;
        bool beyond;
    };
    // Empty when the stroke or the shape has nothing to compare.
    static std::vector<TracePoint> Trace(std::span<const glm::vec2> screenStroke, std::span<const glm::vec2> shapePoints,
                                         const StrokeSettings& settings);
    static std::vector<TracePoint> Trace(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings);

    // The outcome for a stroke of at least REJECT_MIN_POINTS points, from its deviation and
    // the smallest deviation of a rival (the reason of a failure not given).
    static StrokeJudgement Verdict(float deviation, float rivalDeviation, const StrokeSettings& settings);

    // The stroke's deviation beyond the tolerance from the whole shape (in the direction the
    // settings allow that fits best); infinite when there is nothing to compare or once it
    // cannot stay under the limit.
    static float Deviation(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings,
                           float limit = std::numeric_limits<float>::infinity());

private:
    // Whether a rival fits the stroke better than `deviation` by more than the margin.
    static bool Outclassed(const Stroke& stroke, const Shape& shape, float deviation, std::span<const Shape> rivals,
                           const StrokeSettings& settings);
    static StrokeFailure FailureOf(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings);
    // Deviation from one path, or infinity once it cannot stay under the limit.
    static float PathDeviation(const Stroke& stroke, const Shape::Path& path, float tolerance, float limit);
    // The same for samples already in the path's frame.
    static float AlignedDeviation(const Samples& p, const Shape::Path& path, float tolerance, float limit);
    // Whether the samples lack one of the path's spikes: nowhere within the alignment's band of
    // it do they turn by more than a right angle.
    static bool MissesSpike(const Samples& p, const Shape::Path& path);
    // The samples with their lean along the path's upright runs undone; false when there is
    // no lean to undo.
    static bool Unslanted(const Samples& p, const Shape::Path& path, Samples& out);
    // Deviation from the path, and from the reversed one when given.
    static float BestDeviation(const Stroke& stroke, const Shape::Path& forward, const Shape::Path* backward,
                               float tolerance, float limit);
    static float PartRate(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings, float tolerance,
                          float allowance);
};

}  // namespace engine
