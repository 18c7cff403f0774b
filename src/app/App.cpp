/*
 * Brings up the desktop game, runs its frames and takes it all down again. Launch opens things in
 * dependency order and stops at the first failure with a message in _error; flags and null
 * pointers record how far it got, so the destructor can undo a partial start. Frame passes events
 * through _input, steps the engine and draws with the _view that UpdateViewport last computed. The
 * same _view maps touches, crops screenshots and turns canvas points back into touches, so it has
 * to be fresh before events are read.
 */
#include "app/App.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/ProfileInUsePrompt.h"
#include "app/Screenshot.h"
#include "content/GameContent.h"
#include "flow/ResultGameScreen.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/Screen.h"
#include "platform/runtime/Platform.h"
#include "platform/store/Profile.h"
#include "platform/store/ProfileRecovery.h"

namespace app {
namespace {
// The game viewport stands for a phone screen of about this width, so strokes are recorded
// as finely as on a phone whatever the window's size.
constexpr float PHONE_SCREEN_WIDTH_INCHES = 2.9f;
}  // namespace

App::App(Setup setup) : _setup(std::move(setup)) {}

// The explicit resets matter: left to member order, _atlas would go before _text, which was built
// on it, and both would outlive the renderer they were given. Users go before what they use: scene
// renderer, text and sprites, atlas, then the SDL renderer and window.
App::~App() {
    engine::Profile::Flush();
    if (_watching) SDL_DelEventWatch(&App::EventWatch, this);
    engine::SceneManager::Reset();
    _music.Close();
    _haptics.Close();
    _sceneRenderer.reset();
    _text.reset();
    _sprites.reset();
    _atlas.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_ttfStarted) TTF_Quit();
    if (_setup.keepLog) engine::DebugLog::SetSink(nullptr);
    if (_sdlStarted) SDL_Quit();
}

// SDL calls this while an event is being queued, ahead of Frame's polling, so the flush happens
// even if the system grants no further frame.
int App::EventWatch(void*, SDL_Event* event) {
    // Saves reach the disk before the system may end the process.
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING || event->type == SDL_QUIT)
        engine::Profile::Flush();
    return 0;
}

// Chooses the file, starts the log beside it, then opens it. Starting the log first lets it catch
// lines written while the profile is opened or recovered. A false return leaves Profile::Use
// uncalled and _error set.
bool App::OpenProfile() {
    std::filesystem::path path;
    if (_setup.options.profilePath) {
        path = *_setup.options.profilePath;
    } else if (char* pref = SDL_GetPrefPath("Glyphcast", "Glyphcast")) {
        path = std::filesystem::path(pref) / "profile.db";
        SDL_free(pref);
    } else {
        path = "profile.db";
    }
    if (_setup.keepLog) KeepLog(path.parent_path() / LOG_FILE_NAME);
    engine::RecoveredProfile recovered = engine::OpenProfileOrRecover(path);
    if (recovered.inUse && !PlayOnTemporaryProfile(path.string())) {
        _error = "the profile " + path.string() + " is in use by another Glyphcast that is running";
        return false;
    }
    engine::Profile::Use(std::move(recovered.backend));
    // Works before there is a window: Announce just stores the text, and its time runs down in
    // Frame.
    if (recovered.notice) Announce(*recovered.notice);
    return true;
}

void App::Announce(std::string text) {
    _notice = std::move(text);
    _noticeLeft = NOTICE_SECONDS;
    std::cerr << "glyphcast: " << _notice << "\n";
}

void App::KeepLog(const std::filesystem::path& file) {
    // Each run's log replaces the last; a log that cannot be written is only missed.
    auto out = std::make_shared<std::ofstream>(file, std::ios::trunc);
    const bool verbose = _setup.options.verbose;
    if (!*out) std::cerr << "glyphcast: cannot write the log file " << file << "\n";
    // The stream is shared because std::function needs a copyable target and an ofstream cannot be
    // copied. Capturing verbose by value keeps the sink from reaching back into this App.
    engine::DebugLog::SetSink([out, verbose](const std::string& line) {
        if (*out) *out << line << std::endl;  // kept even if the game is ended abruptly
        if (verbose) std::cout << line << '\n';
    });
}

