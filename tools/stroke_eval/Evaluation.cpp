/*
 * Measures how well the stroke matcher tells recorded human strokes apart, with each stroke judged
 * both in full and thinned to a few points. The constructor prepares the shapes and strokes once.
 * Measure runs the matcher itself and times it, while Estimate takes its verdicts from a table
 * filled beforehand by DeviationsAt; both hand a judging function to Tally, which does the
 * counting. Stroke indices refer to _strokes and _entries alike, as the two lists run in parallel.
 */
#include "Evaluation.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

using engine::StrokeJudgement;
using engine::StrokeMatcher;
using engine::StrokeOutcome;

namespace {

// Keeps the first and the last point and a random choice of the others, 10 to 20 in all.
std::vector<glm::vec2> Thin(const std::vector<glm::vec2>& points, std::mt19937_64& rng) {
    // Capping the draw at n leaves short strokes whole. For 50 points and a draw of 12, the 48
    // inner indices are shuffled, the first 10 are kept and sorted back into drawing order, and
    // the two ends make 12.
    const int n = int(points.size());
    const int keep = std::min(n, std::uniform_int_distribution<int>(10, 20)(rng));
    std::vector<int> inner;
    for (int i = 1; i + 1 < n; ++i) inner.push_back(i);
    std::shuffle(inner.begin(), inner.end(), rng);
    inner.resize(std::max(0, keep - 2));
    std::sort(inner.begin(), inner.end());
    std::vector<glm::vec2> out{points.front()};
    for (int i : inner) out.push_back(points[i]);
    out.push_back(points.back());
    return out;
}

}  // namespace

Evaluation::Evaluation(const std::vector<HumanStroke>& strokes,
                       const std::map<std::string, std::vector<glm::vec2>>& references, std::uint64_t seed)
    : _strokes(strokes) {
    // The map is walked in name order and fills both lists in step, so an index means the same
    // shape in _names and in _shapes.
    for (auto& [name, points] : references) {
        _names.push_back(name);
        _shapes.emplace_back(points);
        if (!_shapes.back().Usable()) throw InputError("reference shape '" + name + "' has no extent");
    }
    // One generator serves all strokes in turn, so the same seed and the same list repeat the
    // thinning, while inserting a stroke changes it for those after it.
    std::mt19937_64 rng(seed);
    for (const HumanStroke& s : strokes) {
        const auto it = std::find(_names.begin(), _names.end(), s.gesture);
        if (it == _names.end()) throw InputError("no reference shape for gesture '" + s.gesture + "'");
        _entries.push_back({s.gesture, s.speed == "fast", int(it - _names.begin()), StrokeMatcher::Stroke(s.points),
                            StrokeMatcher::Stroke(Thin(s.points, rng))});
    }
}

std::vector<std::string> Evaluation::Subjects() const {
    std::vector<std::string> out;
    for (const HumanStroke& s : _strokes)
        if (std::find(out.begin(), out.end(), s.subject) == out.end()) out.push_back(s.subject);
    return out;
}

std::vector<int> Evaluation::OfSubjects(const std::vector<std::string>& subjects) const {
    std::vector<int> out;
    // Indices come out grouped by subject in the order asked for, and a subject named twice is
    // counted twice.
    for (const std::string& subject : subjects) {
        const std::size_t before = out.size();
        for (std::size_t i = 0; i < _strokes.size(); ++i)
            if (_strokes[i].subject == subject) out.push_back(int(i));
        if (out.size() == before) throw InputError("no strokes of subject '" + subject + "'");
    }
    return out;
}

