// The whole game without drawing, in the release build:
//   BM_StartUp      the main scene built and its first frame run, from the content's
//                   registration and check and the profile's opening (a new profile, or a
//                   saved one on disk); the first pass of the process is also reported alone;
//   BM_DuelFrame    one frame of the main scene while a duel is in progress: the opponent
//                   draws and casts, the bot traces the player's strokes through the touch
//                   layer; the bot's own work before each frame is not counted;
//   BM_RunnerSpeed  the headless runner (boot, tutorial, N duels at its default step), as game
//                   seconds simulated per second of the thread's CPU time: on a shared machine
//                   wall time also counts the time other programs held the processor.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "GameBench.h"
#include "platform/core/Time.h"
#include "platform/store/ProfileRecovery.h"
#include "sim/SimRunner.h"
#include "spells/CatalogueCache.h"

namespace {
using Clock = std::chrono::steady_clock;
using gamebench::FRAME;

constexpr double FRAME_120HZ_MS = 1000.0 / 120.0;

// --- start-up ----------------------------------------------------------------------------

class ProfileFile {
public:
    ProfileFile()
        : _dir(std::filesystem::temp_directory_path() / ("glyphcast-bench-game-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~ProfileFile() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::filesystem::path Path() const { return _dir / "profile.db"; }

private:
    std::filesystem::path _dir;
};

// A saved profile of a player some 20 duels in, written once per process.
const ProfileFile& SavedProfile() {
    static const ProfileFile file = [] {
        ProfileFile f;
        gamebench::FreshGame();
        engine::Profile::Use(engine::OpenProfileOrRecover(f.Path()).backend);
        sim::SimRunner({20, 0.8f, 3}).Run();
        engine::Profile::Flush();
        engine::Platform::Reset();
        engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
        return f;
    }();
    return file;
}

double g_firstStartUpMs = -1.0;

// Arg 0: a new in-memory profile; 1: the saved profile file.
void BM_StartUp(benchmark::State& state) {
    const bool saved = state.range(0) != 0;
    if (saved) SavedProfile();
    std::vector<double> ms;
    for (auto _ : state) {
        engine::Platform::Reset();
        engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
        CatalogueCache::Clear();  // every pass reads the catalogues again
        const auto t0 = Clock::now();
        if (saved) engine::Profile::Use(engine::OpenProfileOrRecover(SavedProfile().Path()).backend);
        content::RegisterGameScenes();
        content::ValidateContent();
        engine::SceneManager::LoadNow(content::MAIN_SCENE);
        engine::Engine::Step(FRAME);
        const auto t1 = Clock::now();
        const double m = gamebench::Seconds(t1 - t0) * 1e3;
        if (g_firstStartUpMs < 0) g_firstStartUpMs = m;
        ms.push_back(m);
        state.SetIterationTime(m / 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["first_in_process_ms"] = g_firstStartUpMs;
    state.counters["goal_ratio"] = ms[ms.size() / 2] / 100.0;  // goal: at most 100 ms
}
BENCHMARK(BM_StartUp)->ArgName("saved")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// --- one duel frame ----------------------------------------------------------------------

void BM_DuelFrame(benchmark::State& state) {
    static gamebench::DuelDriver driver;
    std::vector<double> us;
    us.reserve(1 << 20);
    const int duelsBefore = driver.Duels();
    for (auto _ : state) {
        state.PauseTiming();
        driver.ToDuel();
        state.ResumeTiming();
        const double s = driver.Frame();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    state.counters["mean_us"] = mean;
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["share_of_120Hz_pct"] = 100.0 * mean / 1e3 / FRAME_120HZ_MS;  // goal: at most 5
    state.counters["duels"] = driver.Duels() - duelsBefore;
}
BENCHMARK(BM_DuelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100000);

// --- the runner --------------------------------------------------------------------------

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Arg: duels per run. Each run starts from a new profile (boot scene and tutorial included).
void BM_RunnerSpeed(benchmark::State& state) {
    const int duels = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, cpuSeconds = 0.0, frames = 0.0;
    for (auto _ : state) {
        engine::Platform::Reset();
        engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
        const double t0 = ThreadCpuSeconds();
        const sim::RunSummary summary = sim::SimRunner({duels, 0.8f, 1}).Run();
        const double t1 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        gameSeconds += summary.gameSeconds;
        cpuSeconds += t1 - t0;
        frames += static_cast<double>(summary.frames);
    }
    const double speed = gameSeconds / cpuSeconds;
    state.counters["game_s_per_cpu_s"] = speed;
    state.counters["goal_ratio"] = speed / 10'000.0;  // goal: at least 10,000
    state.counters["cpu_us_per_frame"] = 1e6 * cpuSeconds / frames;
    state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunnerSpeed)->ArgName("duels")->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
