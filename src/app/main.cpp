// The game's entry point. On the desktop: reads the command line, opens the window and plays
// until the player quits. In a browser: the page hands over its size, safe area and storage,
// and the browser calls one frame per display refresh.
#include <iostream>

#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/TestProbe.h"
#include "app/UiLayout.h"
#include "platform/core/SceneManager.h"
#include "platform/runtime/Platform.h"

namespace {

// Set by the page (page.js) before main runs: the profile folder's storage, refused or not.
EM_JS(char*, PageStorageProblem, (), {
    const text = Module.storageProblem || "";
    return text ? stringToNewUTF8(text) : 0;
});
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });
// Saves the profile folder to IndexedDB when a file in it changed; called between frames,
// when no profile transaction is open.
EM_JS(void, PageSaveProfile, (), { if (Module.saveProfile) Module.saveProfile(); });
// The phone's on-screen keyboard opens only for a focused page input (page.js keeps a hidden
// one); it follows whether the game is taking typed text.
EM_JS(void, PageShowKeyboard, (int shown), {
    if (Module.showKeyboard) Module.showKeyboard(!!shown);
});

struct WebGame {
    app::App game;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    app::SafeArea safeArea{0.f, 0.f, 0.f, 0.f};
    bool safeAreaChanged = false;
};
WebGame* web = nullptr;

void WebFrame(void*) {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - web->last).count();
    web->last = now;
    if (web->safeAreaChanged) {
        web->game.SetSafeArea(web->safeArea);
        web->safeAreaChanged = false;
    }
    web->game.Frame(seconds);
    PageShowKeyboard(SDL_IsTextInputActive());
    PageSaveProfile();
}

}  // namespace

// The page's safe-area insets (CSS env(safe-area-inset-*)) in window pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void glyphcast_set_safe_area(float top, float right, float bottom, float left) {
    if (!web) return;
    web->safeArea = {top, right, bottom, left};
    web->safeAreaChanged = true;
}

// Whether a finger lifted at this canvas pixel lands on a text field (the page opens the
// keyboard from inside its touch handler, the only place every phone browser allows it).
extern "C" EMSCRIPTEN_KEEPALIVE int glyphcast_text_field_at(float x, float y) {
    const engine::Scene* scene = engine::SceneManager::Active();
    if (!web || !scene) return 0;
    const app::GameViewport& view = web->game.Viewport();
    const app::CanvasMapping mapping = view.Mapping();
    const glm::vec2 point = mapping.ToCanvas(view.ToViewport({x, y}));
    return app::HitTest(app::LayoutInterface(*scene, mapping), point).input != nullptr;
}

// Text from the on-screen keyboard, handed to the game as typed text; the page's copy
// (stringToNewUTF8) is freed here.
extern "C" EMSCRIPTEN_KEEPALIVE void glyphcast_type_text(char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One event holds at most 31 bytes; pieces are cut between UTF-8 characters.
    for (std::size_t at = 0, size = std::strlen(text); at < size;) {
        std::size_t n = std::min<std::size_t>(size - at, sizeof(e.text.text) - 1);
        while (n > 0 && at + n < size && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
        std::memcpy(e.text.text, text + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    }
    free(text);
}

// A key of the on-screen keyboard that arrives without a key event (backspace, done).
extern "C" EMSCRIPTEN_KEEPALIVE void glyphcast_press_key(int key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

// The browser test's view of the game (see TestProbe); the page offers it only when asked.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glyphcast_probe() {
    static std::string last;
    last = web ? app::TestProbe::Describe(web->game) : "{}";
    return last.c_str();
}

int main() {
    app::AppOptions options;
    options.assetsDir = GLYPHCAST_WEB_ASSETS;
    options.profilePath = "/profile/profile.db";
    options.windowWidth = PageWidth();
    options.windowHeight = PageHeight();
    engine::Platform::OfferQuit(false);  // a page cannot close its own tab
    web = new WebGame{app::App(app::App::Setup{options, {}, 0, true})};
    if (!web->game.Launch()) {
        std::cerr << "glyphcast: " << web->game.Error() << "\n";
        return 1;
    }
    if (char* problem = PageStorageProblem()) {
        web->game.Announce(problem);
        free(problem);
    }
    emscripten_set_main_loop_arg(&WebFrame, nullptr, 0, 1);
    return 0;
}

#else

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "glyphcast";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    auto options = app::AppOptions::Parse(args, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    if (options->showHelp) {
        std::cout << app::AppOptions::Usage(program);
        return 0;
    }
    if (auto bad = options->CheckPaths()) {
        std::cerr << program << ": " << *bad << "\n";
        return 2;
    }
    app::App game(app::App::Setup{*options, {}, 0, true});
    if (!game.Launch()) {
        std::cerr << program << ": " << game.Error() << "\n";
        return 1;
    }
    return game.Run();
}

#endif
