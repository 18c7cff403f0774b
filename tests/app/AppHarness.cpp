/*
 * Runs the app inside a test, feeds it SDL events, steps it frame by frame and reads back its
 * layout and pixels. Input helpers only queue events, so Tap and Stroke run a frame after each
 * one, while Down, Move and Up leave the stepping to the test. The app itself converts canvas
 * points and viewport pixels to touch coordinates. Platform and profile state is shared by the
 * whole process, so it is reset around each harness and only one should live at a time.
 */
#include "AppHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "app/UiLayout.h"
#include "platform/core/SceneManager.h"
#include "platform/runtime/Platform.h"
#include "platform/store/Profile.h"

namespace app_testing {

// The result points into the given layout, which must outlive it; TapShown keeps its layout in a
// local for this reason. When several objects share a name, the first one wins.
const app::UiPlacement* Shown(const std::vector<app::UiPlacement>& layout, const std::string& name) {
    for (const auto& p : layout)
        if (p.object->Name() == name) return &p;
    return nullptr;
}

// Only the scale matters here, so the layout is made without this window's mapping. A mirrored
// object at scale (-1, 1) counts as shown, one at (1, 0.5) does not, as both axes must exceed one
// half.
bool IsShown(const std::string& name) {
    const engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return false;
    const auto layout = app::LayoutInterface(*scene);
    const auto* p = Shown(layout, name);
    return p && std::abs(p->scale.x) > 0.5f && std::abs(p->scale.y) > 0.5f;
}

// The variables have to be set before the app starts SDL, which reads them when it picks its
// drivers. The final 1 overrides values from the developer's own environment.
AppHarness::AppHarness(Options o) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes running side by side apart, the counter keeps harnesses
    // within one process apart. Whatever an earlier process with the same id left behind is
    // removed below.
    static int counter = 0;
    _folder = std::filesystem::temp_directory_path() /
              ("glyphcast-app-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _profile = _folder / "profile.db";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Launch. Empty content still creates a file; leaving the option unset creates none.
    if (o.profileBytes) std::ofstream(_profile, std::ios::binary) << *o.profileBytes;
    engine::Platform::Reset();
    app::AppOptions options;
    options.profilePath = _profile;
    options.seed = o.seed;
    options.windowWidth = o.width;
    options.windowHeight = o.height;
    options.screenshotDir = o.screenshotDir;
    options.safeArea = o.safeArea;
    _app = std::make_unique<app::App>(app::App::Setup{options, o.registerScenes, o.firstScene, false});
    // Records a failure without stopping the test, because a constructor cannot use the fatal
    // assertions.
    if (!_app->Launch()) ADD_FAILURE() << "the game did not start: " << _app->Error();
}

// The order matters: the app goes first, then the shared profile is let go, and the folder holding
// its file is deleted last. The error_code overload keeps a failed deletion from throwing out of
// the destructor.
AppHarness::~AppHarness() {
    _app.reset();
    engine::Profile::Use(nullptr);
    engine::Platform::Reset();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
}

void AppHarness::Frames(int count, float step) {
    for (int i = 0; i < count; ++i) _app->Frame(step);
}

// Rounds up to whole frames, so at least the requested time passes: 0.1 s in steps of 0.03 s runs
// 4 frames, or 0.12 s.
void AppHarness::Seconds(float seconds, float step) { Frames(static_cast<int>(std::ceil(seconds / step)), step); }

// Checks before each frame and once more after the last, so a condition met by the final frame
// still counts. A limit of 0 gives one check, one frame and a second check.
bool AppHarness::Until(const std::function<bool()>& condition, float limit, float step) {
    for (float t = 0.f; t <= limit; t += step) {
        if (condition()) return true;
        _app->Frame(step);
    }
    return condition();
}

// SDL_PushEvent wants a non-const pointer and copies the event into its queue, so a local copy is
// enough.
void AppHarness::PushEvent(const SDL_Event& event) {
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

// Each touch gets a new id, starting at 101, so a test can hold several fingers down and address
// each one.
std::int64_t AppHarness::Down(glm::vec2 canvas) {
    ++_fingerId;
    Push(SDL_FINGERDOWN, _app->CanvasToTouch(canvas), _fingerId);
    return _fingerId;
}

void AppHarness::Move(std::int64_t finger, glm::vec2 canvas) { Push(SDL_FINGERMOTION, _app->CanvasToTouch(canvas), finger); }

void AppHarness::Up(std::int64_t finger, glm::vec2 canvas) { Push(SDL_FINGERUP, _app->CanvasToTouch(canvas), finger); }

void AppHarness::Push(std::uint32_t type, glm::vec2 touch, std::int64_t finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = touch.x;
    e.tfinger.y = touch.y;
    e.tfinger.pressure = 1.f;
    SDL_PushEvent(&e);
}

// The frame in between lets the app handle press and release separately. Both use the same touch
// point, even if that frame moves the interface.
void AppHarness::Tap(glm::vec2 canvas) {
    ++_fingerId;
    const glm::vec2 t = _app->CanvasToTouch(canvas);
    Push(SDL_FINGERDOWN, t, _fingerId);
    Frames(1);
    Push(SDL_FINGERUP, t, _fingerId);
    Frames(1);
}

// True means that the tap was sent, not that the object reacted to it.
bool AppHarness::TapShown(const std::string& name) {
    const auto layout = Layout();
    const auto* p = Shown(layout, name);
    if (!p) return false;
    Tap(p->center);
    return true;
}

// Passes this window's mapping, unlike IsShown, so the centres are where things are drawn and can
// be tapped.
std::vector<app::UiPlacement> AppHarness::Layout() const {
    const engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return {};
    return app::LayoutInterface(*scene, _app->Viewport().Mapping());
}

// Compares addresses, so objects with the same name are not mixed up.
std::optional<glm::vec2> AppHarness::CanvasCenter(const engine::SceneObject& object) const {
    for (const app::UiPlacement& p : Layout())
        if (p.object == &object) return p.center;
    return std::nullopt;
}

ScreenReader AppHarness::Screen() const { return ScreenReader(_app->Capture(), _app->Viewport().Mapping()); }

bool AppHarness::TapObject(const engine::SceneObject& object) {
    const auto at = CanvasCenter(object);
    if (!at) return false;
    Tap(*at);
    return true;
}

// Splits each segment into equal moves no longer than pixelsPerFrame, which must be positive. A
// segment of 100 pixels at 24 per frame gives ceil(4.17) = 5 moves of 20 pixels. A repeated point
// still costs one move, which holds the finger still for a frame.
void AppHarness::Stroke(const std::vector<glm::vec2>& points, float pixelsPerFrame) {
    if (points.empty()) return;
    ++_fingerId;
    Push(SDL_FINGERDOWN, _app->ViewportToTouch(points.front()), _fingerId);
    Frames(1);
    glm::vec2 last = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 next = points[i];
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(next - last) / pixelsPerFrame)));
        for (int s = 1; s <= steps; ++s) {
            Push(SDL_FINGERMOTION, _app->ViewportToTouch(glm::mix(last, next, static_cast<float>(s) / static_cast<float>(steps))),
                 _fingerId);
            Frames(1);
        }
        last = next;
    }
    Push(SDL_FINGERUP, _app->ViewportToTouch(last), _fingerId);
    Frames(1);
}

