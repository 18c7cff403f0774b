// Judging one finished stroke against the 16 reference shapes: the game's stroke matcher
// beside two peers written here from their papers, with the same 16 shapes as templates: the
// $1 unistroke recognizer (Wobbrock, Wilson and Li, 2007) and Protractor (Li, 2010), its
// closed-form variant. All include the preparation of the stroke. The strokes are the references traced with a seeded wobble,
// 65 points each (the median of the strokes people drew in the evaluation set).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/input/StrokeMatcher.h"

namespace {

using Points = std::vector<glm::vec2>;

std::filesystem::path ReferencesFile() {
#ifdef GLYPHCAST_SOURCE_ASSETS
    return std::filesystem::path(GLYPHCAST_SOURCE_ASSETS) / "Strokes" / "references.json";
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "Strokes" / "references.json";
#endif
}

std::vector<Points> LoadReferences() {
    const auto file = ReferencesFile();
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "bench_stroke: cannot open %s\n", file.string().c_str());
        std::exit(1);
    }
    std::vector<Points> shapes;
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        for (auto& [name, list] : json.items()) {
            Points p;
            for (auto& xy : list) p.push_back({xy.at(0).get<float>(), xy.at(1).get<float>()});
            shapes.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_stroke: %s: %s\n", file.string().c_str(), e.what());
        std::exit(1);
    }
    return shapes;
}

// --- $1 unistroke recognizer -------------------------------------------------------------

constexpr int DOLLAR_N = 64;
constexpr float DOLLAR_SIZE = 250.f;
constexpr float DOLLAR_RANGE = 0.7853982f;      // 45 degrees
constexpr float DOLLAR_PRECISION = 0.0349066f;  // 2 degrees
const float PHI = 0.5f * (-1.f + std::sqrt(5.f));

float PathLength(const Points& p) {
    float d = 0.f;
    for (std::size_t i = 1; i < p.size(); ++i) d += glm::distance(p[i - 1], p[i]);
    return d;
}

Points Resample(Points p, int n) {
    const float interval = PathLength(p) / float(n - 1);
    float acc = 0.f;
    Points out{p[0]};
    for (std::size_t i = 1; i < p.size(); ++i) {
        const float d = glm::distance(p[i - 1], p[i]);
        if (acc + d >= interval && d > 0.f) {
            const glm::vec2 q = p[i - 1] + (interval - acc) / d * (p[i] - p[i - 1]);
            out.push_back(q);
            p.insert(p.begin() + std::ptrdiff_t(i), q);
            acc = 0.f;
        } else {
            acc += d;
        }
    }
    while (int(out.size()) < n) out.push_back(p.back());
    out.resize(n);
    return out;
}

glm::vec2 Centroid(const Points& p) {
    glm::vec2 c(0.f);
    for (auto& q : p) c += q;
    return c / float(p.size());
}

Points RotateBy(const Points& p, float angle) {
    const glm::vec2 c = Centroid(p);
    const float cs = std::cos(angle), sn = std::sin(angle);
    Points out;
    out.reserve(p.size());
    for (auto& q : p) {
        const glm::vec2 d = q - c;
        out.push_back({d.x * cs - d.y * sn + c.x, d.x * sn + d.y * cs + c.y});
    }
    return out;
}

Points Normalise(const Points& raw) {
    Points p = Resample(raw, DOLLAR_N);
    const glm::vec2 c = Centroid(p);
    p = RotateBy(p, -std::atan2(c.y - p[0].y, c.x - p[0].x));
    glm::vec2 lo = p[0], hi = p[0];
    for (auto& q : p) lo = glm::min(lo, q), hi = glm::max(hi, q);
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-6f));
    for (auto& q : p) q = q * (DOLLAR_SIZE / size);
    const glm::vec2 c2 = Centroid(p);
    for (auto& q : p) q -= c2;
    return p;
}

// The candidate rotated about its centroid (the origin, after Normalise) and compared point by
// point, without building the rotated copy.
float DistanceAtAngle(const Points& p, const Points& t, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    float d = 0.f;
    for (std::size_t i = 0; i < p.size(); ++i)
        d += glm::distance(glm::vec2(p[i].x * cs - p[i].y * sn, p[i].x * sn + p[i].y * cs), t[i]);
    return d / float(p.size());
}

