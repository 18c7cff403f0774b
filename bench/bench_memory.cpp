// Memory over a long run: one headless run of 1,000 duels from a new profile, with the
// process's peak resident memory (VmHWM) and current resident memory (VmRSS) read after the
// 100th and after the 1,000th duel, and what the game holds at those moments: the main
// scene's objects and components, running tweens and routines, recorded haptics and log
// lines, and the block pool's size. A run that holds nothing from one duel to the next shows
// the same figures at both points. Its own executable, so no other benchmark raises the peak
// first.
#include <benchmark/benchmark.h>

#include <functional>

#include "GameBench.h"
#include "platform/core/BlockPool.h"
#include "platform/core/DebugLog.h"
#include "platform/core/RoutineRunner.h"
#include "platform/presentation/Haptics.h"
#include "platform/tween/TweenManager.h"
#include "sim/SimRunner.h"

namespace {

struct Snapshot {
    gamebench::Memory memory;
    long objects = 0;
    long components = 0;
    long tweens = 0;
    long routines = 0;
    long haptics = 0;
    long logLines = 0;
    double poolKiB = 0;
};

Snapshot Take() {
    Snapshot s;
    s.memory = gamebench::ReadMemory();
    std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
        ++s.objects;
        s.components += static_cast<long>(o.Components().size());
        for (auto& c : o.Children()) walk(*c);
    };
    if (engine::Scene* scene = engine::SceneManager::Active())
        for (auto& r : scene->Roots()) walk(*r);
    s.tweens = engine::TweenManager::ActiveCount();
    s.routines = static_cast<long>(engine::RoutineRunner::Count());
    s.haptics = static_cast<long>(engine::Haptics::Played().size());
    s.logLines = static_cast<long>(engine::DebugLog::Lines().size());
    s.poolKiB = static_cast<double>(engine::BlockPool::HeldBytes()) / 1024.;
    return s;
}

void BM_MemoryOver1000Duels(benchmark::State& state) {
    Snapshot at100, at1000;
    for (auto _ : state) {
        gamebench::FreshGame();
        const sim::RunSummary summary = sim::SimRunner({1000, 0.8f, 1}).Run([&](const sim::DuelRecord& d) {
            if (d.number == 100) at100 = Take();
            if (d.number == 1000) at1000 = Take();
        });
        benchmark::DoNotOptimize(summary.duels);
    }
    auto put = [&](const char* name, double a, double b) {
        state.counters[std::string(name) + "_at100"] = a;
        state.counters[std::string(name) + "_at1000"] = b;
    };
    put("peak_KiB", static_cast<double>(at100.memory.peakKiB), static_cast<double>(at1000.memory.peakKiB));
    put("rss_KiB", static_cast<double>(at100.memory.residentKiB), static_cast<double>(at1000.memory.residentKiB));
    put("objects", static_cast<double>(at100.objects), static_cast<double>(at1000.objects));
    put("components", static_cast<double>(at100.components), static_cast<double>(at1000.components));
    put("tweens", static_cast<double>(at100.tweens), static_cast<double>(at1000.tweens));
    put("routines", static_cast<double>(at100.routines), static_cast<double>(at1000.routines));
    put("haptics_recorded", static_cast<double>(at100.haptics), static_cast<double>(at1000.haptics));
    put("log_lines", static_cast<double>(at100.logLines), static_cast<double>(at1000.logLines));
    put("block_pool_KiB", at100.poolKiB, at1000.poolKiB);
    state.counters["peak_growth_KiB"] = static_cast<double>(at1000.memory.peakKiB - at100.memory.peakKiB);
}
BENCHMARK(BM_MemoryOver1000Duels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
