/*
 * Fills the template library with the named pieces that are copied at run time: wizards, arenas,
 * wands, duel pieces and interface parts. Each group builds its templates from a small table or a
 * shared lambda and registers them under the same name they were built with, which is the key for
 * finding them later. The humanoid animation controller goes to the animator library instead.
 * RegisterTemplates is the single way in and runs the groups one after another.
 */
#include "content/Templates.h"

#include <memory>

#include "content/Effects.h"
#include "content/Models.h"
#include "content/Stage.h"
#include "content/StatusPanel.h"
#include "content/UiBuilder.h"
#include "progression/ProgressPointer.h"
#include "duel/CharacterAnimationStateController.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextLabel.h"

namespace content {
namespace {
using engine::MeshKind;
using engine::MeshShape;
using engine::SceneObject;
using engine::Template;
using engine::TemplateLibrary;

// Dividing by 255.f, not 255, avoids integer division: Rgb(255, 196, 60) gives about (1, 0.77,
// 0.24) with full opacity. Values are not clamped.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

void RegisterWizards() {
    struct Entry {
        const char* name;
        WizardLook look;
        bool rival;
    };
    // The looks are filled in field order: robe, trim, hat, skin, beard, tallHat, height. Fields
    // left out keep their defaults, so a beard can only be set by spelling out the skin first.
    // WizardThornWarden's two false values mean no beard and a short hat.
    const Entry entries[] = {
        {"WizardApprentice", {Rgb(88, 96, 196), Rgb(250, 210, 80), Rgb(70, 78, 170)}, false},
        {"WizardEmberAdept", {Rgb(214, 72, 48), Rgb(255, 196, 60), Rgb(160, 40, 36)}, false},
        {"WizardTideCaller", {Rgb(40, 150, 200), Rgb(220, 240, 255), Rgb(24, 100, 160), {0.96f, 0.8f, 0.66f, 1}, true}, false},
        {"WizardThornWarden", {Rgb(70, 150, 70), Rgb(150, 100, 50), Rgb(50, 110, 50), {0.86f, 0.7f, 0.56f, 1}, false, false}, false},
        {"WizardStormSage", {Rgb(120, 90, 200), Rgb(240, 240, 120), Rgb(80, 60, 160), {0.96f, 0.84f, 0.72f, 1}, true}, false},
        {"RivalAshMonk", {Rgb(90, 80, 80), Rgb(240, 120, 40), Rgb(60, 50, 50), {0.8f, 0.64f, 0.5f, 1}, false, false}, true},
        {"RivalFrostWitch", {Rgb(170, 210, 240), Rgb(90, 140, 220), Rgb(60, 90, 170)}, true},
        {"RivalBogHermit", {Rgb(100, 110, 60), Rgb(180, 160, 90), Rgb(70, 80, 40), {0.8f, 0.74f, 0.56f, 1}, true}, true},
        {"RivalDuskMage", {Rgb(60, 40, 90), Rgb(230, 90, 160), Rgb(30, 20, 50)}, true},
    };
    for (const auto& e : entries) {
        Template t = BuildWizard(e.name, e.look);
        // Opponent models carry their own animation driver on the root.
        if (e.rival) t.MutableRoot()->AddComponent<CharacterAnimationStateController>();
        // Registering comes after the root has been changed, so the driver is part of the template
        // whether or not the library takes a copy.
        TemplateLibrary::Register(e.name, t);
    }
}

void RegisterArenas() {
    // Half of the 8 units along 75 degrees puts the ring at about (3.86, 0, 1.04), midway between
    // the duellists. All arenas share this placement, so one can replace another without moving
    // anyone.
    const ArenaPlacement ring{DuelDirection() * (DUEL_DISTANCE * 0.5f), DUEL_YAW};
    TemplateLibrary::Register("ArenaMossGlade", BuildArena("ArenaMossGlade", "forest", ring));
    TemplateLibrary::Register("ArenaSunDunes", BuildArena("ArenaSunDunes", "desert", ring));
    TemplateLibrary::Register("ArenaFrostHollow", BuildArena("ArenaFrostHollow", "ice", ring));
    TemplateLibrary::Register("ArenaAshCaldera", BuildArena("ArenaAshCaldera", "volcano", ring));
}

void RegisterWands() {
    struct Wand {
        const char* name;
        glm::vec4 stick, tip;
        MeshKind tipKind;
    };
    const Wand wands[] = {{"WandOakBranch", Rgb(120, 80, 40), Rgb(250, 220, 120), MeshKind::Sphere},
                          {"WandBoneCarved", Rgb(235, 228, 205), Rgb(200, 80, 80), MeshKind::Cone},
                          {"WandCrystalTip", Rgb(60, 50, 70), Rgb(140, 230, 255), MeshKind::Cone},
                          {"WandWillowTwist", Rgb(150, 130, 70), Rgb(120, 240, 140), MeshKind::Sphere}};
    for (const auto& w : wands) {
        TemplateLibrary::Register(w.name, Template::Build(w.name, [&](SceneObject& root) {
                                      // The root's origin is the grip. The stick runs from about
                                      // 0.01 down to -0.41, and the tip, centred at -0.43,
                                      // overlaps its lower end so that no gap shows.
                                      SceneObject& stick = root.CreateChild("Stick");
                                      stick.SetLocalPosition({0, -0.2f, 0});
                                      stick.AddComponent<MeshShape>(MeshKind::Cylinder, glm::vec3(0.05f, 0.42f, 0.05f),
                                                                    w.stick);
                                      SceneObject& tip = root.CreateChild("Tip");
                                      tip.SetLocalPosition({0, -0.43f, 0});
                                      // Half a turn about x makes a cone tip point down, away from
                                      // the hand; a sphere looks the same either way.
                                      tip.SetLocalEulerAngles({180, 0, 0});
                                      auto& shape = tip.AddComponent<MeshShape>(w.tipKind, glm::vec3(0.09f), w.tip);
                                      shape.emissive = true;
                                  }));
    }
    // The holder: the wand hangs below the hand; its glow sits at the wand's tip.
    TemplateLibrary::Register(
        "WandHolder", Template::Build("WandHolder", [](SceneObject& root) {
            SceneObject& socket = root.CreateChild("WandGlowSocket");
            // The depth of -0.45 falls inside the tips built above, which span about -0.385 to
            // -0.475. It is shared by all wands, so a wand of another length would need a
            // different glow position.
            socket.SetLocalPosition({0, -0.45f, 0});
            SceneObject& glow = socket.CreateChild("Glow");
            auto& shape =
                glow.AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(0.07f), glm::vec4(1.f, 0.95f, 0.6f, 0.9f));
            shape.emissive = true;
            auto& fx = glow.AddComponent<engine::ParticleEffect>("glow", 1.f, glm::vec4(1.f, 0.9f, 0.5f, 0.8f), true);
            fx.size = 0.12f;
        }));
}

void RegisterDuelPieces() {
    // The carrier is only a glowing sphere; it has no movement or trail of its own here.
    TemplateLibrary::Register("SpellCarrier", Template::Build("SpellCarrier", [](SceneObject& root) {
                                  auto& core = root.AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(0.28f),
                                                                            glm::vec4(1.f, 1.f, 0.9f, 1.f));
                                  core.emissive = true;
                              }));
    // Both damage numbers differ only in name and colour, so a change to their layout belongs in
    // this lambda.
    auto damageNumber = [](const char* name, glm::vec4 colour) {
        TemplateLibrary::Register(name, Template::Build(name, [&](SceneObject& root) {
                                      // A height of 2.3 clears a tall hat on a wizard of height 1,
                                      // whose point is at about 2.2.
                                      root.SetLocalPosition({0, 2.3f, 0});
                                      auto& label = root.AddComponent<engine::TextLabel>("", 60.f, colour);
                                      label.worldSpace = true;
                                      label.bold = true;
                                  }));
    };
    damageNumber("DamageNumberPlayer", {1.f, 0.35f, 0.3f, 1.f});
    damageNumber("DamageNumberRival", {1.f, 1.f, 1.f, 1.f});
}

