// The desktop game: reads the command line, opens the window and plays until the player quits.
#include <iostream>

#include "app/App.h"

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
