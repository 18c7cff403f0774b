#include "Evaluation.h"

#include <algorithm>
#include <chrono>
#include <random>

using engine::StrokeMatcher;
using engine::StrokeOutcome;

namespace {

// Keeps the first and the last point and a random choice of the others, 10 to 20 in all.
std::vector<glm::vec2> Thin(const std::vector<glm::vec2>& points, std::mt19937_64& rng) {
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
    for (auto& [name, points] : references) {
        _names.push_back(name);
        _shapes.emplace_back(points);
        if (!_shapes.back().Usable()) throw InputError("reference shape '" + name + "' has no extent");
    }
    std::mt19937_64 rng(seed);
    for (const HumanStroke& s : strokes) {
        const auto it = std::find(_names.begin(), _names.end(), s.gesture);
        if (it == _names.end()) throw InputError("no reference shape for gesture '" + s.gesture + "'");
        _entries.push_back({s.gesture, int(it - _names.begin()), StrokeMatcher::Stroke(s.points),
                            StrokeMatcher::Stroke(Thin(s.points, rng))});
    }
}

std::vector<int> Evaluation::OfSubjects(const std::vector<std::string>& subjects) const {
    std::vector<int> out;
    for (const std::string& subject : subjects) {
        const std::size_t before = out.size();
        for (std::size_t i = 0; i < _strokes.size(); ++i)
            if (_strokes[i].subject == subject) out.push_back(int(i));
        if (out.size() == before) throw InputError("no strokes of subject '" + subject + "'");
    }
    return out;
}

Figures Evaluation::Measure(const std::vector<int>& strokes, const engine::StrokeSettings& settings) const {
    Figures f;
    f.strokes = int(strokes.size());
    if (strokes.empty()) return f;
    const int shapes = int(_shapes.size());
    std::map<std::string, int> perShape;  // strokes of each gesture
    long ownFull = 0, otherFull = 0, topFull = 0, ownThin = 0, otherThin = 0, topThin = 0;
    double rateSum = 0;
    std::map<std::string, int> ownByShape, thinByShape;

    auto judgeAll = [&](const StrokeMatcher::Stroke& stroke, int own, long& ownPass, long& otherPass, long& top,
                        double* rates) {
        const bool counting = rates != nullptr;
        int best = -1;
        float bestRate = 0.f;
        for (int k = 0; k < shapes; ++k) {
            const auto j = StrokeMatcher::Judge(stroke, _shapes[k], settings);
            if (j.outcome != StrokeOutcome::Detected) continue;
            (k == own ? ownPass : otherPass) += 1;
            if (k != own && counting) f.falseAccepts[{_names[own], _names[k]}] += 1;
            if (k == own && rates) *rates += j.successRate;
            if (j.successRate > bestRate) bestRate = j.successRate, best = k;
        }
        top += best == own;
        return best;
    };

    // Full length, timed: preparing the stroke and judging it against every shape.
    const auto start = std::chrono::steady_clock::now();
    for (int i : strokes) {
        const Entry& e = _entries[i];
        const StrokeMatcher::Stroke stroke(_strokes[i].points);
        const long before = ownFull;
        const int picked = judgeAll(stroke, e.shape, ownFull, otherFull, topFull, &rateSum);
        if (picked != e.shape) f.confusions[e.gesture][picked < 0 ? "none" : _names[picked]] += 1;
        ownByShape[e.gesture] += int(ownFull - before);
        perShape[e.gesture] += 1;
    }
    const auto stop = std::chrono::steady_clock::now();
    for (int i : strokes) {
        const Entry& e = _entries[i];
        const long before = ownThin;
        judgeAll(e.thinned, e.shape, ownThin, otherThin, topThin, nullptr);
        thinByShape[e.gesture] += int(ownThin - before);
    }

    const double n = double(strokes.size());
    f.ownPass = double(ownFull) / n;
    f.otherPass = double(otherFull) / (n * (shapes - 1));
    f.top1 = double(topFull) / n;
    f.meanOwnRate = ownFull ? rateSum / double(ownFull) : 0.0;
    f.thinOwnPass = double(ownThin) / n;
    f.thinOtherPass = double(otherThin) / (n * (shapes - 1));
    f.thinTop1 = double(topThin) / n;
    f.microsPerJudgement = std::chrono::duration<double, std::micro>(stop - start).count() / (n * shapes);
    for (auto& [name, count] : perShape) {
        f.ownPassByShape[name] = double(ownByShape[name]) / count;
        f.thinOwnPassByShape[name] = double(thinByShape[name]) / count;
    }
    return f;
}
