#include "platform/input/StrokeMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr int N = StrokeMatcher::STROKE_SAMPLES;
// Each segment of a shape with at most SHAPE_PIECES segments gets max(1, its rounded share)
// pieces, so a path never has more than twice SHAPE_PIECES.
constexpr int MAX_PIECES = 2 * StrokeMatcher::SHAPE_PIECES;
constexpr float INF = std::numeric_limits<float>::infinity();

// Four lanes (or two doubles) side by side, as vector code (GCC and Clang both have these vectors; a compiler
// without vector instructions splits them into plain ones).
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Doubles = double __attribute__((vector_size(16)));

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The same as every point being Finite, without a branch per point: a coordinate is not finite
// when its exponent bits are all set.
bool AllFinite(std::span<const glm::vec2> points) {
    constexpr std::uint32_t EXPONENT = 0x7f800000u;
    std::uint32_t notFinite = 0;
    for (const glm::vec2& p : points) {
        std::uint32_t x, y;
        std::memcpy(&x, &p.x, 4);
        std::memcpy(&y, &p.y, 4);
        notFinite |= std::uint32_t((x & EXPONENT) == EXPONENT) | std::uint32_t((y & EXPONENT) == EXPONENT);
    }
    return !notFinite;
}

struct Box {
    double minX, minY, maxX, maxY;
};

// std::min and std::max on values, which the vectoriser takes where it does not take the
// standard ones (they work through references); the same result, signed zeros included.
float Min(float a, float b) { return b < a ? b : a; }
float Max(float a, float b) { return a < b ? b : a; }

