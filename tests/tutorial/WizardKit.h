#pragma once

// A small duel world for tests of the menus and the tutorial: an asset folder with the spell,
// building-piece and character catalogues, the templates and the state machine they name, and
// a helper that fits a duellist with a model. Header-only, so the test folders of the menus and
// of the shop include it too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "spells/CatalogueCache.h"

namespace wizard_kit {

// The first level-1 spell: a square of four points. The second: a triangle.
inline const char* SPELLS_JSON = R"({
  "EmptyParticlePrefab": "KitEmpty",
  "SpellPatternsLevel1": [
    { "Name": "Square", "SpellIndex": 1, "PatternPoints": [[-1, 1], [1, 1], [1, -1], [-1, -1]],
      "DelayBeforeStartSpell": 0.125, "DelayBeforeProjectileLaunch": 0.25, "ProjectileFloatingTime": 0.5,
      "SpellDamage": 1.0 },
    { "Name": "Triangle", "SpellIndex": 2, "PatternPoints": [[-1, -1], [0, 1], [1, -1]],
      "DelayBeforeStartSpell": 0.125, "DelayBeforeProjectileLaunch": 0.25, "ProjectileFloatingTime": 0.5,
      "SpellDamage": 1.25 }
  ],
  "SpellPatternsLevel2": []
})";

inline const char* PIECES_JSON = R"({
  "WandSocket": "KitWandSocket",
  "MagicProjectilePrefab": "KitProjectile",
  "EnemyDamageTextPrefab": "KitDamageNumber",
  "PlayerDamageTextPrefab": "KitDamageNumber",
  "HumanoidAnimator": "KitHumanoid",
  "WandModels": ["KitWand"]
})";

inline const char* CHARACTERS_JSON = R"({
  "Models": [
    { "Name": "A", "CharacterPrefab": "KitWizard0", "CharacterIcon": { "Name": "icon_0", "Size": [64, 64] } },
    { "Name": "B", "CharacterPrefab": "KitWizard1", "CharacterIcon": { "Name": "icon_1", "Size": [64, 64] } },
    { "Name": "C", "CharacterPrefab": "KitWizard2", "CharacterIcon": { "Name": "icon_2", "Size": [64, 64] } }
  ],
  "StartModel": { "Name": "S", "CharacterPrefab": "KitApprentice", "CharacterIcon": { "Name": "icon_start", "Size": [64, 64] } }
})";

// A model: an animated root with the hand bone the wand is fitted to.
inline engine::Template Model(const std::string& name) {
    return engine::Template::Build(name, [](engine::SceneObject& root) {
        root.AddComponent<engine::Animator>();
        root.CreateChild("Spine").CreateChild("index_01_r");
    });
}

// Writes the catalogues to a folder of this process and registers what they name; undone on
// destruction.
class Kit {
public:
    Kit() : _root(std::filesystem::temp_directory_path() / ("glyphcast-kit-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_root / "Dataset");
        Write("Dataset/SpellPatternsData.json", SPELLS_JSON);
        Write("Dataset/ConstructionElementsData.json", PIECES_JSON);
        Write("Dataset/CharacterModelsData.json", CHARACTERS_JSON);

        using engine::Template;
        engine::TemplateLibrary::Register("KitEmpty", Template::Build("KitEmpty", [](engine::SceneObject&) {}));
        engine::TemplateLibrary::Register("KitWand", Template::Build("KitWand", [](engine::SceneObject&) {}));
        engine::TemplateLibrary::Register("KitProjectile",
                                          Template::Build("KitProjectile", [](engine::SceneObject&) {}));
        engine::TemplateLibrary::Register("KitWandSocket", Template::Build("KitWandSocket", [](engine::SceneObject& r) {
                                              r.CreateChild("WandGlowSocket").CreateChild("Glow");
                                          }));
        engine::TemplateLibrary::Register(
            "KitDamageNumber",
            Template::Build("KitDamageNumber", [](engine::SceneObject& r) { r.AddComponent<engine::TextLabel>(); }));
        for (const char* name : {"KitWizard0", "KitWizard1", "KitWizard2", "KitApprentice"})
            engine::TemplateLibrary::Register(name, Model(name));
        auto humanoid = std::make_shared<engine::AnimatorController>();
        humanoid->name = "KitHumanoid";
        engine::AnimatorLibrary::RegisterController("KitHumanoid", humanoid);

        engine::Assets::SetRoot(_root);
        CatalogueCache::Clear();
    }
    ~Kit() {
        engine::Assets::SetRoot({});
        CatalogueCache::Clear();
        engine::TemplateLibrary::Clear();
        engine::AnimatorLibrary::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

private:
    void Write(const std::string& file, const char* text) { std::ofstream(_root / file) << text; }
    std::filesystem::path _root;
};

// Gives a duellist's object what the duellist core needs before it wakes: the animation
// driver and, unless the duellist places its own, a model with the hand bone.
inline void RigDuellist(engine::SceneObject& duellist, bool withModel) {
    duellist.AddComponent<CharacterAnimationStateController>();
    if (!withModel) return;
    engine::SceneObject& model = duellist.CreateChild("Model");
    model.AddComponent<engine::Animator>();
    model.CreateChild("index_01_r");
}

// A status panel with its bar, labels and flag image.
inline CharacterStatus& MakeStatus(engine::SceneObject& panel) {
    auto& status = panel.AddComponent<CharacterStatus>();
    status._fillImage = &panel.CreateChild("Fill").AddComponent<engine::Image>();
    status._fillBackImage = &panel.CreateChild("Back").AddComponent<engine::Image>();
    status._hpField = &panel.CreateChild("Hp").AddComponent<engine::TextLabel>();
    status._nameField = &panel.CreateChild("Name").AddComponent<engine::TextLabel>();
    status._flagImage = &panel.CreateChild("Flag").AddComponent<engine::Image>();
    return status;
}

}  // namespace wizard_kit
