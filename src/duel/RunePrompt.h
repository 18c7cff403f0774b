#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"

// What the duel screen asks of the player: the hint to trace shows only while there is a rune
// to trace; in the pause after a cast a ring fills up until the next rune comes. Between
// duels (and once one has ended) it asks for nothing.
class RunePrompt : public engine::Component {
public:
    static constexpr const char* HINT = "Trace the rune!";

    // Set in the scene
    engine::Ref<engine::StrokeShape> _shape;
    engine::Ref<engine::TextLabel> _hint;
    engine::Ref<engine::SceneObject> _nextRune;  // the ring with its track
    engine::Ref<engine::Image> _nextRuneFill;    // the ring's radial fill
    float _pauseSeconds = 3.f;                   // game seconds from a cast to the next rune

    // Bound to the duel's start and end.
    void OnDuelStarted();
    void OnDuelEnded();

    std::string_view TypeName() const override { return "RunePrompt"; }

protected:
    void OnFrame() override;

private:
    bool _inDuel = false;
    float _waited = 0.f;
};
