#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "duel/CharacterStatus.h"
#include "duel/IDamagable.h"
#include "duel/newCharController.h"
#include "game/GameTest.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "progression/CharacterStats.h"

class GameController;

namespace duel_test {

// Names of the test content's templates and controller asset.
inline constexpr const char* WIZARD = "DuelTestWizard";
inline constexpr const char* WIZARD_B = "DuelTestWizardB";
inline constexpr const char* GLOW = "Glow";

// Timings of the test spell "Bolt", all exact in binary so they fall on 1/64 s frames.
inline constexpr float DS = 0.25f;  // cast effect appears
inline constexpr float DL = 0.5f;   // flight starts
inline constexpr float F = 1.f;     // flight time
inline constexpr float C = 0.75f;   // cast effect's longest particle
inline constexpr float E = 2.f;     // explosion's longest particle
inline constexpr float CAST_EFFECT_HEIGHT = 0.4f;

// One hit as a target saw it.
struct Hit {
    int damage;
    bool critical;
    double time;
};

// A practice target that records what reaches it.
class HitRecorder : public engine::Component, public IDamagable {
public:
    std::vector<Hit> hits;
    void TakeDamage(int damageAmount, bool isCritical) override {
        hits.push_back({damageAmount, isCritical, engine::Time::GameTime()});
    }
};

// The smallest duellist: the base class as it stands, with its stats and spell set by the test.
class ProbeDuellist : public newCharController {
public:
    void SetSpell(const SpellPattern& spell) { _currentSpell = spell; }
    void SetStats(const ::CharacterStats& s) { _characterStats = std::make_shared<::CharacterStats>(s); }
    void SetOpponentTag(const std::string& tag) { _opponentTag = tag; }
    void WriteHp(int value) { SetCharacterHp(value); }
    engine::SceneObject* WandGlowSocket() const { return _wandGlowSocket.Get(); }
    engine::SceneObject* WandSocket() const { return _wandSocket.Get(); }
    const engine::Template& TextPrefab() const { return _textPrefab; }

protected:
    void OnCreated() override {
        _characterStats = std::make_shared<::CharacterStats>();
        _opponentTag = "Enemy";
        SetUpController();
    }
};

// A status panel with its two fills, its labels and its flag, as the scene builds it.
struct PanelParts {
    CharacterStatus* status;
    engine::Image* front;
    engine::Image* back;
    engine::TextLabel* hp;
    engine::TextLabel* name;
    engine::Image* flag;
};

// A game frame test with the duel's content written to a scratch asset folder: the spell,
// building-piece and character catalogues, their templates and the humanoid controller asset.
class DuelTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the spell catalogue (its JSON text) before the next duellist loads it.
    void WriteSpells(const std::string& json);
    static std::string SpellJson(const std::string& name, int index, float damage, float delayStart, float delayLaunch,
                                 float flight);

    // A bare match-cycle controller (no screens), registered as Instance.
    GameController& MakeGameController();
    // An object built inactive, so its components' scene fields can be set before they wake.
    engine::SceneObject& MakeDormant(const std::string& name, const std::string& tag = "Untagged");
    // A copy of a test wizard model placed under the object.
    engine::SceneObject& PlaceWizard(engine::SceneObject& parent, const char* model = WIZARD);
    // Adds the panel component (CharacterStatus or PlayerStatus) and wires its parts.
    template <class Panel = CharacterStatus>
    PanelParts MakePanel(engine::SceneObject& object) {
        Panel& panel = object.AddComponent<Panel>();
        PanelParts parts = WirePanel(object, panel);
        return parts;
    }
    PanelParts WirePanel(engine::SceneObject& object, CharacterStatus& panel);
    engine::TextLabel& MakeLabel(const std::string& name, const std::string& tag = "Untagged");
    HitRecorder& MakeTarget(const glm::vec3& position, const std::string& tag = "Enemy");
    ProbeDuellist& MakeProbe(const glm::vec3& position, const std::string& tag = "Player");

    engine::Animator* AnimatorOf(engine::SceneObject& root);
    // Descendants (any depth) with that name.
    static int CountNamed(const engine::SceneObject& root, const std::string& name);
    int CountInScene(const std::string& name);
    engine::SceneObject* FindInScene(const std::string& name);

    std::filesystem::path _root;
};

}  // namespace duel_test