bool App::Launch() {
    const AppOptions& o = _setup.options;
    if (o.safeArea) _safeArea = *o.safeArea;
    engine::Platform::Init();
#ifdef GLYPHCAST_SOURCE_ASSETS
    engine::Assets::SetFallbackRoot(GLYPHCAST_SOURCE_ASSETS);  // a game run from its build tree
#endif
    if (!o.assetsDir.empty()) engine::Assets::SetRoot(o.assetsDir);
    std::filesystem::path assets;
    try {
        assets = engine::Assets::Root();
    } catch (const std::exception& e) {
        _error = e.what();
        return false;
    }
    engine::Random::InitState(o.seed ? *o.seed
                                     : static_cast<std::uint64_t>(
                                           std::chrono::steady_clock::now().time_since_epoch().count()));

    // The mouse is turned into touch events, so one touch path serves both; the reverse is
    // switched off, or a finger would also arrive as a mouse press.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads this when a texture is created, so it has to be set before the atlas exists; 1
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // The frame's calls reach the renderer together, also when SDL_RENDER_DRIVER names the
    // driver (SDL then stops batching and draws call by call).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    _sdlStarted = true;
    if (const auto missing = MissingDisplay()) {
        _error = *missing;
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: rumble
    SDL_AddEventWatch(&App::EventWatch, this);
    _watching = true;

    // Settled before the window opens, so a player who declines the temporary profile leaves
    // without a game window appearing, and before scenes load, so they start with the profile in
    // place.
    if (!OpenProfile()) return false;

    _window = SDL_CreateWindow("Glyphcast", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth, o.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        _error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, AppOptions::MIN_SIDE, AppOptions::MIN_SIDE);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        _error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_StopTextInput();  // typing only while a name field is focused

    if (TTF_Init() != 0) {
        _error = std::string("cannot start the font engine: ") + TTF_GetError();
        return false;
    }
    _ttfStarted = true;
    try {
        _atlas = std::make_unique<TextureAtlas>(_renderer);
        _text = std::make_unique<TextRenderer>(_renderer, *_atlas, assets / "Fonts");
    } catch (const std::exception& e) {
        _error = e.what();
        return false;
    }
    _sprites = std::make_unique<SpriteCache>(_renderer, *_atlas);
    _sceneRenderer = std::make_unique<SceneRenderer>(_renderer, *_text, *_sprites);
    _music.Open();
    _haptics.Install();
    UpdateViewport();

    try {
        if (_setup.registerScenes) {
            _setup.registerScenes();
        } else {
            content::RegisterGameScenes();
            content::ValidateContent();
        }
        if (!engine::SceneManager::IsRegistered(_setup.firstScene)) {
            _error = "no scene " + std::to_string(_setup.firstScene) + " is registered";
            return false;
        }
        engine::SceneManager::LoadNow(_setup.firstScene);
    } catch (const std::exception& e) {
        _error = std::string("cannot load the game's content: ") + e.what();
        return false;
    }
    return true;
}

// SDL sizes windows in points but draws in pixels. With a 540x960 window and a 1080x1920 output,
// perPoint is (2, 2), so a top inset of 47 becomes 94 pixels. The floors of 1 keep a window with
// no size from causing a division by zero.
void App::UpdateViewport() {
    int w = 1, h = 1;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) SDL_GetWindowSize(_window, &w, &h);
    _drawable = {std::max(w, 1), std::max(h, 1)};
    int pointsW = w, pointsH = h;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    const glm::vec2 perPoint = glm::vec2(_drawable) / glm::vec2(std::max(pointsW, 1), std::max(pointsH, 1));
    _view = GameViewport::Fit(_drawable, {_safeArea.top * perPoint.y, _safeArea.right * perPoint.x,
                                          _safeArea.bottom * perPoint.y, _safeArea.left * perPoint.x});
    engine::Screen::SetDensity(_view.Mapping().PixelsPerUnit());
    // The viewport's pixels per inch, if it were a phone of that width, against the reference: 580
    // pixels across 2.9 inches count as 200 per inch, which is then divided by REFERENCE_DPI.
    engine::TouchInput::SetScreenDensity(static_cast<float>(_view.size.x) /
                                         (PHONE_SCREEN_WIDTH_INCHES * engine::TouchInput::REFERENCE_DPI));
}

void App::SetSafeArea(const SafeArea& insets) {
    _safeArea = insets;
    if (_renderer) UpdateViewport();
}

