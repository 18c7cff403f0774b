/*
 * Guides the player through a rune and shows how the last stroke went. Each frame OnFrame compares
 * the shape's version with the one shown; on a change ShowShape rebuilds the path lengths and
 * directions, the end mark and the title. MoveArrow reads those lengths and directions, so they
 * must belong to the same points it is given. Separately, the detector's two events lead to
 * ShowLastStroke, which colours the trace and sets the reason, and OnFrame counts down the time
 * each stays visible.
 */
#include "spells/RuneGuide.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeMatcher.h"

namespace {

constexpr glm::vec4 TRACE_INSIDE{0.55f, 0.95f, 1.f, 0.95f};
constexpr glm::vec4 TRACE_BEYOND{1.f, 0.3f, 0.25f, 1.f};

// The arrow's clock moved on by a frame, wrapped into one run. The same as std::fmod: within
// one run past the end, taking the run off is exact; only a frame longer than a run needs
// the general way.
float WrappedArrowClock(float clock) {
    constexpr float RUN = RuneGuide::ARROW_SECONDS;
    // If a run lasted 2 s, a clock of 2.3 would take the second branch and give 0.3, while 5 would
    // go to fmod and give 1.
    if (clock >= 0.f && clock < RUN) return clock;
    if (clock >= RUN && clock < 2.f * RUN) return clock - RUN;
    return std::fmod(clock, RUN);
}

}  // namespace

// Copies only the links to other objects and the catalogue. Subscriptions, timers, path data and
// trace strips start fresh, so a copy subscribes for itself in OnEnabled and does not drive the
// strips of the original.
RuneGuide::RuneGuide(const RuneGuide& other)
    : Component(other),
      _shape(other._shape),
      _detector(other._detector),
      _arrow(other._arrow),
      _endMark(other._endMark),
      _traceSpace(other._traceSpace),
      _title(other._title),
      _reason(other._reason),
      _catalogue(other._catalogue) {}

std::string_view RuneGuide::ReasonText(engine::StrokeFailure failure) {
    switch (failure) {
        case engine::StrokeFailure::WrongDirection: return "wrong direction";
        case engine::StrokeFailure::TooSmall: return "too small";
        case engine::StrokeFailure::DifferentShape: return "a different shape";
        case engine::StrokeFailure::None: break;
    }
    // Reached for None, so a stroke without a failure has no text.
    return "";
}

void RuneGuide::OnEnabled() {
    if (engine::StrokeDetector* detector = _detector.Get()) {
        _detected = detector->OnDetected.Subscribe([this](const engine::Finger&, float) { ShowLastStroke(false); });
        _notDetected = detector->OnNotDetected.Subscribe([this](const engine::Finger&, float) { ShowLastStroke(true); });
    }
}

void RuneGuide::OnDisabled() {
    _detected.Reset();
    _notDetected.Reset();
}

void RuneGuide::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    if (const engine::StrokeShape* shape = _shape.Get()) {
        const auto& points = shape->Points();
        // Rebuilding only on a new version keeps the ordinary frame down to moving the arrow.
        if (shape->Version() != _shownVersion) {
            _shownVersion = shape->Version();
            ShowShape(*points);
        }
        _arrowClock = WrappedArrowClock(_arrowClock + dt);
        if (points->size() >= 2) MoveArrow(*points, _arrowClock / ARROW_SECONDS);
    }
    // Time is taken off only while some is left, so the hiding runs once, on the frame that
    // crosses zero: 0.01 s left and a 0.016 s frame hide the trace, and the next frame skips the
    // test. The reason below works the same way.
    if (_traceLeft > 0.f && (_traceLeft -= dt) <= 0.f) HideTrace();
    if (_reasonLeft > 0.f && (_reasonLeft -= dt) <= 0.f)
        if (engine::TextLabel* reason = _reason.Get()) reason->text.clear();
}

void RuneGuide::ShowShape(const std::vector<glm::vec2>& points) {
    const bool shown = points.size() >= 2;
    _arrowClock = 0.f;
    // Length of the path up to each point, for the arrow that runs along it every frame.
    _lengths.assign(1, 0.f);
    _directions.assign(1, glm::vec2(1.f, 0.f));  // none before the first point
    // Entry i of both lists describes the segment that ends at point i. Points (0,0), (3,0), (3,4)
    // give lengths 0, 3, 7 and directions (1,0) for the first segment and (0,1) for the second.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 segment = points[i] - points[i - 1];
        _lengths.push_back(_lengths.back() + glm::length(segment));
        // Two equal points in a row have no direction, and normalising a zero vector would give
        // NaN, so such a segment points right.
        _directions.push_back(glm::length(segment) > 0.f ? glm::normalize(segment) : glm::vec2(1.f, 0.f));
    }
    if (engine::LineStrip* arrow = _arrow.Get()) arrow->Object().SetActive(shown);
    if (engine::LineStrip* mark = _endMark.Get()) {
        mark->Object().SetActive(shown);
        if (shown) {
            // A square around the end point: the start has the round dot, so a closed rune's
            // two ends tell apart.
            const glm::vec2 e = points.back();
            const float s = END_MARK_SIZE;
            const glm::vec2 corners[] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}, {-s, -s}};
            mark->SetVertexCount(5);
            for (int i = 0; i < 5; ++i) mark->SetVertex(i, glm::vec3(e + corners[i], 0.f));
        }
    }
    if (engine::TextLabel* title = _title.Get()) {
        title->text.clear();
        // The title is found by exact equality of the points. The first match wins, with level 1
        // searched before level 2, because the text is no longer empty after it. A shape that
        // matches no spell has a blank title.
        if (shown && _catalogue)
            for (const auto* level : {&_catalogue->Level1(), &_catalogue->Level2()})
                for (const SpellPattern& spell : *level)
                    if (title->text.empty() && spell.PatternPoints() == points)
                        title->text = spell.Element().empty() ? spell.Name() : spell.Name() + " - " + spell.Element();
    }
}

