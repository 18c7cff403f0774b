#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/GameViewport.h"
#include "app/SceneRenderer.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/TextInput.h"

namespace app {

// Turns the window's finger and key events into the game's input. Every finger goes to the
// touch layer in game-viewport pixels; a finger that comes down on a control is marked as
// begun over the interface (so it never counts as a drawn stroke) and, when it is lifted
// inside the same control, clicks the button or focuses the text field. While a field is
// focused typed text and backspace edit it; Enter, or a touch anywhere else, ends the edit.
// Fingers are read from finger events only: the mouse arrives as a finger too.
class InputRouter {
public:
    // One window event. Escape (or back) ends an edit, else presses the topmost shown "Back"
    // control, else asks to quit; F12 asks for a screenshot; events of other kinds
    // are left alone. Finger positions are normalised to the window (SDL's way).
    void Handle(const SDL_Event& event, const engine::Scene* scene, const GameViewport& view, glm::ivec2 drawable);
    // Once per frame after the engine step: drops a field that has gone, fades old ink.
    void Step(float unscaledDelta);

    bool QuitRequested() const { return _quit; }
    bool TakeScreenshotRequest();
    // The strokes the player is drawing (and the last ones, fading), in viewport pixels.
    std::vector<SceneRenderer::InkStroke> Ink() const;
    const engine::Button* PressedButton() const;
    engine::TextInput* EditedField() const { return _editing.Get(); }

    // The touch layer's id for an SDL finger.
    static std::int64_t FingerId(SDL_TouchID touch, SDL_FingerID finger);

private:
    struct Held {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextInput> input;
    };
    struct Fading {
        std::vector<glm::vec2> points;
        float alpha;
    };
    void Down(std::int64_t id, glm::vec2 viewport, const engine::Scene* scene, const GameViewport& view);
    void Up(std::int64_t id, glm::vec2 viewport, const engine::Scene* scene, const GameViewport& view);
    void EndEdit();
    void Back(const engine::Scene* scene);

    std::map<std::int64_t, Held> _held;          // fingers that came down on a control
    std::map<std::int64_t, std::vector<glm::vec2>> _drawing;  // drawing fingers and their points so far
    std::vector<Fading> _fading;
    engine::Ref<engine::TextInput> _editing;
    bool _quit = false;
    bool _screenshot = false;
};

}  // namespace app
