#include "content/Effects.h"

#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/ParticleEffect.h"

namespace content {

engine::Template BuildEffect(const std::string& name, const std::string& look, float duration, glm::vec4 color,
                             float size, bool loop) {
    return engine::Template::Build(name, [&](engine::GameObject& root) {
        auto& fx = root.AddComponent<engine::ParticleEffect>(look, duration, color, loop);
        fx.size = size;
    });
}

namespace {
void Add(const std::string& name, const std::string& look, float duration, glm::vec4 color, float size,
         bool loop = false) {
    engine::TemplateLibrary::Register(name, BuildEffect(name, look, duration, color, size, loop));
}
}  // namespace

void RegisterEffects() {
    // Spell effects: the cast flare at the caster, the trail behind the projectile and the
    // burst where it lands, in each school's colour.
    struct School {
        const char* name;
        glm::vec4 color;
    };
    const School schools[] = {{"Fire", {1.f, 0.45f, 0.15f, 1.f}},  {"Frost", {0.55f, 0.85f, 1.f, 1.f}},
                              {"Storm", {0.95f, 0.95f, 0.4f, 1.f}}, {"Nature", {0.45f, 0.95f, 0.4f, 1.f}},
                              {"Shadow", {0.7f, 0.4f, 1.f, 1.f}},   {"Light", {1.f, 0.95f, 0.8f, 1.f}},
                              {"Arcane", {1.f, 0.45f, 0.85f, 1.f}}};
    for (const auto& s : schools) {
        const std::string n = s.name;
        Add("Cast" + n, "flare", 0.8f, s.color, 0.9f);
        Add("Trail" + n, "trail", 1.0f, s.color, 0.35f, true);
        Add("Burst" + n, "burst", 0.9f, s.color, 1.2f);
    }
    Add("EmptyParticle", "none", 0.f, glm::vec4(0.f), 0.f);
    Add("CoinBurst", "coins", 1.4f, {1.f, 0.85f, 0.25f, 1.f}, 60.f, true);
    Add("PlumeBurst", "burst", 1.0f, {1.f, 0.9f, 0.5f, 1.f}, 90.f);
    Add("SpawnSmoke", "smoke", 1.5f, {0.8f, 0.75f, 0.95f, 0.9f}, 1.2f);
    Add("FingerTrail", "trail", 1.f, {1.f, 0.6f, 0.9f, 1.f}, 14.f, true);
    Add("WinConfetti", "confetti", 3.f, {1.f, 1.f, 1.f, 1.f}, 40.f, true);
    Add("BroomTrail", "trail", 1.f, {0.9f, 0.9f, 1.f, 0.8f}, 0.25f, true);
}

}  // namespace content