// Needs at least two points, which OnFrame checks; along runs from 0 to 1.
void RuneGuide::MoveArrow(const std::vector<glm::vec2>& points, float along) {
    engine::LineStrip* arrow = _arrow.Get();
    if (!arrow) return;
    const std::vector<float>& lengths = _lengths;
    const float at = along * lengths.back();
    // Finds the segment that holds the distance. With lengths 0, 3, 7 and along 0.5, at is 3.5, so
    // i becomes 2 and the tip lies 0.5 / 4 of the way along the second segment. The bound on i
    // stops at the last segment even if rounding puts at past the end.
    std::size_t i = 1;
    while (i + 1 < points.size() && lengths[i] < at) ++i;
    const glm::vec2 a = points[i - 1], b = points[i];
    const float span = lengths[i] - lengths[i - 1];
    // A segment of no length would divide by zero, so its end point is used.
    const glm::vec2 tip = span > 0.f ? a + (b - a) * ((at - lengths[i - 1]) / span) : b;
    const glm::vec2 dir = _directions[i];
    const glm::vec2 side{-dir.y, dir.x};
    const float s = ARROW_SIZE;
    // Barb, tip, barb in this order draw an open V. For size 10 and an arrow pointing right, the
    // barbs lie 10 behind the tip and 7 to either side.
    const glm::vec3 head[] = {glm::vec3(tip - dir * s + side * s * 0.7f, 0.f), glm::vec3(tip, 0.f),
                              glm::vec3(tip - dir * s - side * s * 0.7f, 0.f)};
    arrow->SetVertices(head);
}

void RuneGuide::ShowLastStroke(bool failed) {
    const engine::StrokeDetector* detector = _detector.Get();
    engine::SceneObject* space = _traceSpace.Get();
    if (!detector || !space) return;
    const auto trace = detector->LastTrace();
    // Hides the earlier trace first, since a new one with fewer runs would leave the surplus
    // strips showing.
    HideTrace();
    // One line strip for each run of points on the same side of the tolerance; neighbouring
    // runs share their meeting point so the trace stays whole.
    std::size_t used = 0;
    std::vector<glm::vec3> vertices;  // of a run, in room for the whole trace
    vertices.reserve(trace.size());
    for (std::size_t start = 0; start + 1 < trace.size();) {
        // With four points, the last two beyond the tolerance, the first run covers points 0 to 2
        // and the second 2 to 3. The shared point is the first one on the new side. A run has at
        // least two points, so the loop always advances.
        std::size_t end = start + 1;
        while (end + 1 < trace.size() && trace[end].beyond == trace[start].beyond) ++end;
        // Strips are kept and reused from stroke to stroke; a new one is created only when a trace
        // has more runs than any before it.
        if (used == _traceRuns.size()) {
            engine::SceneObject& run = space->CreateChild("TraceRun");
            run.AddComponent<engine::LineStrip>().width = 12.f;
            _traceRuns.push_back(&run);
        }
        engine::SceneObject& run = *_traceRuns[used++];
        auto* line = run.GetComponent<engine::LineStrip>();
        line->color = trace[start].beyond ? TRACE_BEYOND : TRACE_INSIDE;
        vertices.clear();
        for (std::size_t k = start; k <= end; ++k) vertices.emplace_back(trace[k].at, 0.f);
        line->SetVertices(vertices);
        run.SetActive(true);
        start = end;
    }
    _traceLeft = used > 0 ? TRACE_SECONDS : 0.f;
    if (engine::TextLabel* reason = _reason.Get()) {
        // A recognised stroke also clears the text and its timer, so the reason for an earlier
        // failure does not linger.
        reason->text = failed ? std::string(ReasonText(detector->LastJudgement().failure)) : std::string();
        _reasonLeft = failed ? REASON_SECONDS : 0.f;
    }
}

void RuneGuide::HideTrace() {
    // Switches off the whole pool, whichever strips the last trace used, and keeps the objects for
    // the next stroke.
    for (engine::SceneObject* run : _traceRuns) run->SetActive(false);
    _traceLeft = 0.f;
}
