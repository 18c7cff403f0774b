#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/presentation/ParticleEffect.h"
#include "spells/SpellPattern.h"

namespace spell_fixtures {

// An effect template: a root with an optional particle effect of `root` seconds, and direct
// children with optional effects of their own, each with an optional grandchild effect.
struct EffectChild {
    std::optional<float> duration;
    std::optional<float> grandchild;
};

inline engine::Template Effect(const std::string& name, std::optional<float> root,
                               const std::vector<EffectChild>& children = {}) {
    return engine::Template::Build(name, [&](engine::SceneObject& r) {
        if (root) r.AddComponent<engine::ParticleEffect>("sparks", *root);
        int i = 0;
        for (const EffectChild& c : children) {
            engine::SceneObject& child = r.CreateChild("Child" + std::to_string(i++));
            if (c.duration) child.AddComponent<engine::ParticleEffect>("smoke", *c.duration);
            if (c.grandchild)
                child.CreateChild("Grandchild").AddComponent<engine::ParticleEffect>("embers", *c.grandchild);
        }
    });
}

// A spell whose SpellIndex tells the records apart.
inline SpellPattern Spell(int index, std::vector<glm::vec2> points = {{-1.f, 1.f}, {0.f, -1.f}, {1.f, 1.f}}) {
    SpellPattern::Definition d;
    d.spellIndex = index;
    d.patternPoints = std::move(points);
    d.emptyParticlePrefab = Effect("Empty", std::nullopt);
    return SpellPattern(d);
}

}  // namespace spell_fixtures
