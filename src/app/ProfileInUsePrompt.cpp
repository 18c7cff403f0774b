/*
 * Shows SDL's message box with two buttons and turns the answer into a yes or no, where anything
 * but the second button means quitting.
 */
#include "app/ProfileInUsePrompt.h"

#include <SDL.h>

namespace app {

bool PlayOnTemporaryProfile(const std::string& profilePath) {
    enum Choice { QUIT = 0, TEMPORARY = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, QUIT, "Quit"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, TEMPORARY, "Play without saving"},
    };
    // Held in a variable because box keeps a pointer to its characters until the dialog has been
    // shown.
    const std::string text = "Your profile (" + profilePath +
                             ") is in use by another Glyphcast that is running.\n\n"
                             "Quit, or play on a temporary profile that is never saved?";
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING,
                                 nullptr,
                                 "Glyphcast is already running",
                                 text.c_str(),
                                 SDL_arraysize(buttons),
                                 buttons,
                                 nullptr};
    int chosen = QUIT;
    // A non-zero result means that no box could be shown, so chosen is not consulted.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return false;
    return chosen == TEMPORARY;
}

}  // namespace app
