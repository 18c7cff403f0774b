// Saved-profile writes per second: the SQLite store (each write synced to disk) against the
// in-memory store. The file lives in the system's temporary folder, so the figures are those
// of that disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/store/MemoryProfile.h"
#include "platform/store/SqliteProfile.h"

namespace {

// A folder named with the process id, so two runs at the same time do not share a file. Each
// benchmark declares it before its store: locals are destroyed in reverse order, so the store is
// gone before its folder is deleted.
class BenchFolder {
public:
    BenchFolder()
        : _path(std::filesystem::temp_directory_path() / ("glyphcast-bench-profile-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
    }
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the process.
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::filesystem::path File() const { return _path / "profile.db"; }

private:
    std::filesystem::path _path;
};

std::unique_ptr<engine::ProfileBackend> Make(bool sqlite, const BenchFolder& folder) {
    if (!sqlite) return std::make_unique<engine::MemoryProfile>();
    auto opened = engine::SqliteProfile::Open(folder.File());
    if (!opened.profile) throw std::runtime_error(opened.error->message);
    // The move is needed because a member of a local is not moved implicitly, and a unique_ptr
    // cannot be copied.
    return std::move(opened.profile);
}

// Arg 0: 1 for SQLite, 0 for memory.
void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    int i = 0;
    for (auto _ : state) store->WriteInt("PlayerCoins", ++i);
    state.SetItemsProcessed(state.iterations());
}

void BM_SetFloat(benchmark::State& state) {
    BenchFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    float f = 0.0f;
    for (auto _ : state) store->WriteFloat("PlayerReward", f += 0.25f);
    state.SetItemsProcessed(state.iterations());
}

// Arg 1: the string's size in bytes.
void BM_SetString(benchmark::State& state) {
    BenchFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    std::string text(static_cast<std::size_t>(state.range(1)), 'x');
    int i = 0;
    for (auto _ : state) {
        // Changes one byte per pass, so consecutive writes differ: i = 1 gives 'b', i = 26 wraps
        // to 'a'. The text must not be empty; the smallest size registered is 16.
        text[0] = static_cast<char>('a' + ++i % 26);
        store->WriteString("PlayerName", text);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(1));
}

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = Make(state.range(0) != 0, folder);
    store->WriteInt("PlayerCoins", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->ReadInt("PlayerCoins"));
    state.SetItemsProcessed(state.iterations());
}

void BM_OpenExisting(benchmark::State& state) {
    BenchFolder folder;
    {
        // The inner scope destroys this store before the timed loop opens the file again.
        auto store = Make(true, folder);
        for (int i = 0; i < 25; ++i) store->WriteInt("Key" + std::to_string(i), i);
    }
    // The opened store is a temporary that dies at the end of the statement, so each pass times
    // closing as well as opening.
    for (auto _ : state) benchmark::DoNotOptimize(engine::SqliteProfile::Open(folder.File()).profile.get());
}

// Rates use wall time, because waiting for the disk uses hardly any CPU time.
BENCHMARK(BM_SetInt)->UseRealTime()->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK(BM_SetFloat)->UseRealTime()->ArgName("sqlite")->Arg(0)->Arg(1);
// Both stores with each of three sizes, six runs in all; 1 << 20 is 1 MiB.
BENCHMARK(BM_SetString)->UseRealTime()->ArgNames({"sqlite", "bytes"})->ArgsProduct({{0, 1}, {16, 65536, 1 << 20}});
BENCHMARK(BM_GetInt)->UseRealTime()->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK(BM_OpenExisting)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
