#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SpriteArt.h"
#include "app/UiLayout.h"
#include "platform/core/SceneObject.h"

namespace app_testing {

class ScreenReader;

// An object of the active scene on a screen canvas, by name (none when it is not shown), and
// whether it shows at more than half its size (a pop-up grown in), as the scenes were written.
const app::UiPlacement* Shown(const std::vector<app::UiPlacement>& layout, const std::string& name);
bool IsShown(const std::string& name);

// Runs the desktop game in the test's process without a screen: the dummy video driver, the
// software renderer (the same pixels everywhere) and silent audio, with a profile of its own
// in a temporary folder. Touches are injected as the window's finger events, so they travel
// the same way as the player's.
class AppHarness {
public:
    struct Options {
        std::function<void()> registerScenes;  // the game's scenes when empty
        int firstScene = 0;
        std::filesystem::path screenshotDir;
        int width = app::AppOptions::DEFAULT_WIDTH;
        int height = app::AppOptions::DEFAULT_HEIGHT;
        std::uint64_t seed = 7;
        std::optional<std::string> profileBytes;  // written to the profile file before the start
        std::optional<app::SafeArea> safeArea;    // window pixels
    };
    explicit AppHarness(Options options);
    ~AppHarness();

    app::App& App() { return *_app; }
    const app::App& App() const { return *_app; }
    const std::filesystem::path& ProfilePath() const { return _profile; }

    static constexpr float STEP = 1.f / 60.f;
    void Frames(int count, float step = STEP);
    void Seconds(float seconds, float step = STEP);
    // Frames until the condition holds, at most `limit` seconds; whether it came true.
    bool Until(const std::function<bool()>& condition, float limit, float step = STEP);

    // A tap at a canvas point (down, a frame, up, a frame).
    void Tap(glm::vec2 canvas);
    // The parts of a touch, for tests that look in between; each returns the finger's id.
    std::int64_t Down(glm::vec2 canvas);
    void Move(std::int64_t finger, glm::vec2 canvas);
    void Up(std::int64_t finger, glm::vec2 canvas);
    // Any other window event (keys, typed text).
    static void PushEvent(const SDL_Event& event);
    // Taps the middle of the shown interface object of that name; false when none shows.
    bool TapShown(const std::string& name);
    // Taps the middle of an interface object.
    bool TapObject(const engine::SceneObject& object);
    // A finger stroke through viewport pixels, one move per frame spaced `pixelsPerFrame`.
    void Stroke(const std::vector<glm::vec2>& viewportPoints, float pixelsPerFrame = 24.f);

    // Where an interface object's centre is drawn on the canvas (none when it is not shown).
    std::optional<glm::vec2> CanvasCenter(const engine::SceneObject& object) const;
    // The interface of the active scene as this window lays it out.
    std::vector<app::UiPlacement> Layout() const;
    // The last frame, read in this window's canvas units.
    ScreenReader Screen() const;

private:
    void Push(std::uint32_t type, glm::vec2 touch, std::int64_t finger);

    std::filesystem::path _folder;
    std::filesystem::path _profile;
    std::unique_ptr<app::App> _app;
    std::int64_t _fingerId = 100;
};

// Reading a captured frame: colours in 0..1, points in canvas units (1080 x 1920, y up), where
// the mapping puts them (by default a frame that is all safe area).
class ScreenReader {
public:
    explicit ScreenReader(app::Picture picture)
        : _p(std::move(picture)), _mapping(glm::vec2(static_cast<float>(_p.width), static_cast<float>(_p.height))) {}
    ScreenReader(app::Picture picture, const app::CanvasMapping& mapping) : _p(std::move(picture)), _mapping(mapping) {}
    const app::Picture& Picture() const { return _p; }
    glm::vec4 At(glm::vec2 canvas) const;
    // Share of the pixels in a canvas box whose colour lies within `tolerance` (per channel) of `color`.
    float Share(glm::vec2 center, glm::vec2 size, glm::vec3 color, float tolerance) const;
    // How many distinct colours (quantised to 4 bits a channel) a box shows: a blank box has 1.
    int Variety(glm::vec2 center, glm::vec2 size) const;
    // Mean colour of a box.
    glm::vec3 Mean(glm::vec2 center, glm::vec2 size) const;

private:
    glm::ivec2 ToPixel(glm::vec2 canvas) const;
    app::Picture _p;
    app::CanvasMapping _mapping;
};

}  // namespace app_testing
