// Drawing a scripted duel with the front end at 540 x 960: the bot plays the main scene (as in
// bench_game's duel frames) and each frame is drawn by the game's SceneRenderer. Reports the
// geometry calls per frame (on the screen, and into the world layer when it is drawn again), the
// triangles handed to the renderer for the screen (llvmpipe's work on the drawing thread grows
// with them) and the CPU time to draw it up to the point where the pixels can be read back: of the drawing
// thread (the game's own work and what the renderer does on it), and of the whole process (the
// OpenGL renderer on llvmpipe rasterises on threads of its own), over all frames and over the
// steady ones past the first half second. One benchmark per renderer: software, and OpenGL
// where present.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameBench.h"
#include "app/SceneRenderer.h"
#include "app/SpriteCache.h"
#include "app/TextRenderer.h"
#include "app/TextureAtlas.h"
#include "platform/assets/Assets.h"

namespace {
constexpr int WIDTH = 540, HEIGHT = 960;
// The first half second of the duel also makes what later frames reuse (the renderer's compiled
// shaders, the pictures and texts in the atlas); the steady figures leave it out.
constexpr int FIRST_FRAMES = 30;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct CpuTime {
    double thread = 0.0, process = 0.0;
};

// A hidden window with the named renderer, and the front end's drawing parts on it.
class Screen {
public:
    explicit Screen(const char* driver) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // as the game draws
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
        const Uint32 flags = SDL_WINDOW_HIDDEN | (std::string(driver) == "opengl" ? SDL_WINDOW_OPENGL : 0);
        _window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, flags);
        if (_window) _renderer = SDL_CreateRenderer(_window, -1, 0);
        SDL_RendererInfo info{};
        if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || std::string(info.name) != driver) return;
        _atlas = std::make_unique<app::TextureAtlas>(_renderer);
        _text = std::make_unique<app::TextRenderer>(_renderer, *_atlas, engine::Assets::Root() / "Fonts");
        _sprites = std::make_unique<app::SpriteCache>(_renderer, *_atlas);
        _scene = std::make_unique<app::SceneRenderer>(_renderer, *_text, *_sprites);
    }
    ~Screen() {
        _scene.reset();
        _sprites.reset();
        _text.reset();
        _atlas.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        TTF_Quit();
        SDL_Quit();
    }
    bool Ready() const { return _scene != nullptr; }

    // Draws the active scene; returns the CPU seconds it took.
    CpuTime Draw() {
        const CpuTime t0{CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)};
        _scene->Draw(engine::SceneManager::Active(), app::GameViewport::Fit({WIDTH, HEIGHT}), gamebench::FRAME, {});
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // waits for the drawing
        const CpuTime t1{CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)};
        _text->EndFrame();
        _sprites->EndFrame();
        _atlas->EndFrame();
        SDL_RenderPresent(_renderer);
        return {t1.thread - t0.thread, t1.process - t0.process};
    }
    int DrawCalls() const { return _scene->DrawCalls(); }
    int AtlasEmptyings() const { return _atlas->Emptyings(); }
    int WorldLayerCalls() const { return _scene->WorldLayerCalls(); }
    std::size_t WorldTriangles() const { return _scene->WorldTriangles(); }
    std::size_t Triangles() const { return _scene->Triangles(); }
    long ShapePicturesDrawn() const { return _scene->ShapePicturesDrawn(); }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<app::TextureAtlas> _atlas;
    std::unique_ptr<app::TextRenderer> _text;
    std::unique_ptr<app::SpriteCache> _sprites;
    std::unique_ptr<app::SceneRenderer> _scene;
};

void DrawDuel(benchmark::State& state, const char* driver) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Screen screen(driver);
    if (!screen.Ready()) {
        state.SkipWithError((std::string("no ") + driver + " renderer here: " + SDL_GetError()).c_str());
        return;
    }
    gamebench::DuelDriver duel;
    CpuTime cpu, steady;  // steady: past the first frames, which make the renderer's shaders and pictures
    double calls = 0.0, layerCalls = 0.0, worldTriangles = 0.0, triangles = 0.0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        duel.ToDuel();
        duel.Frame();
        state.ResumeTiming();
        const CpuTime s = screen.Draw();
        state.SetIterationTime(s.process);
        cpu.thread += s.thread;
        cpu.process += s.process;
        if (++frame > FIRST_FRAMES) {
            steady.thread += s.thread;
            steady.process += s.process;
        }
        calls += screen.DrawCalls();
        layerCalls += screen.WorldLayerCalls();
        worldTriangles += static_cast<double>(screen.WorldTriangles());
        triangles += static_cast<double>(screen.Triangles());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["thread_cpu_ms_per_frame"] = 1e3 * cpu.thread / frames;
    state.counters["process_cpu_ms_per_frame"] = 1e3 * cpu.process / frames;
    const double steadyFrames = std::max(1.0, frames - FIRST_FRAMES);
    state.counters["steady_thread_cpu_ms_per_frame"] = 1e3 * steady.thread / steadyFrames;
    state.counters["steady_process_cpu_ms_per_frame"] = 1e3 * steady.process / steadyFrames;
    state.counters["draw_calls_per_frame"] = calls / frames;
    state.counters["world_layer_calls_per_frame"] = layerCalls / frames;
    state.counters["world_triangles_per_frame"] = worldTriangles / frames;  // besides the layer's
    state.counters["triangles_per_frame"] = triangles / frames;             // all, to the screen
    state.counters["atlas_emptyings"] = screen.AtlasEmptyings();  // each uploads the pictures again
    state.counters["shape_pictures_per_frame"] = static_cast<double>(screen.ShapePicturesDrawn()) / frames;
}

void BM_DrawDuelSoftware(benchmark::State& s) { DrawDuel(s, "software"); }
void BM_DrawDuelOpenGL(benchmark::State& s) { DrawDuel(s, "opengl"); }
}  // namespace

BENCHMARK(BM_DrawDuelSoftware)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_DrawDuelOpenGL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_MAIN();