// Interface pieces copied at run time: the search's candidate cards and the bar's pointers.
void RegisterInterfacePieces() {
    TemplateLibrary::Register("SearchCard", Template::Build("SearchCard", [](SceneObject& root) {
                                  BuildStatusPanel<CharacterStatus>(root);
                              }));
    TemplateLibrary::Register(
        "ProgressPointerMark", Template::Build("ProgressPointerMark", [](SceneObject& root) {
            ui::Picture(root, "Mark", "ui/pointer", {0, 0}, {54, 54}, {0.95f, 0.9f, 1.f, 1.f});
            // The check mark starts switched off, so a fresh pointer shows only the mark. The
            // component is given a direct reference to it.
            SceneObject& check = ui::Picture(root, "Check", "ui/check", {0, 4}, {46, 46}, ui::GREEN);
            check.SetActive(false);
            root.AddComponent<ProgressPointer>()._pointerCheckSlot = engine::Ref<SceneObject>(check);
        }));
}

void RegisterHumanoidController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "HumanoidWizard";
    c->entryState = "Idle";
    // Attack and Hit carry a time and name Idle as the state that follows; Idle, Win and Lose have
    // neither.
    c->states = {{"Idle", 0.f, ""}, {"Attack", 0.6f, "Idle"}, {"Hit", 0.45f, "Idle"}, {"Win", 0.f, ""},
                 {"Lose", 0.f, ""}};
    // Each trigger's target must match a state name above. The two names differ in one case:
    // TakeDamage leads to Hit.
    c->triggers = {{"Attack", "Attack", ""}, {"TakeDamage", "Hit", ""}, {"Win", "Win", ""}, {"Lose", "Lose", ""}};
    engine::AnimatorLibrary::RegisterController("HumanoidWizard", c);
}
}  // namespace

// Call this before anything looks up one of these templates or the controller by name.
void RegisterTemplates() {
    RegisterWizards();
    RegisterArenas();
    RegisterWands();
    RegisterDuelPieces();
    RegisterEffects();
    RegisterInterfacePieces();
    RegisterHumanoidController();
}

}  // namespace content
