/*
 * Fills the process-wide template and animator libraries with minimal objects, so that names
 * looked up by the loaders resolve without real assets. Three small helpers each build one shape
 * of template and register it under its name, and the public function runs through the name lists
 * with them. It has to run before the first load that checks names, and a name newly used by the
 * data needs an entry here.
 */
#include "FuzzSupport.h"

#include <memory>

#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/AnimatorController.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/ParticleEffect.h"

namespace fuzzing {
namespace {

void Plain(const std::string& name) {
    engine::TemplateLibrary::Register(name, engine::Template::Build(name, [](engine::SceneObject&) {}));
}

// The builder captures the parameters by reference, so it has to run before this function returns.
void Effect(const std::string& name, float duration, bool loop) {
    engine::TemplateLibrary::Register(name, engine::Template::Build(name, [&](engine::SceneObject& root) {
                                          root.AddComponent<engine::ParticleEffect>(name, duration, glm::vec4(1.f),
                                                                                    loop);
                                      }));
}

// The finger bone sits two levels down, under the arm, so a search of the root's direct children
// would find the head but not the finger.
void Figure(const std::string& name) {
    engine::TemplateLibrary::Register(name, engine::Template::Build(name, [](engine::SceneObject& root) {
                                          root.CreateChild("head");
                                          root.CreateChild("arm").CreateChild("index_01_r");
                                      }));
}

}  // namespace

void RegisterStandInContent() {
    Plain("FxEmpty");
    for (const char* family : {"Ember", "Frost", "Thorn", "Arcane", "Storm", "Shade", "Stone"}) {
        // Each family gives three effects: "Ember" becomes FxEmberCast (0.8, once), FxEmberTrail
        // (0.5, looping) and FxEmberBurst (1.1, once).
        const std::string fx = std::string("Fx") + family;
        Effect(fx + "Cast", 0.8f, false);
        Effect(fx + "Trail", 0.5f, true);
        Effect(fx + "Burst", 1.1f, false);
    }
    for (const char* arena : {"ArenaMossGlade", "ArenaSunDunes", "ArenaFrostHollow", "ArenaAshCaldera"}) Plain(arena);
    for (const char* figure : {"WizardApprentice", "WizardEmberAdept", "WizardTideCaller", "WizardStormSage",
                               "WizardThornWarden", "RivalAshMonk", "RivalBogHermit", "RivalDuskMage",
                               "RivalFrostWitch"})
        Figure(figure);
    engine::TemplateLibrary::Register(
        "WandHolder",
        engine::Template::Build("WandHolder", [](engine::SceneObject& root) { root.CreateChild("WandGlowSocket"); }));
    for (const char* piece : {"SpellCarrier", "DamageNumberRival", "DamageNumberPlayer", "WandOakBranch",
                              "WandBoneCarved", "WandCrystalTip", "WandWillowTwist"})
        Plain(piece);
    // The name is set first because it is also the key the controller is registered under.
    auto humanoid = std::make_shared<engine::AnimatorController>();
    humanoid->name = "HumanoidWizard";
    engine::AnimatorLibrary::RegisterController(humanoid->name, humanoid);
}

}  // namespace fuzzing
