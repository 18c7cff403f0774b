// The game's entry point. On the desktop: reads the command line, opens the window and plays
// until the player quits. In a browser: the page hands over its size, safe area and storage,
// and the browser calls one frame per display refresh.
#include <iostream>

#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>

#include "app/TestProbe.h"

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
    PageSaveProfile();
}

}  // namespace

// The page's safe-area insets (CSS env(safe-area-inset-*)) in window pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void glyphcast_set_safe_area(float top, float right, float bottom, float left) {
    if (!web) return;
    web->safeArea = {top, right, bottom, left};
    web->safeAreaChanged = true;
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
