#pragma once

namespace engine {

// Joins the engine's parts into one frame loop: touch processing in the input phase and the
// tween step after the updates. Call once at start-up (the game, the runner and the game's
// tests do); Reset returns every part to a fresh process's state.
class Platform {
public:
    static void Init();
    static void Reset();
    // The game asks to close (a "Leave" button); the front end ends its loop gracefully.
    static void RequestQuit();
    static bool QuitRequested();
    // Whether the front end can close the game at all (a browser page cannot close its own
    // tab); where it cannot, the game offers no way to quit. Offered in a fresh process.
    static void OfferQuit(bool offered);
    static bool QuitOffered();
};

}  // namespace engine