void App::Frame(float seconds) {
    const float dt = std::clamp(seconds, 0.f, MAX_STEP);
    const auto begin = std::chrono::steady_clock::now();
    UpdateViewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        _haptics.Handle(e);
        // Later events in this same batch must be mapped with the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) _sceneRenderer->ForgetWorldLayer();
        _input.Handle(e, engine::SceneManager::Active(), _view, _drawable);
    }
    engine::Engine::Step(dt);
    _input.Step(dt);
    _music.Sync(engine::SceneManager::Active());
    if (auto notice = _saveWatch.Check()) Announce(*notice);

    _caretClock += dt;
    if (_noticeLeft > 0.f) _noticeLeft -= dt;
    SceneRenderer::Overlay overlay;
    overlay.ink = _input.Ink();
    overlay.pressed = _input.PressedButton();
    overlay.editing = _input.EditedField();
    overlay.caretOn = std::fmod(_caretClock, 1.f) < 0.55f;
    if (_noticeLeft > 0.f) {
        overlay.notice = _notice;
        // Full strength until half a second is left, then a fade: 0.25 seconds left gives an alpha
        // of 0.5.
        overlay.noticeAlpha = std::clamp(_noticeLeft / 0.5f, 0.f, 1.f);
    }
    _sceneRenderer->Draw(engine::SceneManager::Active(), _view, dt, overlay);
    _text->EndFrame();
    _sprites->EndFrame();
    _atlas->EndFrame();
    const auto end = std::chrono::steady_clock::now();
    // Taken before the screenshot and the present, so the figure leaves out file writing and the
    // wait for vsync.
    _stats.Add(std::chrono::duration<double, std::milli>(end - begin).count());

    // Read back before presenting, since SDL does not promise the back buffer's contents
    // afterwards.
    if (_input.TakeScreenshotRequest()) SaveScreenshot("shot-" + std::to_string(++_shotCount));
    SDL_RenderPresent(_renderer);
}

std::optional<std::string> App::MissingDisplay() {
    // With no display at all SDL falls back to drawing off screen, where nobody could play.
    // Asking for such a driver by name (automated runs do) is fine.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An offscreen or dummy driver passes if SDL_VIDEODRIVER equals it exactly; with the variable
    // unset, landing on either one means no display was found.
    if ((driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return std::nullopt;
    return "no display was found (no X11, Wayland or console video); to play headless, run the "
           "runner instead: glyphcast-sim --duels 10 (see glyphcast-sim --help)";
}

// Looked up again on each call, so a window moved to another display takes on that display's rate.
// 60 Hz gives 16666 microseconds.
std::chrono::microseconds App::FrameLength() const {
    SDL_DisplayMode mode{};
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    const int hz = SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : DEFAULT_REFRESH_HZ;
    return std::chrono::microseconds(1000000 / hz);
}

// The variable next is the time the coming frame is due. Adding one frame length to the old value,
// not to the current time, keeps small delays from adding up; holding it to at most one frame
// length in the past stops a long stall from being followed by a long burst of unpaced frames.
int App::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    while (!_input.QuitRequested() && !engine::Platform::QuitRequested()) {
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        Frame(seconds);
        // No faster than the display shows: vsync may be missing, or claimed and not kept
        // (software drawing), so the loop waits out what is left of the display's frame.
        next = std::max(next + FrameLength(), Clock::now() - FrameLength());
        if (const auto left = next - Clock::now(); left > std::chrono::milliseconds(1))
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    }
    // Comes before the last flush, so anything it changes in the profile is saved too.
    ResultGameScreen::FinishPaymentsInFlight();
    engine::Profile::Flush();
    return 0;
}

Picture App::Capture() const {
    return Screenshot::Capture(_renderer, SDL_Rect{_view.origin.x, _view.origin.y, _view.size.x, _view.size.y});
}

bool App::SaveScreenshot(const std::string& name) {
    if (_setup.options.screenshotDir.empty()) {
        engine::DebugLog::Log("Screenshot not saved: no --screenshot-dir given");
        return false;
    }
    const auto file = _setup.options.screenshotDir / (Screenshot::FileName(name) + ".png");
    std::string error;
    if (!Screenshot::SavePng(Capture(), file, error)) {
        engine::DebugLog::Log("Screenshot not saved: " + error);
        return false;
    }
    engine::DebugLog::Log("Screenshot saved: " + file.string());
    return true;
}

// Adds the viewport's offset, then scales to the 0 to 1 range SDL uses for fingers: pixel (220,
// 480) with origin (100, 0) in a 1280x960 drawable gives (0.25, 0.5).
glm::vec2 App::ViewportToTouch(glm::vec2 v) const {
    const glm::vec2 p = v + glm::vec2(_view.origin);
    return p / glm::vec2(_drawable);
}

glm::vec2 App::CanvasToTouch(glm::vec2 canvas) const { return ViewportToTouch(_view.Mapping().ToPixels(canvas)); }

}  // namespace app
