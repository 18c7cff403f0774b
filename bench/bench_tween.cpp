// The tween step under load: 10,000 float tweens from 0 to 1 over 1 s, stepped at 1/60 s until
// they are all done, beside the tweeny library doing the same work in the same run. Reports the
// time per tween and step, and heap allocations per step and per created tween.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace {
long g_allocations = 0;
}

namespace {
// Kept out of line so the compiler does not pair a new expression with free() itself.
[[gnu::noinline]] void* Take(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {
constexpr int TWEENS = 10'000;
constexpr float STEP = 1.f / 60.f;

struct Figures {
    long steps = 0;
    long createAllocs = 0;
    long stepAllocs = 0;
    long runs = 0;
};

// Allocations of the first batch built in the process, while the tween pool is still empty.
double g_coldAllocsPerTween = -1.0;

void Report(benchmark::State& state, const Figures& f) {
    const double tweenSteps = static_cast<double>(f.steps) * TWEENS;
    state.counters["ns_per_tween_step"] =
        benchmark::Counter(tweenSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_tween_step"].value = tweenSteps;
    state.counters["allocs_per_step"] = static_cast<double>(f.stepAllocs) / static_cast<double>(f.steps);
    state.counters["allocs_per_tween"] = static_cast<double>(f.createAllocs) / (static_cast<double>(f.runs) * TWEENS);
    state.counters["steps_per_run"] = static_cast<double>(f.steps) / static_cast<double>(f.runs);
}

void EngineTweens(benchmark::State& state, bool linear) {
    using namespace engine;
    std::vector<float> values(TWEENS);
    Figures f;
    Time::Reset();
    TweenManager::KillAll();
    for (auto _ : state) {
        state.PauseTiming();
        long before = g_allocations;
        for (int i = 0; i < TWEENS; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            *v = 0.f;
            Tween t = TweenManager::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 1.f);
            if (linear) t.Eased(Ease::Linear);
        }
        f.createAllocs += g_allocations - before;
        if (g_coldAllocsPerTween < 0.0) g_coldAllocsPerTween = static_cast<double>(g_allocations - before) / TWEENS;
        ++f.runs;
        state.ResumeTiming();
        before = g_allocations;
        while (TweenManager::ActiveCount() > 0) {
            Time::BeginFrame(STEP);
            TweenManager::Step(Time::DeltaTime());
            ++f.steps;
        }
        f.stepAllocs += g_allocations - before;
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, f);
    state.counters["cold_allocs_per_tween"] = g_coldAllocsPerTween;
}

void TweenyTweens(benchmark::State& state, bool linear) {
    std::vector<float> values(TWEENS);
    std::vector<tweeny::tween<float>> tweens;
    Figures f;
    for (auto _ : state) {
        state.PauseTiming();
        tweens.clear();
        long before = g_allocations;
        tweens.reserve(TWEENS);
        for (int i = 0; i < TWEENS; ++i) {
            auto t = tweeny::from(0.f).to(1.f).during(1000);
            if (linear)
                t.via(tweeny::easing::linear);
            else
                t.via(tweeny::easing::quadraticOut);
            tweens.push_back(std::move(t));
        }
        f.createAllocs += g_allocations - before;
        ++f.runs;
        state.ResumeTiming();
        before = g_allocations;
        // The same stop rule: step until every tween has reached its end.
        for (bool running = true; running;) {
            running = false;
            for (std::size_t i = 0; i < tweens.size(); ++i) {
                values[i] = tweens[i].step(STEP);
                running |= tweens[i].progress() < 1.f;
            }
            ++f.steps;
        }
        f.stepAllocs += g_allocations - before;
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, f);
}

// The life of a sequence as the game makes them by the hundred (a stroke's segment, a card
// sliding by): built, played to its end and torn down. Reports the heap allocations of a whole
// life once the pools are warm; its callbacks capture a pointer only, so the count is the
// sequence's own.
constexpr int SEQUENCES = 1'000;

void BM_SequenceLife(benchmark::State& state) {
    using namespace engine;
    std::vector<float> values(2 * SEQUENCES);
    long calls = 0, lives = 0, allocs = 0;
    Time::Reset();
    TweenManager::KillAll();
    for (auto _ : state) {
        const long before = g_allocations;
        for (int i = 0; i < SEQUENCES; ++i) {
            float* a = &values[static_cast<std::size_t>(2 * i)];
            float* b = a + 1;
            *a = *b = 0.f;
            Sequence::Create()
                .ThenWait(0.1f)
                .ThenCall([&calls] { ++calls; })
                .Then(TweenManager::To<float>([a] { return *a; }, [a](const float& x) { *a = x; }, 1.f, 0.3f))
                .With(TweenManager::To<float>([b] { return *b; }, [b](const float& x) { *b = x; }, 1.f, 0.3f))
                .ThenCall([&calls] { ++calls; });
        }
        while (TweenManager::ActiveCount() > 0) {
            Time::BeginFrame(STEP);
            TweenManager::Step(Time::DeltaTime());
        }
        // The first round fills the pools; what counts is the game's steady state.
        if (lives > 0) allocs += g_allocations - before;
        lives += SEQUENCES;
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(lives), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_sequence"] =
        lives > SEQUENCES ? static_cast<double>(allocs) / static_cast<double>(lives - SEQUENCES) : 0.0;
    benchmark::DoNotOptimize(calls);
}

void BM_EngineLinear(benchmark::State& s) { EngineTweens(s, true); }
void BM_EngineDefaultEase(benchmark::State& s) { EngineTweens(s, false); }
void BM_TweenyLinear(benchmark::State& s) { TweenyTweens(s, true); }
void BM_TweenyQuadOut(benchmark::State& s) { TweenyTweens(s, false); }
}  // namespace

BENCHMARK(BM_EngineLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenyLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDefaultEase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenyQuadOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequenceLife)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
