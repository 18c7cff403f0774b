#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

// The countdown over the arena before a duel: the digits 3, 2 and 1, one per second, then
// the closing word with a particle burst, 3 s after StartCount — the moment the duel begins.
// The shown objects stay active and are hidden at scale 0 between countdowns.
class StartTimer : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> _number1;
    engine::Ref<engine::SceneObject> _number2;
    engine::Ref<engine::SceneObject> _number3;
    engine::Ref<engine::SceneObject> _battle;
    engine::Template _plumParticle;

    void StartCount();

    std::string_view TypeName() const override { return "StartTimer"; }

private:
    // One element's second: grow, settle, hold, grow, then a full turn while shrinking to 0.
    void AnimateOneSec(engine::SceneObject* number);
};
