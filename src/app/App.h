#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/GameViewport.h"
#include "app/InputRouter.h"
#include "app/MusicPlayer.h"
#include "app/RumbleHaptics.h"
#include "app/SafeArea.h"
#include "app/SaveWatch.h"
#include "app/SceneRenderer.h"
#include "app/SpriteArt.h"
#include "app/SpriteCache.h"
#include "app/TextRenderer.h"
#include "platform/runtime/Platform.h"

namespace app {

// The desktop game: a portrait window, the frame loop, and the parts that turn the scene
// into pixels and sound and the player's touches into the game's input. Launch opens
// everything and loads the first scene; each Frame reads the window's events, steps the
// engine, syncs the music and draws. Run is the loop of real frames at 60 Hz; automated
// runs call Frame themselves with the steps they choose.
class App {
public:
    struct Setup {
        AppOptions options;
        // Registers the scenes (the game's own when empty).
        std::function<void()> registerScenes;
        int firstScene = 0;
        bool keepLog = true;  // debug-log lines go to a log file beside the profile
    };

    explicit App(Setup setup);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window and everything else, loads the first scene. On failure returns false
    // and Error() says what went wrong.
    bool Launch();
    const std::string& Error() const { return _error; }

    // One frame of `seconds` (clamped to MAX_STEP): events, engine step, music, drawing.
    void Frame(float seconds);
    // Real frames until the player quits; returns the exit code.
    int Run();
    bool QuitRequested() const { return _input.QuitRequested() || engine::Platform::QuitRequested(); }
    // The screen's notches and rounded corners, in window pixels; the interface keeps clear.
    void SetSafeArea(const SafeArea& insets);
    // Shows a one-line notice over the game for NOTICE_SECONDS (also written to standard error).
    void Announce(std::string text);

    // The last frame's pixels of the game viewport.
    Picture Capture() const;
    // Geometry calls the last frame took (one per run of the same texture and blend).
    int DrawCalls() const { return _sceneRenderer ? _sceneRenderer->DrawCalls() : 0; }
    // How often the still part of the world has been drawn into its layer.
    long WorldLayerRedraws() const { return _sceneRenderer ? _sceneRenderer->WorldLayerRedraws() : 0; }
    // Saves the last frame as <screenshot-dir>/<name>.png; false when there is no folder or
    // the file cannot be written (the reason goes to the debug log).
    bool SaveScreenshot(const std::string& name);

    // For automated runs: the window's normalised finger position of a canvas point.
    glm::vec2 CanvasToTouch(glm::vec2 canvas) const;
    glm::vec2 ViewportToTouch(glm::vec2 viewportPixel) const;
    const GameViewport& Viewport() const { return _view; }
    SDL_Window* Window() const { return _window; }
    FrameStats& Stats() { return _stats; }
    const MusicPlayer& Music() const { return _music; }
    const std::string& Notice() const { return _notice; }

    static constexpr float MAX_STEP = 1.f / 20.f;
    static constexpr float NOTICE_SECONDS = 6.f;
    static constexpr const char* LOG_FILE_NAME = "glyphcast.log";
    static constexpr int DEFAULT_REFRESH_HZ = 60;  // when the display does not say

private:
    static int EventWatch(void* self, SDL_Event* event);
    // False when the player chose to quit rather than share a profile in use.
    bool OpenProfile();
    void KeepLog(const std::filesystem::path& file);
    // Why the game cannot be shown (no display at all), or nothing.
    static std::optional<std::string> MissingDisplay();
    std::chrono::microseconds FrameLength() const;
    void UpdateViewport();

    Setup _setup;
    std::string _error;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _sdlStarted = false;
    bool _ttfStarted = false;
    bool _watching = false;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<TextureAtlas> _atlas;  // shared by the text and the pictures
    std::unique_ptr<SpriteCache> _sprites;
    std::unique_ptr<SceneRenderer> _sceneRenderer;
    InputRouter _input;
    MusicPlayer _music;
    RumbleHaptics _haptics;
    GameViewport _view;
    SafeArea _safeArea{0.f, 0.f, 0.f, 0.f};
    glm::ivec2 _drawable{1, 1};
    FrameStats _stats;
    std::string _notice;
    float _noticeLeft = 0.f;
    SaveWatch _saveWatch;
    float _caretClock = 0.f;
    int _shotCount = 0;
};

}  // namespace app