float DistanceAtBestAngle(const Points& p, const Points& t) {
    float a = -DOLLAR_RANGE, b = DOLLAR_RANGE;
    float x1 = PHI * a + (1.f - PHI) * b, f1 = DistanceAtAngle(p, t, x1);
    float x2 = (1.f - PHI) * a + PHI * b, f2 = DistanceAtAngle(p, t, x2);
    while (std::fabs(b - a) > DOLLAR_PRECISION) {
        if (f1 < f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = PHI * a + (1.f - PHI) * b, f1 = DistanceAtAngle(p, t, x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = (1.f - PHI) * a + PHI * b, f2 = DistanceAtAngle(p, t, x2);
        }
    }
    return std::min(f1, f2);
}

// Index of the best template and its score.
std::pair<int, float> DollarRecognise(const Points& stroke, const std::vector<Points>& templates) {
    const Points p = Normalise(stroke);
    int best = -1;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const float d = DistanceAtBestAngle(p, templates[i]);
        if (d < bestDistance) bestDistance = d, best = int(i);
    }
    return {best, 1.f - bestDistance / (0.5f * std::sqrt(2.f * DOLLAR_SIZE * DOLLAR_SIZE))};
}

// --- Protractor ----------------------------------------------------------------------------
// Resampled to 16 points, translated to the centroid, turned to its indicative angle (snapped to
// the nearest of eight orientations, the orientation-sensitive variant: the game's shapes have a
// way up), flattened and scaled to unit length. The best rotation against a template has a closed
// form, and so does the similarity: 1 / acos(cosine at that rotation).

constexpr int PROTRACTOR_N = 16;
using Vector = std::array<float, 2 * PROTRACTOR_N>;

Vector Vectorise(const Points& raw) {
    Points p = Resample(raw, PROTRACTOR_N);
    const glm::vec2 c = Centroid(p);
    for (auto& q : p) q -= c;
    const float indicative = std::atan2(p[0].y, p[0].x);
    const float quarter = 3.14159265f / 4.f;
    const float delta = quarter * std::floor((indicative + quarter / 2.f) / quarter) - indicative;
    const float cs = std::cos(delta), sn = std::sin(delta);
    Vector v;
    float sum = 0.f;
    for (int i = 0; i < PROTRACTOR_N; ++i) {
        v[2 * i] = p[i].x * cs - p[i].y * sn;
        v[2 * i + 1] = p[i].x * sn + p[i].y * cs;
        sum += v[2 * i] * v[2 * i] + v[2 * i + 1] * v[2 * i + 1];
    }
    const float inverse = sum > 0.f ? 1.f / std::sqrt(sum) : 0.f;
    for (float& x : v) x *= inverse;
    return v;
}

float ProtractorSimilarity(const Vector& t, const Vector& g) {
    float a = 0.f, b = 0.f;
    for (int i = 0; i < 2 * PROTRACTOR_N; i += 2) {
        a += t[i] * g[i] + t[i + 1] * g[i + 1];
        b += t[i] * g[i + 1] - t[i + 1] * g[i];
    }
    const float angle = std::atan(b / a);
    const float cosine = std::clamp(a * std::cos(angle) + b * std::sin(angle), -1.f, 1.f);
    return 1.f / std::max(std::acos(cosine), 1e-6f);
}

std::pair<int, float> ProtractorRecognise(const Points& stroke, const std::vector<Vector>& templates) {
    const Vector g = Vectorise(stroke);
    int best = -1;
    float bestScore = 0.f;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const float score = ProtractorSimilarity(templates[i], g);
        if (score > bestScore) bestScore = score, best = int(i);
    }
    return {best, bestScore};
}

// --- inputs ------------------------------------------------------------------------------

struct Fixture {
    std::vector<Points> shapes = LoadReferences();
    std::vector<Points> strokes;  // screen pixels, y down
    Fixture() {
        std::mt19937 rng(7);
        std::normal_distribution<float> wobble(0.f, 2.5f);
        for (const Points& shape : shapes) {
            Points dense = Resample(shape, 65);
            Points stroke;
            for (auto& q : dense)
                stroke.push_back({300.f + 240.f * q.x + wobble(rng), 900.f - 240.f * q.y + wobble(rng)});
            strokes.push_back(std::move(stroke));
        }
    }
};

const Fixture& TheFixture() {
    static const Fixture f;
    return f;
}

