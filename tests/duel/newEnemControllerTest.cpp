/*
 * Takes a spawned opponent through a duel by raising events by hand. The fixture lays out the
 * scene around it: a simulated input, a status panel and a message label under their tags, a
 * player target and a spawner. The match controller's events prepare, start and end the duel,
 * while the input's events stand in for the opponent's drawing and casting. Spawn must come before
 * StartGame, so that the opponent is there to answer it, and before helpers such as Glow that read
 * the current enemy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DuelFixture.h"
#include "duel/CharacterAnimationStateController.h"
#include "duel/EnemySpawner.h"
#include "duel/newEnemController.h"
#include "flow/GameController.h"
#include "menus/CharModelsData.h"
#include "menus/OpponentFinder.h"
#include "menus/OpponentNames.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/UIRect.h"
#include "spells/EnemyInputSystem.h"

namespace duel_test {
namespace {

const glm::vec3 PANEL_START{150.f, 400.f, 0.f};

class OpponentTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // Two beginnings and two endings allow just four names: Magix, Magon, Zorix and Zoron.
        OpponentNames::UseTexts("Mag,Zor", "ix,on");
        controller = &MakeGameController();

        engine::SceneObject& inputObject = MakeDormant("EnemyInput", "EnemyInput");
        input = &inputObject.AddComponent<EnemyInputSystem>();
        finger = &Make("EnemyFinger", &inputObject);
        shaking = &Make("Shaking", &inputObject);
        strip = &Make("EnemyShape", &inputObject).AddComponent<engine::LineStrip>();
        input->_drawFinger = finger;
        input->_shapeToDraw = strip;
        input->_shakingObject = shaking;
        input->_enemyTrailPrefab = engine::Template::Build("EnemyTrail", [](engine::SceneObject&) {});
        inputObject.SetActive(true);

        engine::SceneObject& statusObject = Make("EnemyStatusPanel");
        statusObject.SetTag("EnemyStatus");
        panel = MakePanel(statusObject);
        label = &MakeLabel("EnemyMessage", "EnemyEncourage");
        // The player is only a hit recorder at the origin; the opponent spawns 6 units away,
        // turned 180 degrees to face it.
        target = &MakeTarget({0.f, 0.f, 0.f}, "Player");

        spawnPos = &Make("SpawnPoint");
        spawnPos->SetPosition({0.f, 0.f, 6.f});
        spawnPos->SetEulerAngles({0.f, 180.f, 0.f});
        engine::SceneObject& spawnerObject = Make("Spawner");
        spawner = &spawnerObject.AddComponent<EnemySpawner>();
        spawner->_charModelsData =
            std::make_shared<CharModelsData>(std::vector<engine::Template>{engine::TemplateLibrary::Find(WIZARD)});
        spawner->_spawnPos = spawnPos;
        spawner->_spawnEffect = engine::Template::Build("EnemySpawnEffect", [](engine::SceneObject& root) {
            root.AddComponent<engine::ParticleEffect>("smoke", 1.f);
        });
    }
    void TearDown() override {
        DuelTest::TearDown();
        // The name lists are shared state, so they are put back for the tests that follow.
        OpponentNames::ResetForTests();
    }

    // Keeps the latest opponent for the helpers below. The plain pointer does not notice a
    // removal, so after one it must not be used until Spawn runs again.
    newEnemController& Spawn() {
        enemy = spawner->CreateNewEnemy();
        return *enemy;
    }
    engine::SceneObject& Head() { return *enemy->Object().FindInHierarchy("head"); }
    engine::SceneObject* Glow() {
        engine::SceneObject* socket = enemy->Object().FindInHierarchy("WandGlowSocket");
        return socket ? socket->Child(0) : nullptr;
    }
    engine::Animator* EnemyAnimator() { return AnimatorOf(enemy->Object()); }

    GameController* controller = nullptr;
    EnemyInputSystem* input = nullptr;
    engine::SceneObject* finger = nullptr;
    engine::SceneObject* shaking = nullptr;
    engine::LineStrip* strip = nullptr;
    PanelParts panel{};
    engine::TextLabel* label = nullptr;
    HitRecorder* target = nullptr;
    engine::SceneObject* spawnPos = nullptr;
    EnemySpawner* spawner = nullptr;
    newEnemController* enemy = nullptr;
};

TEST_F(OpponentTest, SpawningPlacesAReadyOpponentInTheArena) {
    controller->PrepareGame.Raise();  // the opponent's stats for this duel
    const CharacterStats& stats = controller->EnemyStats();
    newEnemController& opponent = Spawn();

    engine::SceneObject& model = opponent.Object();
    EXPECT_EQ(model.Parent(), spawnPos);
    EXPECT_EQ(model.Tag(), "Enemy");
    EXPECT_EQ(model.Position(), glm::vec3(0.f, 0.f, 6.f));
    EXPECT_EQ(opponent.OpponentTag(), "Player");
    ASSERT_NE(Glow(), nullptr);
    EXPECT_EQ(model.FindInHierarchy("WandSocket")->Parent()->Name(), "index_01_r");
    EXPECT_EQ(EnemyAnimator()->Controller()->name, "DuelTestHumanoid");
    EXPECT_EQ(opponent.CharacterMaxHp(), stats.Hp());
    EXPECT_EQ(opponent.CharacterStats()->Damage(), stats.Damage());
    EXPECT_FLOAT_EQ(opponent.CharacterStats()->Critical(), 2.f);
    EXPECT_FALSE(opponent.CanMove());

    EXPECT_NE(spawnPos->FindChild("EnemySpawnEffect"), nullptr);
    // 191 frames, and one more below, make exactly 3 s. The effect's particle lasts only 1 s, so
    // the particle's length does not decide when the effect goes.
    Seconds(2.984375f);
    EXPECT_NE(spawnPos->FindChild("EnemySpawnEffect"), nullptr);
    Seconds(0.015625f);
    EXPECT_EQ(spawnPos->FindChild("EnemySpawnEffect"), nullptr) << "the spawn effect lasts 3 s";
}

TEST_F(OpponentTest, DuelStartSetsThePanelAndHandsTheSpellToTheSimulation) {
    Spawn();
    panel.status->Object().SetLocalPosition({900.f, -30.f, 0.f});  // where the last duel left it
    controller->StartGame.Raise();
    EXPECT_EQ(panel.status->Object().LocalPosition(), PANEL_START);
    EXPECT_TRUE(enemy->CanMove());
    EXPECT_EQ(enemy->CurrentHP(), enemy->CharacterMaxHp());
    // Three vertices are Bolt's three pattern points.
    EXPECT_EQ(strip->VertexCount(), 3) << "the simulation shows the opponent's spell";
    EXPECT_EQ(input->OnCastSpell.Count(), 1u);
}

TEST_F(OpponentTest, ThePanelFollowsTheHeadAcrossTheScreenOnly) {
    Spawn();
    // Moved after the spawn, where the reference position is taken, but before StartGame. One
    // world unit is 100 panel units, so 0.05 becomes 5.
    Head().SetPosition(Head().Position() + glm::vec3(0.05f, 0.f, 0.f));  // during the countdown
    controller->StartGame.Raise();
    Frames(1);
    EXPECT_EQ(panel.status->Object().LocalPosition(), PANEL_START + glm::vec3(5.f, 0.f, 0.f))
        << "the first frame adds the movement since the set-up";

    struct Case {
        glm::vec3 move;
        glm::vec3 panelMove;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.f}, {10.f, 20.f, 0.f}},
        {{0.f, 0.f, 5.f}, {0.f, 0.f, 0.f}},  // depth alone leaves it still
        {{-0.25f, 0.5f, -2.f}, {-25.f, 50.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y << ", " << c.move.z);
        // Each move is measured from where the last one left the panel, so the cases need no
        // reset.
        const glm::vec3 before = panel.status->Object().LocalPosition();
        Head().SetPosition(Head().Position() + c.move);
        Frames(1);
        const glm::vec3 moved = panel.status->Object().LocalPosition() - before;
        EXPECT_NEAR(moved.x, c.panelMove.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.panelMove.y, 1e-3f);
        EXPECT_EQ(moved.z, 0.f);
    }
}

TEST_F(OpponentTest, DrawingRaisesTheWandAndGrowsTheGlow) {
    Spawn();
    controller->StartGame.Raise();
    input->OnDrawingStart.Raise();
    EXPECT_TRUE(EnemyAnimator()->GetBool("isCastingSpell"));
    // The glow reaches its full size over the time the finger needs: 2 segments x 0.61 s.
    Seconds(0.625f);
    // About half-way through the 1.22 s of growth, the glow must be between its resting scale of 1
    // and its full 5. The second wait ends at 1.25 s, when the growth is over.
    const float half = Glow()->LocalScale().x;
    EXPECT_GT(half, 1.f);
    EXPECT_LT(half, 5.f);
    Seconds(0.625f);
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(5.f));
    input->OnDrawingComplete.Raise();
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(1.f));
}

TEST_F(OpponentTest, ASimulatedCastAttacksThePlayerAndTheNextSpellFollows) {
    Spawn();
    controller->StartGame.Raise();
    // A rate of 0 is not critical, so the hit below is 12; a critical one would be 25.
    input->OnCastSpell.Raise(0.f);
    EXPECT_NE(FindInScene("AimedAtPlayer"), nullptr);
    Frames(1);
    EXPECT_EQ(strip->VertexCount(), 0) << "the shape is cleared";
    EXPECT_EQ(label->text, "");
    // With the frame before it this makes 76 frames, 1.1875 s; the 77th, at 1.203125 s, is the
    // first past 1.2 s.
    Seconds(1.171875f);  // 1.1875 s after the cast
    EXPECT_EQ(strip->VertexCount(), 0);
    Frames(1);
    EXPECT_EQ(strip->VertexCount(), 3) << "next spell 1.2 s after the cast";
    Seconds(1.f);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].damage, 12);
    EXPECT_EQ(label->text, "") << "the opponent never shows praise";
}

TEST_F(OpponentTest, AMissReturnsToIdleAndTakesANewSpellAtOnce) {
    Spawn();
    controller->StartGame.Raise();
    // Empties the strip and takes the opponent out of its idle state first; otherwise the checks
    // after the miss could pass without anything having happened.
    input->ClearPattern();
    EnemyAnimator()->Play("Attack1");
    EnemyAnimator()->SetBool("isCastingSpell", true);
    input->OnMissSpell.Raise();
    // No frame has run since the event, so the return to Idle and the new shape are immediate,
    // unlike the 1.2 s wait after a cast.
    EXPECT_EQ(EnemyAnimator()->CurrentState(), "Idle");
    EXPECT_FALSE(EnemyAnimator()->GetBool("isCastingSpell"));
    EXPECT_EQ(strip->VertexCount(), 3);
    EXPECT_EQ(FindInScene("AimedAtPlayer"), nullptr);
    EXPECT_EQ(label->text, "");
}

TEST_F(OpponentTest, BeingHitBuzzesByCriticality) {
    Spawn();
    controller->StartGame.Raise();
    // The flag picks the buzz and leaves the damage as it is: two hits of 10 take 100 down to 80.
    // Doubling a critical hit belongs to CountDamage.
    enemy->TakeDamage(10, true);
    enemy->TakeDamage(10, false);
    ASSERT_EQ(engine::Haptics::Played().size(), 2u);
    EXPECT_EQ(engine::Haptics::Played()[0], engine::HapticKind::HeavyImpact);
    EXPECT_EQ(engine::Haptics::Played()[1], engine::HapticKind::MediumImpact);
    EXPECT_EQ(panel.hp->text, "80/100");
    EXPECT_NE(enemy->Object().FindChild("NumberRival"), nullptr);
}

TEST_F(OpponentTest, TheEndStopsTheSimulationAndNeverShowsTheOpponentsResult) {
    Spawn();
    controller->StartGame.Raise();
    input->OnDrawingStart.Raise();
    // Stops part-way through the 1.22 s of drawing, with the glow still growing, so that the end
    // of the duel has something to undo.
    Seconds(0.25f);
    controller->EndGame.Raise();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(strip->VertexCount(), 0);
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_TRUE(EnemyAnimator()->IsTriggerPending("Win"));

    Seconds(6.f);
    EXPECT_EQ(FindInScene("AimedAtPlayer"), nullptr) << "no drawing runs any more";
    EXPECT_TRUE(target->hits.empty());
    EXPECT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->CanMove()) << "the panel still follows the head";
}

TEST_F(OpponentTest, TheOpponentFallsToTheFinalHit) {
    Spawn();
    controller->StartGame.Raise();
    // Far more than the opponent has, so hit points stop at 0. The test raises no EndGame itself;
    // the Lose trigger shows that the hit did.
    enemy->TakeDamage(500, false);
    EXPECT_EQ(enemy->CurrentHP(), 0);
    EXPECT_TRUE(EnemyAnimator()->IsTriggerPending("Lose"));
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(panel.hp->text, "0/100");
}

TEST_F(OpponentTest, PreparingTheNextDuelRemovesTheOpponent) {
    // Both events must take the opponent away, and the second pass spawns a fresh one into the
    // same scene.
    for (int event = 0; event < 2; ++event) {
        SCOPED_TRACE(event == 0 ? "PrepareGame" : "ReturnToMainMenu");
        Spawn();
        controller->StartGame.Raise();
        // The Ref turns false once its object is destroyed, which a plain pointer such as enemy
        // cannot show.
        engine::Ref<engine::SceneObject> model = &enemy->Object();
        // Counted after Spawn, so it includes the opponent's own handler; exactly one fewer must
        // be left afterwards.
        const std::size_t prepareHandlers = controller->PrepareGame.Count();
        if (event == 0)
            controller->PrepareGame.Raise();
        else
            controller->ReturnToMainMenu.Raise();
        Frames(1);
        EXPECT_FALSE(model) << "the opponent's object is gone";
        EXPECT_EQ(controller->PrepareGame.Count(), prepareHandlers - 1);
        EXPECT_EQ(input->OnCastSpell.Count(), 0u);
        EXPECT_EQ(input->OnMissSpell.Count(), 0u);
        // Raised with no opponent left: a handler still subscribed would run on a destroyed object
        // or launch a cast at the player.
        input->OnCastSpell.Raise(1.f);
        controller->EndGame.Raise();
        controller->StopAllRoutines();
    }
    EXPECT_TRUE(target->hits.empty());
}

TEST_F(OpponentTest, TheOpponentWearsTheIdentityTheSearchSettledOn) {
    // The lambda holds this and wires the panel through the fixture, so the card must not be built
    // after the test object is gone.
    engine::Template card = engine::Template::Build("Card", [this](engine::SceneObject& root) {
        root.AddComponent<engine::UIRect>(glm::vec2{400.f, 120.f});
        WirePanel(root, root.AddComponent<CharacterStatus>());
    });
    engine::SceneObject& finderObject = MakeDormant("OpponentFinder");
    OpponentFinder& finder = finderObject.AddComponent<OpponentFinder>();
    finder._parent = &Make("Cards");
    finder._characterStatusPrefab = card;
    finder._findingText = &Make("FindingText");
    finder._yourOpponentText = &Make("YourOpponentText");
    finderObject.SetActive(true);
    controller->_opponentFinder = &finder;

    // The 230 passed here comes back as the opponent's hit points, in place of the 100 seen in the
    // other tests. With the card gone before Spawn, the name and hit points must be kept outside
    // it.
    finder.AnimateFindingEnemy(1, 230.f, 0);
    Seconds(1.f);  // the card itself is gone by now
    Spawn();
    controller->StartGame.Raise();
    EXPECT_EQ(panel.hp->text, "230/230");
    const std::string name = panel.status->Name();
    // Which of the four names comes up is left open; what matters is that the panel and its label
    // agree on it.
    EXPECT_TRUE(name == "Magix" || name == "Magon" || name == "Zorix" || name == "Zoron") << name;
    EXPECT_EQ(panel.name->text, name);
}

}  // namespace
}  // namespace duel_test
