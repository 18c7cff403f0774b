/*
 * Builds the small world that the duel tests run in. SetUp writes JSON catalogues to a scratch
 * folder, points the asset root at it and registers the templates and animator controller that the
 * catalogues refer to by name. The two sides meet only through these strings, so a name changed in
 * the JSON must change in RegisterContent too. Other helpers then put duellists, targets and
 * panels into the scene or look up results by object name. TearDown empties the catalogue cache
 * and removes the folder.
 */
#include "DuelFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "duel/CharacterAnimationStateController.h"
#include "flow/GameController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/ParticleEffect.h"
#include "spells/CatalogueCache.h"

namespace duel_test {

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Two bones matter by name: the wand socket ends up on index_01_r, and the opponent's status panel
// follows head. The hand sits one level deeper than the head, so a search must go down the
// hierarchy, not just through the armature's children.
engine::Template Wizard(const std::string& name, float headHeight) {
    return engine::Template::Build(name, [headHeight](engine::SceneObject& root) {
        root.AddComponent<CharacterAnimationStateController>();
        engine::SceneObject& armature = root.CreateChild("Armature");
        armature.AddComponent<engine::Animator>();
        engine::SceneObject& spine = armature.CreateChild("Spine");
        engine::SceneObject& hand = spine.CreateChild("index_01_r");
        hand.SetLocalPosition({0.3f, 1.2f, 0.f});
        engine::SceneObject& head = armature.CreateChild("head");
        head.SetLocalPosition({0.f, headHeight, 0.f});
    });
}

// A duration of 0 leaves that particle component out, so Effect(name, 0) is a bare object. The
// longest particle may sit in the child: CastEffect has 0.5 s on its root and 0.75 s below it, and
// the timeline test expects it to last the full 0.75 s.
engine::Template Effect(const std::string& name, float duration, float childDuration = 0.f, float height = 0.f) {
    return engine::Template::Build(name, [=](engine::SceneObject& root) {
        root.SetLocalPosition({0.f, height, 0.f});
        if (duration > 0.f) root.AddComponent<engine::ParticleEffect>("sparks", duration);
        if (childDuration > 0.f)
            root.CreateChild("Sparks").AddComponent<engine::ParticleEffect>("sparks", childDuration);
    });
}

engine::Template DamageNumber(const std::string& name, glm::vec4 colour) {
    return engine::Template::Build(name, [colour](engine::SceneObject& root) {
        root.SetLocalPosition({0.f, 2.f, 0.f});
        engine::TextLabel& label = root.AddComponent<engine::TextLabel>("", 48.f, colour);
        label.worldSpace = true;
    });
}

void RegisterContent() {
    // The library key and the root object's name are separate: catalogues use keys such as
    // DuelTestCast, while tests search the scene for object names such as CastEffect. The wizards
    // use one string for both.
    engine::TemplateLibrary::Register(WIZARD, Wizard(WIZARD, 1.7f));
    engine::TemplateLibrary::Register(WIZARD_B, Wizard(WIZARD_B, 1.8f));
    engine::TemplateLibrary::Register("DuelTestWandSocket",
                                      engine::Template::Build("WandSocket", [](engine::SceneObject& root) {
                                          root.CreateChild("WandGlowSocket").CreateChild(GLOW);
                                      }));
    engine::TemplateLibrary::Register("DuelTestWand", engine::Template::Build("Wand", [](engine::SceneObject&) {}));
    engine::TemplateLibrary::Register("DuelTestCarrier",
                                      engine::Template::Build("Carrier", [](engine::SceneObject&) {}));
    engine::TemplateLibrary::Register("DuelTestNumberPlayer", DamageNumber("NumberPlayer", {0.5f, 0.8f, 1.f, 1.f}));
    engine::TemplateLibrary::Register("DuelTestNumberRival", DamageNumber("NumberRival", {1.f, 0.6f, 0.6f, 1.f}));
    engine::TemplateLibrary::Register("DuelTestEmpty", Effect("EmptyEffect", 0.f));
    engine::TemplateLibrary::Register("DuelTestCast", Effect("CastEffect", 0.5f, C, CAST_EFFECT_HEIGHT));
    engine::TemplateLibrary::Register("DuelTestTrail", Effect("TrailEffect", 1.f));
    engine::TemplateLibrary::Register("DuelTestBoom", Effect("BoomEffect", E));

    auto humanoid = std::make_shared<engine::AnimatorController>();
    humanoid->name = "DuelTestHumanoid";
    humanoid->states.push_back({"Idle", 0.f, ""});
    engine::AnimatorLibrary::RegisterController("DuelTestHumanoid", humanoid);
}

const char* CONSTRUCTION_JSON = R"({
  "WandSocket": "DuelTestWandSocket",
  "MagicProjectilePrefab": "DuelTestCarrier",
  "EnemyDamageTextPrefab": "DuelTestNumberRival",
  "PlayerDamageTextPrefab": "DuelTestNumberPlayer",
  "HumanoidAnimator": "DuelTestHumanoid",
  "WandModels": ["DuelTestWand"]
})";

const char* CHARACTERS_JSON = R"({
  "Models": [
    { "Name": "A", "CharacterPrefab": "DuelTestWizard", "CharacterIcon": { "Name": "icon_a", "Size": [64, 64] } },
    { "Name": "B", "CharacterPrefab": "DuelTestWizardB", "CharacterIcon": { "Name": "icon_b", "Size": [64, 64] } }
  ],
  "StartModel": { "Name": "A", "CharacterPrefab": "DuelTestWizard", "CharacterIcon": { "Name": "icon_a", "Size": [64, 64] } }
})";

}  // namespace