Box BoxOf(std::span<const glm::vec2> points) {
    // Found in float and widened after: the same corners, without widening every point. Two
    // points at a time, as lanes x, y, x, y side by side; lanes only change which of two equal
    // values is kept, which matters for a zero alone (-0 or +0), so a side at zero is found
    // again in order.
    const std::size_t n = points.size();
    const float* f = &points[0].x;
    Floats low{f[0], f[1], f[0], f[1]};
    Floats high = low;
    std::size_t i = 1;
    for (; i + 2 <= n; i += 2) {
        Floats two;
        std::memcpy(&two, f + 2 * i, sizeof two);
        low = two < low ? two : low;  // Min and Max, lane by lane
        high = high < two ? two : high;
    }
    glm::vec2 lo(Min(low[0], low[2]), Min(low[1], low[3]));
    glm::vec2 hi(Max(high[0], high[2]), Max(high[1], high[3]));
    for (; i < n; ++i) {
        lo = glm::vec2(Min(lo.x, points[i].x), Min(lo.y, points[i].y));
        hi = glm::vec2(Max(hi.x, points[i].x), Max(hi.y, points[i].y));
    }
    if (lo.x == 0.f || lo.y == 0.f || hi.x == 0.f || hi.y == 0.f) {
        lo = hi = points[0];
        for (const glm::vec2& p : points) {
            lo = glm::vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = glm::vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

float SanitisedTolerance(float t) { return std::isfinite(t) && t > 0.f ? t : 0.f; }

float SanitisedAllowance(float a) {
    if (std::isnan(a) || a <= 0.f) return 1e-6f;
    return std::min(a, FLT_MAX);
}

float RateOf(float deviation, float allowance) {
    return deviation < allowance ? std::clamp(1.f - deviation / allowance, FLT_MIN, 1.f) : 0.f;
}

// The stroke mapped into a shape's frame and resampled to N points evenly spaced along it;
// `along` is room for the length up to each point.
void Resample(const std::vector<glm::vec2>& unit, glm::vec2 extent, std::vector<float>& along,
              StrokeMatcher::Samples& out) {
    const std::size_t n = unit.size();
    along.resize(n);
    along[0] = 0.f;
    // The square roots first, side by side as vector code, then added up in order.
    for (std::size_t i = 1; i < n; ++i) along[i] = glm::length(unit[i] * extent - unit[i - 1] * extent);
    for (std::size_t i = 1; i < n; ++i) along[i] += along[i - 1];
    float total = along[n - 1];
    if (extent != glm::vec2(1.f)) {  // then the whole length is measured a little differently
        total = 0.f;
        for (std::size_t i = 1; i < n; ++i) total += glm::length((unit[i] - unit[i - 1]) * extent);
    }
    const glm::vec2 first = unit[0] * extent;
    if (!(total > 0.f)) {
        out.fill(first);
        return;
    }
    const float step = total / float(N - 1);
    out[0] = first;
    int k = 1;
    float target = step;  // how far along sample k lies
    for (std::size_t i = 1; i < n && k < N - 1; ++i) {
        if (!(target <= along[i])) continue;
        const glm::vec2 a = unit[i - 1] * extent;
        const glm::vec2 b = unit[i] * extent;
        const float len = glm::length(b - a);
        do {
            const float t = len > 0.f ? (target - along[i - 1]) / len : 0.f;
            out[k] = a + (b - a) * t;
            target = float(++k) * step;
        } while (k < N - 1 && target <= along[i]);
    }
    const glm::vec2 last = unit[n - 1] * extent;
    while (k < N) out[k++] = last;
}

// The spans of SPIKE_SPAN samples before and after sample i, multiplied: negative where the path
// turns by more than a right angle there.
float Turn(const StrokeMatcher::Samples& p, int i) {
    constexpr int SPAN = StrokeMatcher::SPIKE_SPAN;
    return glm::dot(p[i] - p[i - SPAN], p[i + SPAN] - p[i]);
}

// The samples where the path turns the most nearby, and back to within SPIKE_DEGREES of the way
// it came.
std::vector<int> SpikesOf(const StrokeMatcher::Samples& even) {
    constexpr int SPAN = StrokeMatcher::SPIKE_SPAN;
    const float back = -std::cos(StrokeMatcher::SPIKE_DEGREES * 3.14159265f / 180.f);
    std::array<float, N> cosine;
    cosine.fill(1.f);
    for (int i = SPAN; i + SPAN < N; ++i) {
        const float spans = glm::length(even[i] - even[i - SPAN]) * glm::length(even[i + SPAN] - even[i]);
        if (spans > 0.f) cosine[i] = Turn(even, i) / spans;
    }
    std::vector<int> spikes;
    for (int i = SPAN; i + SPAN < N; ++i)
        if (cosine[i] < back && cosine[i] <= cosine[i - 1] && cosine[i] < cosine[i + 1]) spikes.push_back(i);
    return spikes;
}

// Screen points (turned by `turn` into doubles) stretched onto the unit square of their box
// from low to high, y turned up; an axis without extent maps to the middle.
template <class Turn>
void Stretch(const std::vector<glm::vec2>& screen, Turn turn, glm::dvec2 low, glm::dvec2 high,
             std::vector<glm::vec2>& unit) {
    const double w = high.x - low.x;
    const double h = high.y - low.y;
    unit.resize(screen.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const glm::dvec2 q = turn(screen[i]);
        const double x = w > 0.0 ? (q.x - low.x) / w : 0.5;
        const double y = h > 0.0 ? (high.y - q.y) / h : 0.5;  // screen y down, shape y up
        unit[i] = glm::vec2(float(x), float(y));
    }
}

// The bits of `within` reached from `seeds` (some of its bits) by moving to higher bits through
// set bits only: a carry runs from each seed up through the set bits above it.
std::uint64_t FilledAlong(std::uint64_t seeds, std::uint64_t within) {
    return seeds | (within & ((within + seeds) ^ within ^ seeds));
}

// The shape's Distance2 for the four pieces from `at` on, as vector code (a template, so that it
// takes the shape's columns without naming them).
template <class Columns>
[[gnu::always_inline]] inline Floats Distance2x4(const Columns& c, glm::vec2 point, int at) {
    auto load = [at](const float* field) {
        Floats v;
        std::memcpy(&v, field + at, sizeof v);
        return v;
    };
    const Floats zero{}, one = zero + 1.f;
    const Floats dx = point.x - load(c.startX);
    const Floats dy = point.y - load(c.startY);
    const Floats ddx = load(c.deltaX), ddy = load(c.deltaY);
    const Floats u = (dx * ddx + dy * ddy) * load(c.inverseLength2);
    const Floats above = u < zero ? zero : u;  // Max and Min above, lane by lane
    const Floats t = one < above ? one : above;
    const Floats ex = dx - ddx * t;
    const Floats ey = dy - ddy * t;
    return ex * ex + ey * ey;
}

}  // namespace

// Inline in both callers: a stroke made once (most judgements) pays no call for it.
[[gnu::always_inline]] inline void StrokeMatcher::Stroke::Prepare(std::span<const glm::vec2> screenPoints) {
    if (AllFinite(screenPoints)) {
        _screen.assign(screenPoints.begin(), screenPoints.end());
    } else {
        _screen.clear();
        for (const glm::vec2& p : screenPoints)
            if (Finite(p)) _screen.push_back(p);
    }
    if (_screen.empty()) return;
    const Box b = BoxOf(_screen);
    _low = glm::dvec2(b.minX, b.minY);
    _high = glm::dvec2(b.maxX, b.maxY);
    _centre = 0.5 * (_low + _high);
    MakeView(0);
    _made = 1;  // that view only
}

StrokeMatcher::Stroke::Stroke(std::span<const glm::vec2> screenPoints) { Prepare(screenPoints); }

void StrokeMatcher::Stroke::Assign(std::span<const glm::vec2> screenPoints) {
    // No view made yet, nothing cut off; the views' lists keep their room and are sized anew.
    _made = 0;
    _roundOnce.reset();
    _roundOnceLooked = false;
    _low = _high = _centre = glm::dvec2(0.0);
    Prepare(screenPoints);
}

float StrokeMatcher::Stroke::Diagonal() const { return float(std::hypot(_high.x - _low.x, _high.y - _low.y)); }

const StrokeMatcher::Stroke* StrokeMatcher::Stroke::RoundOnce() const {
    if (_roundOnceLooked) return _roundOnce.get();
    _roundOnceLooked = true;
    // Looked for among the drawn view's even samples, the second half of them.
    const Samples& even = _views[0].square;
    const float gap2 = END_GAP * END_GAP;
    auto gap = [&](int i) { return glm::dot(even[i] - even[0], even[i] - even[0]); };
    if (!(gap(N - 1) > gap2)) return nullptr;  // it ends near its start: it closed the shape itself
    int back = N - 1;
    for (int i = N / 2; i < N - 1; ++i)
        if (gap(i) < gap(back)) back = i;
    if (back == N - 1 || !(gap(back) <= gap2)) return nullptr;
    // Cut at the first point by which the stroke has run that share of its length.
    const std::vector<float>& along = _views[0].along;
    const float cut = along.back() * float(back) / float(N - 1);
    const std::size_t last = std::size_t(std::lower_bound(along.begin(), along.end(), cut) - along.begin());
    _roundOnce = std::make_shared<const Stroke>(std::span<const glm::vec2>(_screen).first(last + 1));
    return _roundOnce.get();
}

const StrokeMatcher::Stroke::View& StrokeMatcher::Stroke::Turned(int v) const {
    static_assert(TURNS <= 8, "a bit of _made for each view");
    if (!(_made >> v & 1)) {
        MakeView(v);
        _made |= std::uint8_t(1 << v);
    }
    return _views[v];
}

void StrokeMatcher::Stroke::MakeView(int v) const {
    View& view = _views[v];
    if (v == 0) {
        Stretch(
            _screen, [](glm::vec2 p) { return glm::dvec2(p); }, _low, _high, view.unit);
    } else {
        // Views 1, 2, ... turn by one step more each, alternately one way and the other.
        const int step = (v + 1) / 2;
        const double degrees = (v % 2 ? 1.0 : -1.0) * double(TURN_DEGREES) * step / TURN_STEPS;
        const double c = std::cos(degrees * 3.14159265358979 / 180.0);
        const double s = std::sin(degrees * 3.14159265358979 / 180.0);
        auto turn = [&](glm::vec2 p) {
            const glm::dvec2 d = glm::dvec2(p) - _centre;
            return _centre + glm::dvec2(c * d.x - s * d.y, s * d.x + c * d.y);
        };
        // Turned twice over rather than kept: cheaper than a buffer of its own. For the box, x
        // and y side by side (the same sums as `turn`: adding -s * y is subtracting s * y).
        const Doubles centre{_centre.x, _centre.y}, alongX{c, s}, alongY{-s, c};
        Doubles low = Doubles{} + double(INFINITY), high = -low;
        for (const glm::vec2& p : _screen) {
            const Doubles d = Doubles{double(p.x), double(p.y)} - centre;
            const Doubles q = centre + (alongX * d[0] + alongY * d[1]);
            low = q < low ? q : low;  // std::min and std::max, lane by lane
            high = high < q ? q : high;
        }
        Stretch(_screen, turn, glm::dvec2(low[0], low[1]), glm::dvec2(high[0], high[1]), view.unit);
    }
    Resample(view.unit, glm::vec2(1.f), view.along, view.square);
}

StrokeMatcher::Shape::Shape(std::span<const glm::vec2> points) {
    if (points.size() < 2) return;
    for (const glm::vec2& p : points)
        if (!Finite(p)) return;
    _points.assign(points.begin(), points.end());
    _forward = Build(_points, false);
    if (_forward.pieces.empty()) return;
    _backward = Build(_points, true);
    for (std::size_t i = 1; i < _points.size(); ++i)
        _length += float(glm::length(glm::dvec2(_points[i]) - glm::dvec2(_points[i - 1])));
}

StrokeMatcher::Shape::Path StrokeMatcher::Shape::Build(std::span<const glm::vec2> points, bool reversed) {
    Path path;
    if (points.size() < 2) return path;
    const Box b = BoxOf(points);
    const double side = std::max(b.maxX - b.minX, b.maxY - b.minY);
    if (!(side > 0.0) || !std::isfinite(side)) return path;
    // Each side of the box spans 1, or less for a side shorter than MIN_AXIS_SHARE of the larger
    // one, so a nearly flat shape does not magnify the stroke's wobble across it.
    const double sideX = std::max(b.maxX - b.minX, double(MIN_AXIS_SHARE) * side);
    const double sideY = std::max(b.maxY - b.minY, double(MIN_AXIS_SHARE) * side);
    path.extent = glm::vec2(float((b.maxX - b.minX) / sideX), float((b.maxY - b.minY) / sideY));

    std::vector<glm::vec2> frame;
    frame.reserve(points.size());
    for (const glm::vec2& p : points) {
        const glm::vec2 q(float((double(p.x) - b.minX) / sideX), float((double(p.y) - b.minY) / sideY));
        if (frame.empty() || q != frame.back()) frame.push_back(q);
    }
    if (reversed) std::reverse(frame.begin(), frame.end());
    if (frame.size() < 2) return path;

    float total = 0.f;
    for (std::size_t i = 1; i < frame.size(); ++i) total += glm::length(frame[i] - frame[i - 1]);
    const std::size_t segments = frame.size() - 1;

    // Corners are kept: each segment is cut into pieces after its share of the length. A shape
    // with more segments than pieces is resampled evenly instead.
    std::vector<glm::vec2> cuts;
    if (segments <= std::size_t(SHAPE_PIECES)) {
        cuts.push_back(frame[0]);
        for (std::size_t i = 1; i < frame.size(); ++i) {
            const float len = glm::length(frame[i] - frame[i - 1]);
            const int k = std::max(1, int(std::lround(float(SHAPE_PIECES) * len / total)));
            for (int j = 1; j <= k; ++j)
                cuts.push_back(frame[i - 1] + (frame[i] - frame[i - 1]) * (float(j) / float(k)));
        }
    } else {
        const float step = total / float(SHAPE_PIECES);
        cuts.push_back(frame[0]);
        float along = 0.f;
        int k = 1;
        for (std::size_t i = 1; i < frame.size() && k < SHAPE_PIECES; ++i) {
            const float len = glm::length(frame[i] - frame[i - 1]);
            while (k < SHAPE_PIECES && float(k) * step <= along + len) {
                const float t = len > 0.f ? (float(k) * step - along) / len : 0.f;
                cuts.push_back(frame[i - 1] + (frame[i] - frame[i - 1]) * t);
                ++k;
            }
            along += len;
        }
        cuts.push_back(frame.back());
    }

    float sum = 0.f;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const glm::vec2 d = cuts[i] - cuts[i - 1];
        const float len2 = glm::dot(d, d);
        if (!(len2 > 0.f)) continue;
        const float len = std::sqrt(len2);
        path.pieces.push_back({cuts[i - 1], d, 1.f / len2, len});
        sum += len;
    }
    if (path.pieces.empty() || !(sum > 0.f)) {
        path.pieces.clear();
        return path;
    }
    for (Piece& piece : path.pieces) piece.weight /= sum;
    const std::size_t count = path.pieces.size();
    const int radius = std::max(2, int(std::ceil(BAND_SHARE * float(count))));
    for (int i = 0; i < N; ++i) {
        const float centre = float(i) * float(int(count) - 1) / float(N - 1);
        path.bands[i] = {std::int16_t(std::max(0, int(std::floor(centre)) - radius)),
                         std::int16_t(std::min(int(count) - 1, int(std::ceil(centre)) + radius))};
    }
    const std::size_t stride = count + WINDOW;
    path.columns.assign(6 * stride, 0.f);
    for (std::size_t j = 0; j < count; ++j) {
        const Piece& piece = path.pieces[j];
        const float fields[6] = {piece.start.x, piece.start.y,        piece.delta.x,
                                 piece.delta.y, piece.inverseLength2, piece.weight};
        for (std::size_t f = 0; f < 6; ++f) path.columns[f * stride + j] = fields[f];
    }
    std::vector<float> along;
    Resample(cuts, glm::vec2(1.f), along, path.even);
    path.spikes = SpikesOf(path.even);
    path.closed = glm::length(frame.back() - frame.front()) * float(SHAPE_PIECES) < total;
    path.uprights = UprightsOf(frame, total, glm::vec2(float(sideX), float(sideY)));
    return path;
}

float StrokeMatcher::Shape::Columns::Distance2(glm::vec2 point, int j) const {
    const float dx = point.x - startX[j];
    const float dy = point.y - startY[j];
    const float t = Min(Max((dx * deltaX[j] + dy * deltaY[j]) * inverseLength2[j], 0.f), 1.f);
    const float ex = dx - deltaX[j] * t;
    const float ey = dy - deltaY[j] * t;
    return ex * ex + ey * ey;
}

inline std::uint64_t StrokeMatcher::Shape::Columns::Within(glm::vec2 point, int from, float tolerance2) const {
    static_assert(WINDOW % 4 == 0);
    Ints bits{};
    for (int quad = 0; quad < WINDOW; quad += 4) {
        const Ints lane = Ints{1, 2, 4, 8} << quad;
        bits |= (Distance2x4(*this, point, from + quad) <= tolerance2) & lane;
    }
    return std::uint64_t(bits[0] | bits[1] | bits[2] | bits[3]) << from;
}

int StrokeMatcher::Shape::Columns::FirstWithin(glm::vec2 point, int count, float bound2) const {
    const Ints lanes{0, 1, 2, 3};
    for (int at = 0; at < count; at += 4) {
        const Ints within = (Distance2x4(*this, point, at) <= bound2) & (lanes + at < count);
        const int bits = (within[0] & 1) | (within[1] & 2) | (within[2] & 4) | (within[3] & 8);
        if (bits) return at + std::countr_zero(unsigned(bits));
    }
    return -1;
}

StrokeMatcher::Shape::Columns StrokeMatcher::Shape::Path::ColumnsOf() const {
    const float* c = columns.data();
    const std::size_t n = pieces.size() + WINDOW;
    return {c, c + n, c + 2 * n, c + 3 * n, c + 4 * n, c + 5 * n};
}

std::vector<StrokeMatcher::Shape::Upright> StrokeMatcher::Shape::UprightsOf(std::span<const glm::vec2> frame,
                                                                            float total, glm::vec2 sides) {
    // Upright as the shape is drawn: the frame's axes scaled back by the box's sides.
    const float steep = std::tan(UPRIGHT_DEGREES * 3.14159265f / 180.f);
    auto upright = [&](std::size_t i) {
        const glm::vec2 own = (frame[i] - frame[i - 1]) * sides;
        return std::fabs(own.x) <= steep * std::fabs(own.y);
    };
    float ownTotal = 0.f, ownUpright = 0.f;
    for (std::size_t i = 1; i < frame.size(); ++i) {
        const float own = glm::length((frame[i] - frame[i - 1]) * sides);
        ownTotal += own;
        if (upright(i)) ownUpright += own;
    }
    std::vector<Upright> runs;
    if (!(total > 0.f) || !(ownUpright >= UPRIGHT_LENGTH_SHARE * ownTotal)) return runs;

    float along = 0.f;
    for (std::size_t i = 1; i < frame.size();) {
        if (!upright(i)) {
            along += glm::length(frame[i] - frame[i - 1]);
            ++i;
            continue;
        }
        const std::size_t first = i - 1;
        const float from = along;
        for (; i < frame.size() && upright(i); ++i) along += glm::length(frame[i] - frame[i - 1]);
        const glm::vec2 run = frame[i - 1] - frame[first];
        if (run.y != 0.f) runs.push_back({from / total, along / total, run.x / run.y, run.y * total / (along - from)});
    }
    return runs;
}

bool StrokeMatcher::MissesSpike(const Samples& p, const Shape::Path& path) {
    const int band = int(BAND_SHARE * float(N - 1));
    for (const int spike : path.spikes) {
        bool found = false;
        for (int i = std::max(SPIKE_SPAN, spike - band); i <= std::min(N - 1 - SPIKE_SPAN, spike + band) && !found; ++i)
            found = Turn(p, i) < 0.f;
        if (!found) return true;
    }
    return false;
}

bool StrokeMatcher::Unslanted(const Samples& p, const Shape::Path& path, Samples& out) {
    // The stroke's samples at the same share of its length as an upright run of the shape
    // (its ends left out, where the corners are) give the stroke's lean there; the shear that
    // brings those leans to the shape's, weighted by their height, is the slant.
    float sxy = 0.f, syy = 0.f;
    for (const Shape::Upright& run : path.uprights) {
        const float margin = UPRIGHT_END_SHARE * (run.to - run.from);
        const int lo = int(std::ceil((run.from + margin) * float(N - 1)));
        const int hi = int(std::floor((run.to - margin) * float(N - 1)));
        if (hi - lo < 1) continue;
        const float expected = run.risePerShare * float(hi - lo) / float(N - 1);
        const float risen = p[hi].y - p[lo].y;
        if (!(risen * expected > 0.f) || RISE_RATIO * std::fabs(risen) < std::fabs(expected) ||
            std::fabs(risen) > RISE_RATIO * std::fabs(expected))
            return false;
        glm::vec2 mean(0.f);
        for (int i = lo; i <= hi; ++i) mean += p[i];
        mean /= float(hi - lo + 1);
        float xy = 0.f, yy = 0.f;
        for (int i = lo; i <= hi; ++i) {
            const glm::vec2 d = p[i] - mean;
            xy += d.x * d.y;
            yy += d.y * d.y;
        }
        sxy += run.slope * yy - xy;
        syy += yy;
    }
    if (!(syy > 0.f)) return false;
    const float slant = std::clamp(sxy / syy, -MAX_SLANT, MAX_SLANT);
    if (!(std::fabs(slant) >= MIN_SLANT)) return false;

    // Sheared about the middle height, then stretched back onto the box's width.
    const float middle = 0.5f * path.extent.y;
    float minX = INF, maxX = -INF;
    for (int i = 0; i < N; ++i) {
        out[i] = glm::vec2(p[i].x + slant * (p[i].y - middle), p[i].y);
        minX = std::min(minX, out[i].x);
        maxX = std::max(maxX, out[i].x);
    }
    const float width = maxX - minX;
    for (glm::vec2& q : out) q.x = width > 0.f ? (q.x - minX) * (path.extent.x / width) : 0.5f * path.extent.x;
    return true;
}

float StrokeMatcher::PathDeviation(const Stroke& stroke, const Shape::Path& path, float tolerance, float limit) {
    if (!(limit > 0.f)) return INF;  // no deviation lies under it
    const bool square = path.extent == glm::vec2(1.f);
    float best = INF;
    std::vector<float> along;
    auto judge = [&](const Samples& p) {
        const float deviation = AlignedDeviation(p, path, tolerance, std::min(limit, best));
        if (deviation == 0.f || (deviation < best && !MissesSpike(p, path))) best = deviation;
    };
    for (int v = 0; v < TURNS && best > 0.f; ++v) {
        const Stroke::View& view = stroke.Turned(v);
        Samples resampled;
        if (!square) Resample(view.unit, path.extent, along, resampled);
        const Samples& p = square ? view.square : resampled;
        judge(p);
        // The lean of upright lines is undone on the stroke as drawn only.
        Samples upright;
        if (v == 0 && best > 0.f && !path.uprights.empty() && Unslanted(p, path, upright)) judge(upright);
    }
    return best;
}

float StrokeMatcher::AlignedDeviation(const Samples& p, const Shape::Path& path, float tolerance, float limit) {
    // Aligns stroke samples (rows) with shape pieces (columns) in order, from (first, first) to
    // (last, last). Entering a row costs the sample's excess distance times its share of the
    // stroke (1/N); entering a column costs the piece's excess times its share of the shape;
    // a diagonal step both. Every path therefore weighs 2 in total and the deviation is half the
    // cheapest path. Rows keep within a band around the even pace.
    const int pieceCount = int(path.pieces.size());
    if (pieceCount == 0 || pieceCount > MAX_PIECES) return INF;
    const float tolerance2 = tolerance * tolerance;
    const float rowShare = 1.f / float(N);
    const float pathLimit = 2.f * limit;
    if (!(pathLimit > 0.f)) return INF;
    const Shape::Piece& last = path.pieces.back();
    if (glm::length(p[0] - path.pieces.front().start) > END_GAP ||
        glm::length(p[N - 1] - (last.start + last.delta)) > END_GAP)
        return INF;
    const Shape::Columns columns = path.ColumnsOf();

    // An alignment through cells within the tolerance only costs exactly 0, the least there
    // is (no excess is negative), and needs no costs added up: the cells within the tolerance
    // reached so far are followed row by row, one bit per column, measuring only the cells
    // next to them. Most clean strokes are settled here. A row is never entered left of the
    // first cell entered in the row before, so the next row's cells from there on are measured
    // while a row is being settled (the two do not wait for each other); only cells past that
    // window are measured one by one, when they are needed.
    std::uint64_t entered = 1;  // the first cell, entered from the start
    std::uint64_t window = columns.Within(p[0], 0, tolerance2);
    int windowFrom = 0;
    for (int i = 0; i < N; ++i) {
        const Shape::Band band = path.bands[i];
        const std::uint64_t inBand = (~std::uint64_t(0) << band.lo) & (~std::uint64_t(0) >> (63 - band.hi));
        entered &= inBand;
        if (!entered) break;
        const int from = std::countr_zero(entered);
        const int to = std::bit_width(entered) - 1;
        std::uint64_t within = window;
        int measured = windowFrom + Shape::WINDOW;  // this row's cells known from `from` up to here
        if (i + 1 < N) window = columns.Within(p[i + 1], windowFrom = from, tolerance2);
        for (; measured <= to; ++measured)
            within |= std::uint64_t(columns.Distance2(p[i], measured) <= tolerance2) << measured;
        within &= inBand;
        std::uint64_t reached = FilledAlong(entered & within, within);
        for (;
             measured <= band.hi && (reached >> (measured - 1) & 1) && columns.Distance2(p[i], measured) <= tolerance2;
             ++measured)
            reached |= std::uint64_t(1) << measured;
        if (i == N - 1 && (reached >> (pieceCount - 1) & 1)) return 0.f;
        entered = reached | reached << 1;  // down or diagonally into the next row
    }

    // Rows one wider than the path: slot 0 stands for the column before the first piece, so
    // no step needs a test for the edge. Cells outside a row's band stay infinite: bands only
    // move forwards, and the slot just left of a band is cleared before the row is filled.
    std::array<float, MAX_PIECES + 1> rowA;
    std::array<float, MAX_PIECES + 1> rowB;
    rowA.fill(INF);
    rowB.fill(INF);
    float* previous = rowA.data() + 1;
    float* current = rowB.data() + 1;
    previous[-1] = 0.f;  // the start: the first cell is entered diagonally from outside

    // Cells left of the first one under the limit in the row before cannot lead under it.
    int reachable = 0;
    for (int i = 0; i < N; ++i) {
        const int lo = std::max(int(path.bands[i].lo), reachable);
        const int hi = path.bands[i].hi;
        current[lo - 1] = INF;
        // The steps from the row before first, independent of each other; then the steps along
        // the row, which depend on one another, with as little as possible in that chain.
        std::array<float, MAX_PIECES> along;
        for (int j = lo; j <= hi; ++j) {
            const float dist2 = columns.Distance2(p[i], j);
            const float excess = dist2 <= tolerance2 ? 0.f : std::sqrt(dist2) - tolerance;
            current[j] =
                Min(previous[j] + excess * rowShare, previous[j - 1] + excess * (rowShare + columns.weight[j]));
            along[j] = excess * columns.weight[j];
        }
        for (int j = lo; j <= hi; ++j) current[j] = Min(current[j], current[j - 1] + along[j]);
        reachable = lo;
        while (reachable <= hi && !(current[reachable] < pathLimit)) ++reachable;
        if (reachable > hi) return INF;
        std::swap(previous, current);
    }
    const float total = previous[pieceCount - 1];
    return total < pathLimit ? 0.5f * total : INF;
}

float StrokeMatcher::BestDeviation(const Stroke& stroke, const Shape::Path& forward, const Shape::Path* backward,
                                   float tolerance, float limit) {
    float best = INF;
    auto judge = [&](const Stroke& s) {
        best = std::min(best, PathDeviation(s, forward, tolerance, std::min(limit, best)));
        if (backward) best = std::min(best, PathDeviation(s, *backward, tolerance, std::min(limit, best)));
    };
    judge(stroke);
    if (forward.closed && best > 0.f)
        if (const Stroke* round = stroke.RoundOnce()) judge(*round);
    return best;
}

float StrokeMatcher::Deviation(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings,
                               float limit) {
    if (!shape.Usable() || stroke.PointCount() == 0) return INF;
    const bool either = settings.direction == StrokeDirection::EitherWay;
    return BestDeviation(stroke, shape._forward, either ? &shape._backward : nullptr,
                         SanitisedTolerance(settings.distanceTolerance), limit);
}

float StrokeMatcher::PartRate(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings, float tolerance,
                              float allowance) {
    const float share = settings.partShare;
    if (std::isnan(share) || share >= 1.f) return 0.f;
    const int count = int(shape._points.size());
    if (count > MAX_PART_POINTS) return 0.f;
    const bool either = settings.direction == StrokeDirection::EitherWay;
    const std::span<const glm::vec2> all(shape._points);
    float best = INF;
    for (int first = 0; first + 1 < count; ++first) {
        float length = 0.f;
        for (int last = first + 1; last < count; ++last) {
            length += float(glm::length(glm::dvec2(all[last]) - glm::dvec2(all[last - 1])));
            if (first == 0 && last == count - 1) continue;  // the whole shape was judged already
            if (length < share * shape._length) continue;
            const auto part = all.subspan(first, last - first + 1);
            const Shape::Path forward = Shape::Build(part, false);
            if (forward.pieces.empty()) continue;
            Shape::Path backward;
            if (either) backward = Shape::Build(part, true);
            best = std::min(best, BestDeviation(stroke, forward, either ? &backward : nullptr, tolerance,
                                                std::min(allowance, best)));
        }
    }
    return RateOf(best, allowance);
}

StrokeJudgement StrokeMatcher::Verdict(float deviation, float rivalDeviation, const StrokeSettings& settings) {
    const float rate = RateOf(deviation, SanitisedAllowance(settings.errorAllowance));
    if (rate > 0.f && !(rivalDeviation + settings.rivalMargin < deviation)) return {StrokeOutcome::Detected, rate};
    return {StrokeOutcome::Rejected, 0.f, StrokeFailure::DifferentShape};
}

bool StrokeMatcher::Outclassed(const Stroke& stroke, const Shape& shape, float deviation,
                               std::span<const Shape> rivals, const StrokeSettings& settings) {
    const float bar = deviation - settings.rivalMargin;
    if (!(bar > 0.f)) return false;
    for (const Shape& rival : rivals) {
        if (!rival.Usable() || rival._points == shape._points) continue;
        if (Deviation(stroke, rival, settings, bar) < bar) return true;
    }
    return false;
}

StrokeFailure StrokeMatcher::FailureOf(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings) {
    const float allowance = SanitisedAllowance(settings.errorAllowance);
    const float tolerance = SanitisedTolerance(settings.distanceTolerance);
    if (settings.direction == StrokeDirection::AsDrawn &&
        BestDeviation(stroke, shape._backward, nullptr, tolerance, allowance) < allowance)
        return StrokeFailure::WrongDirection;
    if (stroke.Diagonal() < settings.smallStrokePixels) return StrokeFailure::TooSmall;
    return StrokeFailure::DifferentShape;
}

StrokeJudgement StrokeMatcher::Judge(const Stroke& stroke, const Shape& shape, const StrokeSettings& settings,
                                     std::span<const Shape> rivals) {
    const int count = stroke.PointCount();
    if (!shape.Usable() || count == 0) return {};
    const bool shortStroke = count < REJECT_MIN_POINTS;
    if (shortStroke && count < std::max(2, settings.minimumPointCount)) return {};

    const float tolerance = SanitisedTolerance(settings.distanceTolerance);
    const float allowance = SanitisedAllowance(settings.errorAllowance);
    const bool either = settings.direction == StrokeDirection::EitherWay;
    const float deviation =
        BestDeviation(stroke, shape._forward, either ? &shape._backward : nullptr, tolerance, allowance);
    if (const float rate = RateOf(deviation, allowance);
        rate > 0.f && !Outclassed(stroke, shape, deviation, rivals, settings))
        return {StrokeOutcome::Detected, rate};
    if (!shortStroke) return {StrokeOutcome::Rejected, 0.f, FailureOf(stroke, shape, settings)};
    if (const float rate = PartRate(stroke, shape, settings, tolerance, allowance); rate > 0.f)
        return {StrokeOutcome::Detected, rate};
    return {};
}

StrokeMatcher::Recognition StrokeMatcher::Recognise(const Stroke& stroke, std::span<const Shape> shapes,
                                                    const StrokeSettings& settings) {
    Recognition out;
    if (stroke.PointCount() < REJECT_MIN_POINTS) {
        // Short strokes may pass on a part of a shape: judged in full against each.
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            const StrokeJudgement j = Judge(stroke, shapes[k], settings);
            if (j.outcome == StrokeOutcome::Detected && j.successRate > out.successRate) out = {int(k), j.successRate};
        }
        return out;
    }
    const bool either = settings.direction == StrokeDirection::EitherWay;
    const Samples& drawn = stroke._views[0].square;
    auto rough = [&](const Shape::Path& path) {
        float sum = 0.f;
        for (int i = 0; i < N; ++i) {
            const glm::vec2 d = drawn[i] * path.extent - path.even[i];
            sum += glm::dot(d, d);
        }
        return sum;
    };
    std::vector<std::pair<float, int>> order;
    order.reserve(shapes.size());
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        if (!shapes[k].Usable()) continue;
        const float forward = rough(shapes[k]._forward);
        order.emplace_back(either ? std::min(forward, rough(shapes[k]._backward)) : forward, int(k));
    }
    std::sort(order.begin(), order.end());

    const float allowance = SanitisedAllowance(settings.errorAllowance);
    float best = allowance;
    for (const auto& [roughly, k] : order) {
        const float deviation = Deviation(stroke, shapes[k], settings, best);
        if (deviation < best) best = deviation, out.shape = k;
    }
    if (out.shape >= 0) out.successRate = RateOf(best, allowance);
    return out;
}

