#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

// The pop-up panel that both choosers share: it grows to full size with an overshoot when it
// opens and shrinks away (then hides) when it closes, each from whatever scale it has at that
// moment; a new open or close stops the previous animation where it is. Every change plays a
// selection haptic.
class ChooserPopup {
public:
    static constexpr float DURATION = 0.4f;

    void Open(engine::Component& owner, engine::SceneObject* panel);
    void Close(engine::Component& owner, engine::SceneObject* panel);
    void Switch(engine::Component& owner, engine::SceneObject* panel);
    // Open or opening.
    bool IsOpen() const { return _isOpen; }
    // Shows the mark of the chosen entry only (marks in the panel's order of entries).
    static void MarkChoice(const std::vector<engine::Ref<engine::SceneObject>>& marks, int chosen);

private:
    bool _isOpen = false;
    engine::Tween _animation;
};