// The pattern is fixed at three points, which makes two segments; the opponent tests count on both
// numbers. The name goes in unescaped, so it must not contain quotes or backslashes.
std::string DuelTest::SpellJson(const std::string& name, int index, float damage, float delayStart, float delayLaunch,
                                float flight) {
    std::ostringstream out;
    out << R"({ "Name": ")" << name << R"(", "SpellIndex": )" << index
        << R"(, "PatternPoints": [[0, 0], [1, 0], [1, 1]], "SpellCastParticle": "DuelTestCast",)"
        << R"( "TrailMagicParticle": "DuelTestTrail", "HitExplosionParticle": "DuelTestBoom",)"
        << R"( "DelayBeforeStartSpell": )" << delayStart << R"(, "DelayBeforeProjectileLaunch": )" << delayLaunch
        << R"(, "ProjectileFloatingTime": )" << flight << R"(, "SpellDamage": )" << damage << " }";
    return out.str();
}

void DuelTest::SetUp() {
    GameFrameTest::SetUp();
    engine::Random::InitState(20240601);
    // The process id keeps test programs running side by side out of each other's folder, and the
    // removal clears what an earlier run with the same id may have left.
    _root = std::filesystem::temp_directory_path() / ("glyphcast_duel_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    WriteFile(_root / "Dataset" / "ConstructionElementsData.json", CONSTRUCTION_JSON);
    WriteFile(_root / "Dataset" / "CharacterModelsData.json", CHARACTERS_JSON);
    WriteSpells(R"({ "EmptyParticlePrefab": "DuelTestEmpty", "SpellPatternsLevel1": [)" +
                SpellJson("Bolt", 3, 1.25f, DS, DL, F) + R"(], "SpellPatternsLevel2": [] })");
    engine::Assets::SetRoot(_root);
    RegisterContent();
}

void DuelTest::TearDown() {
    GameFrameTest::TearDown();
    // The cache outlives the fixture and would otherwise carry this test's catalogues into the
    // next one.
    CatalogueCache::Clear();
    engine::Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void DuelTest::WriteSpells(const std::string& json) {
    WriteFile(_root / "Dataset" / "SpellPatternsData.json", json);
    // Without this, the next load could still return the catalogue read from the earlier text.
    CatalogueCache::Clear();
}

GameController& DuelTest::MakeGameController() { return Make("GameController").AddComponent<GameController>(); }

engine::SceneObject& DuelTest::MakeDormant(const std::string& name, const std::string& tag) {
    engine::SceneObject& object = Make(name);
    object.SetActive(false);
    object.SetTag(tag);
    return object;
}

engine::SceneObject& DuelTest::PlaceWizard(engine::SceneObject& parent, const char* model) {
    return engine::Spawn(engine::TemplateLibrary::Find(model), &parent);
}

// Sets the panel's fields directly and returns the same pointers for the test to check. The braces
// fill PanelParts by position, so the order here must match the struct's: status, front, back, hp,
// name, flag.
PanelParts DuelTest::WirePanel(engine::SceneObject& object, CharacterStatus& panel) {
    auto image = [&](const char* name, float fill) {
        engine::Image& i = Make(name, &object).AddComponent<engine::Image>();
        i.fillAmount = fill;
        return &i;
    };
    auto label = [&](const char* name) { return &Make(name, &object).AddComponent<engine::TextLabel>(); };
    PanelParts parts{&panel,          image("Fill", 1.f), image("FillBack", 1.f),
                     label("HpText"), label("NameText"),  image("Flag", 1.f)};
    panel._fillImage = parts.front;
    panel._fillBackImage = parts.back;
    panel._hpField = parts.hp;
    panel._nameField = parts.name;
    panel._flagImage = parts.flag;
    return parts;
}

engine::TextLabel& DuelTest::MakeLabel(const std::string& name, const std::string& tag) {
    engine::SceneObject& object = Make(name);
    object.SetTag(tag);
    return object.AddComponent<engine::TextLabel>();
}

HitRecorder& DuelTest::MakeTarget(const glm::vec3& position, const std::string& tag) {
    engine::SceneObject& object = Make("Target");
    object.SetTag(tag);
    object.SetPosition(position);
    return object.AddComponent<HitRecorder>();
}

// The object stays inactive until its model is in place, because waking runs OnCreated, and with
// it SetUpController, which needs a hand to hold the wand. The tag is set beforehand too, since it
// decides the damage number template.
ProbeDuellist& DuelTest::MakeProbe(const glm::vec3& position, const std::string& tag) {
    engine::SceneObject& object = MakeDormant("Probe", tag);
    object.SetPosition(position);
    object.AddComponent<CharacterAnimationStateController>();
    PlaceWizard(object);
    ProbeDuellist& probe = object.AddComponent<ProbeDuellist>();
    object.SetActive(true);
    return probe;
}

engine::Animator* DuelTest::AnimatorOf(engine::SceneObject& root) {
    return root.GetComponentInChildren<engine::Animator>();
}

// Counts the root itself as well as everything below it: a matching root with one matching
// grandchild gives 2.
int DuelTest::CountNamed(const engine::SceneObject& root, const std::string& name) {
    int n = root.Name() == name ? 1 : 0;
    for (const auto& child : root.Children()) n += CountNamed(*child, name);
    return n;
}

// A root already marked for destruction is skipped with its whole subtree. Objects below a live
// root are counted even if they are being destroyed themselves.
int DuelTest::CountInScene(const std::string& name) {
    int n = 0;
    for (const auto& root : SceneRef().Roots())
        if (!root->IsDestroying()) n += CountNamed(*root, name);
    return n;
}

engine::SceneObject* DuelTest::FindInScene(const std::string& name) { return SceneRef().Find(name); }

}  // namespace duel_test
