#include "content/Effects.h"

#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/ParticleEffect.h"

namespace content {

engine::Template BuildEffect(const std::string& name, const std::string& look, float duration, glm::vec4 color,
                             float size, bool loop) {
    return engine::Template::Build(name, [&](engine::SceneObject& root) {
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
    // Spell effects, one family per school: the cast flare at the caster, the trail behind the
    // projectile and the burst where it lands. Bursts last at least 1 s, longer than any
    // spell's launch delay, so every projectile lands before it is removed.
    struct Family {
        const char* name;
        glm::vec4 color;
        glm::vec4 spark;
    };
    const Family families[] = {{"Ember", {1.f, 0.45f, 0.15f, 1.f}, {1.f, 0.85f, 0.3f, 1.f}},
                               {"Frost", {0.55f, 0.85f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
                               {"Thorn", {0.40f, 0.85f, 0.35f, 1.f}, {0.8f, 1.f, 0.5f, 1.f}},
                               {"Arcane", {0.75f, 0.5f, 1.f, 1.f}, {0.95f, 0.9f, 1.f, 1.f}},
                               {"Storm", {0.98f, 0.95f, 0.45f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
                               {"Shade", {0.45f, 0.25f, 0.6f, 1.f}, {0.8f, 0.5f, 0.9f, 1.f}},
                               {"Stone", {0.6f, 0.45f, 0.3f, 1.f}, {0.85f, 0.75f, 0.6f, 1.f}}};
    for (const auto& f : families) {
        const std::string n = f.name;
        Add("Fx" + n + "Cast", "flare", 0.8f, f.color, 0.9f);
        Add("Fx" + n + "Trail", "trail", 1.0f, f.color, 0.35f, true);
        engine::Template burst = BuildEffect("Fx" + n + "Burst", "burst", 1.1f, f.color, 1.3f);
        engine::SceneObject& sparks = burst.MutableRoot()->CreateChild("Sparks");
        sparks.AddComponent<engine::ParticleEffect>("sparks", 0.8f, f.spark).size = 0.25f;
        engine::TemplateLibrary::Register(burst.Name(), burst);
    }
    // The fallback for spells without an effect: nothing at all.
    engine::TemplateLibrary::Register("FxEmpty", engine::Template::Build("FxEmpty", [](engine::SceneObject&) {}));

    Add("CoinBurst", "coins", 1.4f, {1.f, 0.85f, 0.25f, 1.f}, 60.f, true);
    // The countdown's and the progress bar's burst: left on an object, it removes itself.
    engine::Template plume = BuildEffect("PlumeBurst", "burst", 1.0f, {1.f, 0.9f, 0.5f, 1.f}, 90.f);
    plume.MutableRoot()->GetComponent<engine::ParticleEffect>()->removeWhenDone = true;
    engine::TemplateLibrary::Register("PlumeBurst", plume);
    Add("SpawnSmoke", "smoke", 1.5f, {0.8f, 0.75f, 0.95f, 0.9f}, 1.2f);
    Add("FingerTrail", "trail", 1.f, {1.f, 0.6f, 0.9f, 1.f}, 14.f, true);
    Add("WinConfetti", "confetti", 3.f, {1.f, 1.f, 1.f, 1.f}, 40.f, true);
    Add("BroomTrail", "trail", 1.f, {0.9f, 0.9f, 1.f, 0.8f}, 0.25f, true);
}

}  // namespace content