// The best fit of the set, as the game's matcher finds it (shapes made ready once, as a peer's
// templates are).
void BM_MatcherAgainstAllShapes(benchmark::State& state) {
    const Fixture& f = TheFixture();
    std::vector<engine::StrokeMatcher::Shape> shapes;
    for (auto& s : f.shapes) shapes.emplace_back(s);
    const engine::StrokeSettings settings;
    std::size_t next = 0;
    int correct = 0, total = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        const auto best =
            engine::StrokeMatcher::Recognise(engine::StrokeMatcher::Stroke(f.strokes[own]), shapes, settings);
        benchmark::DoNotOptimize(best);
        correct += best.shape == int(own);
        ++total;
    }
    state.counters["top1"] = double(correct) / double(std::max(1, total));
}
BENCHMARK(BM_MatcherAgainstAllShapes);

std::vector<Points> DollarTemplates(const Fixture& f) {
    std::vector<Points> templates;
    for (auto& s : f.shapes) {
        Points screen;  // templates drawn the same way up as the strokes
        for (auto& q : s) screen.push_back({q.x, -q.y});
        templates.push_back(Normalise(screen));
    }
    return templates;
}

void BM_DollarOneAgainstAllTemplates(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const std::vector<Points> templates = DollarTemplates(f);
    std::size_t next = 0;
    int correct = 0, total = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        const auto result = DollarRecognise(f.strokes[own], templates);
        benchmark::DoNotOptimize(result);
        correct += result.first == int(own);
        ++total;
    }
    state.counters["top1"] = double(correct) / double(std::max(1, total));
}
BENCHMARK(BM_DollarOneAgainstAllTemplates);

// $1's score of a stroke against the one template shown, the stroke prepared too.
void BM_DollarOneOneTemplate(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const std::vector<Points> templates = DollarTemplates(f);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        benchmark::DoNotOptimize(DistanceAtBestAngle(Normalise(f.strokes[own]), templates[own]));
    }
}
BENCHMARK(BM_DollarOneOneTemplate);

std::vector<Vector> ProtractorTemplates(const Fixture& f) {
    std::vector<Vector> templates;
    for (auto& s : f.shapes) {
        Points screen;  // templates drawn the same way up as the strokes
        for (auto& q : s) screen.push_back({q.x, -q.y});
        templates.push_back(Vectorise(screen));
    }
    return templates;
}

void BM_ProtractorAgainstAllTemplates(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const std::vector<Vector> templates = ProtractorTemplates(f);
    std::size_t next = 0;
    int correct = 0, total = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        const auto result = ProtractorRecognise(f.strokes[own], templates);
        benchmark::DoNotOptimize(result);
        correct += result.first == int(own);
        ++total;
    }
    state.counters["top1"] = double(correct) / double(std::max(1, total));
}
BENCHMARK(BM_ProtractorAgainstAllTemplates);

// Protractor's score of a stroke against the one template shown, the stroke prepared too.
void BM_ProtractorOneTemplate(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const std::vector<Vector> templates = ProtractorTemplates(f);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        benchmark::DoNotOptimize(ProtractorSimilarity(templates[own], Vectorise(f.strokes[own])));
    }
}
BENCHMARK(BM_ProtractorOneTemplate);

// The game's own case: one stroke against the shape on screen, nothing prepared beforehand.
void BM_MatcherOneShapeUnprepared(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const engine::StrokeSettings settings;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        benchmark::DoNotOptimize(engine::StrokeMatcher::Judge(f.strokes[own], f.shapes[own], settings));
    }
}
BENCHMARK(BM_MatcherOneShapeUnprepared);

// As the detector judges in a duel: the shape shown made ready once (the detector keeps it until
// the spell changes), with the other shapes (held ready as its rivals) able to refuse the pass.
void BM_MatcherOneShapeWithRivals(benchmark::State& state) {
    const Fixture& f = TheFixture();
    std::vector<engine::StrokeMatcher::Shape> shapes;
    for (auto& s : f.shapes) shapes.emplace_back(s);
    const engine::StrokeSettings settings;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t own = next++ % f.strokes.size();
        benchmark::DoNotOptimize(engine::StrokeMatcher::Judge(engine::StrokeMatcher::Stroke(f.strokes[own]),
                                                              shapes[own], settings, shapes));
    }
}
BENCHMARK(BM_MatcherOneShapeWithRivals);

}  // namespace

BENCHMARK_MAIN();
