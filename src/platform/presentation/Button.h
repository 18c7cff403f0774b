#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// The tag of a control that Escape (or a phone's back button) presses: the topmost shown one
// (a pop-up's close area, a question's "no"); with none shown, Escape leaves the game.
inline constexpr const char* BACK_TAG = "Back";

// A control the player taps. The front end hit-tests the object's UIRect and calls Click;
// tests and the headless runner call Click directly. Inactive or non-interactable buttons
// ignore clicks, as do disabled ones and buttons in templates.
class Button : public Component {
    ENGINE_CLONEABLE(Button)
public:
    Button() = default;
    // A copy (for a template's copy) keeps the settings; handlers stay with the original.
    Button(const Button& other) : Component(other), interactable(other.interactable) {}
    bool interactable = true;
    Event<> OnClick;
    // Returns whether the click was taken.
    bool Click();
};

}  // namespace engine