// --- reading frames ---

glm::ivec2 ScreenReader::ToPixel(glm::vec2 canvas) const {
    // Points outside the picture read its nearest border pixel. An empty picture would give clamp
    // an upper bound below its lower one, so callers check for that first.
    const glm::vec2 px = _mapping.ToPixels(canvas);
    return {std::clamp(static_cast<int>(px.x), 0, _p.width - 1), std::clamp(static_cast<int>(px.y), 0, _p.height - 1)};
}

namespace {
// Red sits in the lowest byte and alpha in the highest: 0xFF0000FF is opaque red.
glm::vec4 Unpack(std::uint32_t v) {
    return {static_cast<float>(v & 255u) / 255.f, static_cast<float>((v >> 8) & 255u) / 255.f,
            static_cast<float>((v >> 16) & 255u) / 255.f, static_cast<float>((v >> 24) & 255u) / 255.f};
}
}  // namespace

glm::vec4 ScreenReader::At(glm::vec2 canvas) const {
    if (_p.rgba.empty()) return glm::vec4(0.f);
    const glm::ivec2 p = ToPixel(canvas);
    return Unpack(_p.rgba[static_cast<std::size_t>(p.y) * _p.width + p.x]);
}

// Takes the corners in either order, since canvas y points up while picture rows run down. Both
// ends are included, so even a box of size zero covers one pixel.
template <class Fn>
static void ForBox(const app::Picture& pic, glm::ivec2 a, glm::ivec2 b, Fn&& fn) {
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) fn(Unpack(pic.rgba[static_cast<std::size_t>(y) * pic.width + x]));
}

// Each channel must be within the tolerance on its own, and alpha is ignored. If 30 of 120 pixels
// match, the share is 0.25.
float ScreenReader::Share(glm::vec2 center, glm::vec2 size, glm::vec3 color, float tolerance) const {
    if (_p.rgba.empty()) return 0.f;
    int hit = 0, all = 0;
    ForBox(_p, ToPixel(center - size * 0.5f), ToPixel(center + size * 0.5f), [&](glm::vec4 c) {
        ++all;
        const glm::vec3 d = glm::abs(glm::vec3(c) - color);
        if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) ++hit;
    });
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.f;
}

// Rounds each channel to 0..15 and packs the three into one number, so slight shading differences
// often fall together. Bytes 255, 128, 0 become 15, 8, 0 and the key 3968.
int ScreenReader::Variety(glm::vec2 center, glm::vec2 size) const {
    if (_p.rgba.empty()) return 0;
    std::set<int> colours;
    ForBox(_p, ToPixel(center - size * 0.5f), ToPixel(center + size * 0.5f), [&](glm::vec4 c) {
        colours.insert((static_cast<int>(c.r * 15.f + 0.5f) << 8) | (static_cast<int>(c.g * 15.f + 0.5f) << 4) |
                       static_cast<int>(c.b * 15.f + 0.5f));
    });
    return static_cast<int>(colours.size());
}

// Averages the stored channel values without weighting them by alpha; with no picture the result
// is black.
glm::vec3 ScreenReader::Mean(glm::vec2 center, glm::vec2 size) const {
    glm::vec3 sum{0.f};
    int n = 0;
    if (_p.rgba.empty()) return sum;
    ForBox(_p, ToPixel(center - size * 0.5f), ToPixel(center + size * 0.5f), [&](glm::vec4 c) {
        sum += glm::vec3(c);
        ++n;
    });
    return n ? sum / static_cast<float>(n) : sum;
}

}  // namespace app_testing