std::vector<StrokeMatcher::TracePoint> StrokeMatcher::Trace(std::span<const glm::vec2> screenStroke,
                                                            std::span<const glm::vec2> shapePoints,
                                                            const StrokeSettings& settings) {
    return Trace(Stroke(screenStroke), Shape(shapePoints), settings);
}

std::vector<StrokeMatcher::TracePoint> StrokeMatcher::Trace(const Stroke& stroke, const Shape& shape,
                                                            const StrokeSettings& settings) {
    std::vector<TracePoint> out;
    if (!shape.Usable() || stroke.PointCount() == 0) return out;
    const Shape::Path& path = shape._forward;
    const Box b = BoxOf(shape._points);
    const double side = std::max(b.maxX - b.minX, b.maxY - b.minY);
    const glm::dvec2 sides(std::max(b.maxX - b.minX, double(MIN_AXIS_SHARE) * side),
                           std::max(b.maxY - b.minY, double(MIN_AXIS_SHARE) * side));
    const float tolerance = SanitisedTolerance(settings.distanceTolerance);
    // A squared distance d lies within the tolerance when sqrt(d) <= tolerance: the square root
    // only grows with d, so that is d <= bound2, the largest float whose root passes (NaN
    // passes neither way).
    float bound2 = tolerance * tolerance;
    while (bound2 > 0.f && !(std::sqrt(bound2) <= tolerance)) bound2 = std::nextafter(bound2, 0.f);
    while (std::sqrt(std::nextafter(bound2, INF)) <= tolerance) bound2 = std::nextafter(bound2, INF);
    const Shape::Columns columns = path.ColumnsOf();
    const int count = int(path.pieces.size());
    // A point lies beyond the tolerance when the nearest piece does, that is when no piece lies
    // within it. The piece within it for the point before, or one next to it, mostly is for the
    // next point too, which settles it without looking at every piece.
    int near = 0;
    out.reserve(stroke._views[0].unit.size());
    for (const glm::vec2& u : stroke._views[0].unit) {
        const glm::vec2 frame = u * path.extent;
        bool beyond = true;
        for (const int j : {near, near + 1, near - 1}) {
            if (j >= 0 && j < count && columns.Distance2(frame, j) <= bound2) {
                beyond = false, near = j;
                break;
            }
        }
        if (beyond) {
            if (const int within = columns.FirstWithin(frame, count, bound2); within >= 0) {
                beyond = false, near = within;
            } else if (std::isnan(columns.Distance2(frame, 0))) [[unlikely]] {
                // A piece too short for its inverse length gives NaN: the nearest is then taken
                // to be the first piece, whose NaN distance is not beyond anything.
                beyond = false, near = 0;
            }
        }
        const glm::dvec2 own = glm::dvec2(b.minX, b.minY) + glm::dvec2(frame) * sides;
        out.push_back({glm::vec2(own), beyond});
    }
    return out;
}

StrokeJudgement StrokeMatcher::Judge(std::span<const glm::vec2> screenStroke, std::span<const glm::vec2> shapePoints,
                                     const StrokeSettings& settings) {
    return Judge(Stroke(screenStroke), Shape(shapePoints), settings);
}

}  // namespace engine