Figures Evaluation::Tally(const std::vector<int>& strokes, const Judging& judge) const {
    Figures f;
    f.strokes = int(strokes.size());
    // Leaves the rates at their defaults, since the divisions below would be by zero.
    if (strokes.empty()) return f;
    const int shapes = int(_shapes.size());
    std::map<std::string, int> perShape, ownByShape, thinByShape;
    // Index 0 counts full strokes and index 1 thinned ones.
    long own[2] = {0, 0}, other[2] = {0, 0}, top[2] = {0, 0};
    long fast = 0, fastOwn = 0;
    double rateSum = 0;
    for (int i : strokes) {
        const Entry& e = _entries[i];
        perShape[e.gesture] += 1;
        fast += e.fast;
        for (int thin = 0; thin < 2; ++thin) {
            int best = -1;
            float bestRate = 0.f;
            for (int k = 0; k < shapes; ++k) {
                const StrokeJudgement j = judge(i, thin == 1, k);
                if (j.outcome != StrokeOutcome::Detected) continue;
                // The comparison is strict, so the earlier shape wins a tie, and a shape detected
                // at a rate of 0 never becomes the best.
                if (j.successRate > bestRate) bestRate = j.successRate, best = k;
                if (k != e.shape) {
                    other[thin] += 1;
                    if (!thin) f.falseAccepts[{e.gesture, _names[k]}] += 1;
                    continue;
                }
                own[thin] += 1;
                (thin ? thinByShape : ownByShape)[e.gesture] += 1;
                if (!thin) {
                    rateSum += j.successRate;
                    fastOwn += e.fast;
                }
            }
            top[thin] += best == e.shape;
            if (!thin && best != e.shape) f.confusions[e.gesture][best < 0 ? "none" : _names[best]] += 1;
        }
    }
    const double n = double(strokes.size());
    // Each stroke meets every shape but its own: 100 strokes and 16 shapes make 1500 pairs.
    const double pairs = n * double(shapes - 1);
    f.ownPass = double(own[0]) / n;
    f.fastOwnPass = fast ? double(fastOwn) / double(fast) : 0.0;
    f.otherPass = double(other[0]) / pairs;
    f.top1 = double(top[0]) / n;
    f.meanOwnRate = own[0] ? rateSum / double(own[0]) : 0.0;
    f.thinOwnPass = double(own[1]) / n;
    f.thinOtherPass = double(other[1]) / pairs;
    f.thinTop1 = double(top[1]) / n;
    for (auto& [name, count] : perShape) {
        f.ownPassByShape[name] = double(ownByShape[name]) / count;
        f.thinOwnPassByShape[name] = double(thinByShape[name]) / count;
    }
    for (auto& [pair, count] : f.falseAccepts) {
        // The share is taken within one gesture: 3 of its 20 strokes accepted as the same wrong
        // shape give 0.15. Only a larger share replaces the worst so far.
        const double share = double(count) / perShape[pair.first];
        if (share > f.worstShare) f.worstShare = share, f.worstGesture = pair.first, f.worstShape = pair.second;
    }
    return f;
}

Figures Evaluation::Measure(const std::vector<int>& strokes, const engine::StrokeSettings& settings) const {
    const auto judge = [&](int i, bool thin, int k) {
        const Entry& e = _entries[i];
        return StrokeMatcher::Judge(thin ? e.thinned : e.full, _shapes[k], settings, _shapes);
    };
    Figures f = Tally(strokes, judge);
    // Timed apart: preparing each full-length stroke and judging it against every shape.
    const auto start = std::chrono::steady_clock::now();
    // Each stroke is prepared once and judged against all shapes, so its preparation is spread
    // over that many judgements.
    for (int i : strokes) {
        const StrokeMatcher::Stroke stroke(_strokes[i].points);
        for (const StrokeMatcher::Shape& shape : _shapes) (void)StrokeMatcher::Judge(stroke, shape, settings, _shapes);
    }
    const auto stop = std::chrono::steady_clock::now();
    const double judgements = double(strokes.size()) * double(_shapes.size());
    if (judgements > 0)
        f.microsPerJudgement = std::chrono::duration<double, std::micro>(stop - start).count() / judgements;
    return f;
}

Evaluation::Deviations Evaluation::DeviationsAt(const engine::StrokeSettings& settings) const {
    const std::size_t shapes = _shapes.size();
    Deviations table;
    // Rows are strokes and columns are shapes: with 16 shapes, stroke 2 against shape 3 sits at 2
    // x 16 + 3 = 35.
    table.full.resize(_entries.size() * shapes);
    table.thin.resize(_entries.size() * shapes);
    for (std::size_t i = 0; i < _entries.size(); ++i)
        for (std::size_t k = 0; k < shapes; ++k) {
            table.full[i * shapes + k] = StrokeMatcher::Deviation(_entries[i].full, _shapes[k], settings);
            table.thin[i * shapes + k] = StrokeMatcher::Deviation(_entries[i].thinned, _shapes[k], settings);
        }
    return table;
}

Figures Evaluation::Estimate(const std::vector<int>& strokes, const Deviations& table,
                             const engine::StrokeSettings& settings) const {
    const std::size_t shapes = _shapes.size();
    const auto judge = [&](int i, bool thin, int k) {
        const float* row = (thin ? table.thin : table.full).data() + std::size_t(i) * shapes;
        // The rival is the closest of the other shapes; with a single shape it stays infinite. The
        // settings given here affect the verdict alone, as the deviations keep those the table was
        // made with.
        float rival = std::numeric_limits<float>::infinity();
        for (std::size_t r = 0; r < shapes; ++r)
            if (int(r) != k) rival = std::min(rival, row[r]);
        return StrokeMatcher::Verdict(row[k], rival, settings);
    };
    return Tally(strokes, judge);
}
