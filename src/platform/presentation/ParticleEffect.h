#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

namespace engine {

// A particle effect: a named look for the front end (sparks, smoke, coins, a trail ...),
// a main duration in seconds and whether it loops. Child effects sit on child objects.
class ParticleEffect : public Component {
    ENGINE_CLONEABLE(ParticleEffect)
public:
    ParticleEffect() = default;
    ParticleEffect(std::string look, float duration, glm::vec4 color = glm::vec4(1.f), bool loop = false)
        : look(std::move(look)), duration(duration), color(color), loop(loop) {}
    std::string look;
    float duration = 1.f;
    glm::vec4 color{1.f};
    bool loop = false;
    float size = 1.f;  // world units (canvas units on an interface)
    int rate = 30;     // particles per second
    // A one-off effect that removes its own object once it has played (for effects that
    // nobody else removes, such as a burst left on an icon).
    bool removeWhenDone = false;
    // Seconds since the effect started playing (game time).
    float Age() const { return _age; }
    // A looping effect always emits; another stops emitting once its duration has passed
    // (whoever created it removes the object).
    bool IsEmitting() const { return IsActiveAndEnabled() && (loop || _age < duration); }

protected:
    void OnEnabled() override { _age = 0.f; }
    void OnFrame() override;

private:
    float _age = 0.f;
};

}  // namespace engine
