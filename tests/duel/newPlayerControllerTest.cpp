/*
 * Drives the player's duellist in a small hand-built scene and checks what it saves, draws, casts
 * and shows. MakePlayer wires the detector, shape, panel, label, target and duellist together. The
 * tests then act on them through GameController events, simulated touches and direct calls, and
 * run frames so that timed effects can play out. Profile carries the stats from one start to the
 * next, so a test that needs saved values writes them before MakePlayer. Helpers such as Glow and
 * PlayerAnimator read the player pointer and therefore work only after MakePlayer has run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "DuelFixture.h"
#include "duel/CharacterAnimationStateController.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/store/Profile.h"

namespace duel_test {
namespace {

using engine::Profile;

// Screen strokes (pixels, y down) for the test spell's shape (0,0) -> (1,0) -> (1,1), y up.
std::vector<glm::vec2> PerfectTrace() {
    // Gives 41 points: 21 going right from (100,600) to (300,600), then 20 going up to (300,400).
    // The second loop starts at 1 so that the corner point is not repeated, and y falls because
    // screen y points down.
    std::vector<glm::vec2> points;
    for (int i = 0; i <= 20; ++i) points.push_back({100.f + 10.f * i, 600.f});
    for (int i = 1; i <= 20; ++i) points.push_back({300.f, 600.f - 10.f * i});
    return points;
}

// A straight slash across the corner: nowhere near the shape.
std::vector<glm::vec2> Slash(int count) {
    // Every step is 10 pixels right and 10 up, so Slash(21) ends at (300,400), the same end point
    // as PerfectTrace, but without passing the corner. A count of 0 gives an empty list, which
    // Stroke cannot take.
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) points.push_back({100.f + 10.f * i, 600.f - 10.f * i});
    return points;
}

// Holds plain pointers into the scene built by MakePlayer. They own nothing and go stale once
// their object is destroyed, so a test that destroys the player must not use it again before
// another MakePlayer.
class PlayerTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // Registered here because MakePlayer looks the template up by this name. The 2 s given to
        // the particle effect is the lifetime that the model swap test waits for.
        engine::TemplateLibrary::Register("DuelTestSpawn",
                                          engine::Template::Build("SpawnEffect", [](engine::SceneObject& root) {
                                              root.AddComponent<engine::ParticleEffect>("smoke", 2.f);
                                          }));
    }

    // The main scene's pieces around the player's duellist, then the duellist itself.
    newPlayerController& MakePlayer() {
        // A controller is made only when there is no instance yet. Otherwise the controller field
        // keeps its value, so a test that destroys the controller has to let the removal finish
        // before it builds the player again.
        if (GameController::Instance() == nullptr) controller = &MakeGameController();
        camera = &Make("GameCamera");
        camera->SetTag("GameCamera");
        shape = &Make("ShapeToDraw").AddComponent<engine::StrokeShape>();
        detector = &Make("Detector").AddComponent<engine::StrokeDetector>();
        detector->shape = shape;
        shapePanel = &Make("ShapePanel");
        panel = MakePanel(Make("PlayerStatus"));
        label = &MakeLabel("PlayerMessage");
        target = &MakeTarget({0.f, 0.f, 6.f});

        // The object stays dormant while its components are added and their fields assigned, and
        // SetActive(true) comes last. Activating it earlier would let the duellist start with its
        // detector, shape and panel still unset.
        engine::SceneObject& object = MakeDormant("Player", "Player");
        object.AddComponent<CharacterAnimationStateController>();
        newPlayerController& p = object.AddComponent<newPlayerController>();
        p._detector = detector;
        p._playerShapeToDraw = shape;
        p._curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        p._shapePanel = shapePanel;
        p._spawnEffect = engine::TemplateLibrary::Find("DuelTestSpawn");
        p._characterStatus = panel.status;
        p._encourageMessage = label;
        object.SetActive(true);
        player = &p;
        return p;
    }

    // Plays a whole touch with finger 1, one frame per point plus one for the release, so
    // Slash(21) takes 22 frames. The release repeats the last point's position. The list must hold
    // at least one point, since front() and back() are undefined on an empty vector.
    void Stroke(const std::vector<glm::vec2>& points) {
        engine::TouchInput::Press(1, points.front());
        Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine::TouchInput::Move(1, points[i]);
            Frames(1);
        }
        engine::TouchInput::Release(1, points.back());
        Frames(1);
    }

    // Searches the hierarchy afresh on each call, because SetModel replaces the model and a kept
    // pointer would refer to the old glow. Gives null when there is no socket.
    engine::SceneObject* Glow() {
        engine::SceneObject* socket = player->Object().FindInHierarchy("WandGlowSocket");
        return socket ? socket->Child(0) : nullptr;
    }
    engine::Animator* PlayerAnimator() { return AnimatorOf(player->Object()); }

    GameController* controller = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::StrokeShape* shape = nullptr;
    engine::StrokeDetector* detector = nullptr;
    engine::SceneObject* shapePanel = nullptr;
    PanelParts panel{};
    engine::TextLabel* label = nullptr;
    HitRecorder* target = nullptr;
    newPlayerController* player = nullptr;
};

TEST_F(PlayerTest, FirstStartWritesTheBaseStats) {
    MakePlayer();
    EXPECT_EQ(Profile::ReadInt("PlayerHp"), 100);
    EXPECT_EQ(Profile::ReadInt("PlayerDamage"), 10);
    EXPECT_FLOAT_EQ(Profile::ReadFloat("PlayerReward"), 1.f);
    EXPECT_TRUE(Profile::Has("PlayerUpgradesCount"));
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 0);
    // The critical value is the one stat that a first start leaves unsaved; the key appears once
    // UpgradeCritical has run. The odd spelling is the stored key itself, so correcting it here
    // would look up a different entry.
    EXPECT_FALSE(Profile::Has("PlayerCrtical"));
    EXPECT_EQ(player->HP(), 100);
    EXPECT_FLOAT_EQ(player->Critical(), 2.f);
}

TEST_F(PlayerTest, ALaterStartRestoresTheSavedStatsWithTheBaseCritical) {
    // Must be written before MakePlayer: with this flag at 0 the duellist reads the saved stats
    // instead of writing the base ones over them.
    Profile::WriteInt("IsFirstStart", 0);
    Profile::WriteInt("PlayerHp", 233);
    Profile::WriteInt("PlayerDamage", 22);
    Profile::WriteFloat("PlayerReward", 1.26f);
    Profile::WriteInt("PlayerUpgradesCount", 12);
    Profile::WriteFloat("PlayerCrtical", 2.04f);
    MakePlayer();
    EXPECT_EQ(player->HP(), 233);
    EXPECT_EQ(player->Damage(), 22);
    EXPECT_FLOAT_EQ(player->Reward(), 1.26f);
    EXPECT_EQ(player->UpgradesCount(), 12);
    EXPECT_FLOAT_EQ(player->Critical(), 2.f);
    EXPECT_FLOAT_EQ(Profile::ReadFloat("PlayerCrtical"), 2.04f) << "the saved value is kept";
}

// Saved stats come back exactly as saved; only values with which a duel could never end (no
// hit points, no damage) or a win would cost coins (a negative or non-numeric reward) load as
// the base values.
struct SavedStats {
    const char* name;
    int hp, damage;
    float reward;
    // Has no expected counterpart because the count is compared with the saved value itself, even
    // when that is -3.
    int upgrades;
    int wantHp, wantDamage;
    float wantReward;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const SavedStats& c, std::ostream* os) { *os << c.name; }

class SavedStatsTest : public PlayerTest, public ::testing::WithParamInterface<SavedStats> {};

TEST_P(SavedStatsTest, RestoredAsSavedUnlessTheDuelCouldNotGoOn) {
    const SavedStats& c = GetParam();
    Profile::WriteInt("IsFirstStart", 0);
    Profile::WriteInt("PlayerHp", c.hp);
    Profile::WriteInt("PlayerDamage", c.damage);
    Profile::WriteFloat("PlayerReward", c.reward);
    Profile::WriteInt("PlayerUpgradesCount", c.upgrades);
    MakePlayer();
    EXPECT_EQ(player->HP(), c.wantHp);
    EXPECT_EQ(player->Damage(), c.wantDamage);
    // The not-a-number case can be compared here only because its expected reward is 1: a NaN
    // never equals anything, itself included, so expecting NaN would fail whatever was loaded.
    EXPECT_FLOAT_EQ(player->Reward(), c.wantReward);
    EXPECT_EQ(player->UpgradesCount(), c.upgrades);
}

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// The first six cases expect the saved values back unchanged; the last six each hold one unusable
// value and expect only that one replaced by its base of 100, 10 or 1. Generated test names may
// hold only letters, digits and underscores, so the cases are named by index, case0 to case11, and
// not by their descriptive text.
INSTANTIATE_TEST_SUITE_P(
    Saved, SavedStatsTest,
    ::testing::Values(
        // With SpellDamage 1.5 a normal hit of damage 9 does 14 (the duellist core's table).
        SavedStats{"damage below the base", 100, 9, 1.f, 0, 100, 9, 1.f},
        SavedStats{"hit points not a multiple of 5 and below the base", 93, 10, 1.f, 0, 93, 10, 1.f},
        SavedStats{"reward multiplier below the base", 100, 10, 0.5f, 0, 100, 10, 0.5f},
        SavedStats{"reward multiplier of 0", 100, 10, 0.f, 0, 100, 10, 0.f},
        SavedStats{"upgrade count below 0", 100, 10, 1.f, -3, 100, 10, 1.f},
        SavedStats{"one hit point and one damage", 1, 1, 1.f, 0, 1, 1, 1.f},
        SavedStats{"no damage", 100, 0, 1.f, 0, 100, 10, 1.f},
        SavedStats{"negative damage", 100, -7, 1.f, 0, 100, 10, 1.f},
        SavedStats{"no hit points", 0, 10, 1.f, 0, 100, 10, 1.f},
        SavedStats{"negative hit points", -100, 10, 1.f, 0, 100, 10, 1.f},
        SavedStats{"negative reward multiplier", 100, 10, -2.f, 0, 100, 10, 1.f},
        SavedStats{"reward multiplier not a number", 100, 10, NOT_A_NUMBER, 0, 100, 10, 1.f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlayerTest, EachUpgradeSavesItsValueAndTheCount) {
    MakePlayer();
    player->UpgradeHP();
    EXPECT_EQ(Profile::ReadInt("PlayerHp"), 110);
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 1);
    player->UpgradeDamage();
    EXPECT_EQ(Profile::ReadInt("PlayerDamage"), 11);
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 2);
    player->UpgradeCritical();
    EXPECT_FLOAT_EQ(Profile::ReadFloat("PlayerCrtical"), 2.04f);
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 3);
    player->UpgradeReward();
    EXPECT_FLOAT_EQ(Profile::ReadFloat("PlayerReward"), 1.03f);
    EXPECT_EQ(Profile::ReadInt("PlayerUpgradesCount"), 4);
    EXPECT_EQ(player->UpgradesCount(), 4);

    // An HP upgrade takes effect at the next duel.
    controller->StartGame.Raise();
    // The upgrade raised the maximum from 100 to 110, and the start of the duel refills the
    // current hit points to that new maximum.
    EXPECT_EQ(player->CurrentHP(), 110);
    EXPECT_EQ(panel.hp->text, "110/110");
}

TEST_F(PlayerTest, ACriticalUpgradeIsForgottenAtTheNextStart) {
    MakePlayer();
    player->UpgradeCritical();
    ASSERT_FLOAT_EQ(player->Critical(), 2.04f);
    engine::Destroy(&player->Object());
    engine::Destroy(&controller->Object());
    // Destroyed objects need a frame to go away. Both must be gone before MakePlayer runs again,
    // while the Profile values stay and play the part of a saved game.
    Frames(1);

    controller = nullptr;
    MakePlayer();
    EXPECT_FLOAT_EQ(player->Critical(), 2.f);
    EXPECT_EQ(player->UpgradesCount(), 1);
    EXPECT_FLOAT_EQ(Profile::ReadFloat("PlayerCrtical"), 2.04f);
}

TEST_F(PlayerTest, StartsInTheMenuPoseWithTheStartModel) {
    MakePlayer();
    ASSERT_NE(player->CharacterModel(), nullptr);
    EXPECT_EQ(player->CharacterModel()->Name(), WIZARD);
    EXPECT_NEAR(player->Object().EulerAngles().y, 170.f, 1e-3f);
    EXPECT_TRUE(PlayerAnimator()->GetBool("IsMainMenu"));
    ASSERT_NE(Glow(), nullptr);
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(1.f));
}

TEST_F(PlayerTest, TheSavedCharacterIsPlacedAtCreation) {
    Profile::WriteInt("ChosenCharacter", 7);  // beyond the catalogue: the last one
    MakePlayer();
    EXPECT_EQ(player->CharacterModel()->Name(), WIZARD_B);
}

TEST_F(PlayerTest, PreparingADuelTurnsTheWizardBackToTheArena) {
    MakePlayer();
    controller->PrepareGame.Raise();
    // Checks a range, not an exact angle: halfway through the 0.5 s turn the yaw has to lie
    // strictly between 170 and 75.
    Seconds(0.25f);
    const float halfway = player->Object().LocalEulerAngles().y;
    EXPECT_LT(halfway, 170.f);
    EXPECT_GT(halfway, 75.f) << "the angles are interpolated, not the shortest way round";
    Seconds(0.25f);
    EXPECT_NEAR(player->Object().LocalEulerAngles().y, 75.f, 1e-3f);

    controller->ReturnToMainMenu.Raise();
    // Read without running a frame, so the return to the menu pose has to be immediate, unlike the
    // gradual turn towards the arena.
    EXPECT_NEAR(player->Object().EulerAngles().y, 170.f, 1e-3f);
}

TEST_F(PlayerTest, DuelStartFillsThePanelAndShowsTheShape) {
    MakePlayer();
    controller->StartGame.Raise();
    EXPECT_EQ(player->CurrentHP(), 100);
    EXPECT_EQ(panel.hp->text, "100/100");
    EXPECT_EQ(shape->Points()->size(), 3u);
    EXPECT_FALSE(PlayerAnimator()->GetBool("IsMainMenu"));
}

TEST_F(PlayerTest, ARejectedStrokeOfTwentyOnePointsAsksToDrawAgain) {
    MakePlayer();
    controller->StartGame.Raise();
    // Confirms the detector's own verdict first, so that a later failure points at the duellist's
    // reaction and not at the stroke. Twenty-one points is the shortest miss that counts as an
    // attempt; the test below covers twenty.
    ASSERT_EQ(detector->Judge(Slash(21)).outcome, engine::StrokeOutcome::Rejected);

    Stroke(Slash(21));
    // A few frames in, the shake is still running and the scale differs from 1. After the further
    // half second it must be back at exactly 1.
    Frames(4);
    EXPECT_NE(shapePanel->LocalScale(), glm::vec3(1.f)) << "the shape panel shakes";
    Seconds(0.5f);
    EXPECT_EQ(label->text, "Draw again!");
    EXPECT_EQ(label->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Warning), 1u);
    EXPECT_TRUE(engine::DebugLog::Contains("Cast not recognized! Please, try again!"));
    EXPECT_EQ(shapePanel->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(shape->Points()->size(), 3u) << "the same spell stays";

    // The player may try again at once; quick repeats leave the panel at rest afterwards.
    Stroke(Slash(21));
    Frames(3);
    // Starts a second shake three frames into the one begun by the stroke. If the second took the
    // already distorted scale as its rest value, the panel would not end at 1. The warnings add up
    // to 3: one from the first stroke, one from the repeat and one from this call.
    player->OnNotSuccessfulDraw();
    Seconds(0.5f);
    EXPECT_EQ(shapePanel->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Warning), 3u);
}

TEST_F(PlayerTest, AMissOfTwentyPointsDoesNothing) {
    MakePlayer();
    controller->StartGame.Raise();
    ASSERT_EQ(detector->Judge(Slash(20)).outcome, engine::StrokeOutcome::Nothing);

    Stroke(Slash(20));
    Frames(4);
    EXPECT_EQ(shapePanel->LocalScale(), glm::vec3(1.f));
    Seconds(0.5f);
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(engine::Haptics::Played().empty());
    EXPECT_EQ(FindInScene("AimedAtEnemy"), nullptr);
}

TEST_F(PlayerTest, ARecognisedStrokeCastsAndTheNextThreeSecondsMatchNothing) {
    MakePlayer();
    controller->StartGame.Raise();
    std::vector<float> rates;
    // The callback writes into rates by reference; rates is declared first, so it is destroyed
    // after the subscription object.
    auto listen = detector->OnDetected.Subscribe([&](const engine::Finger&, float rate) { rates.push_back(rate); });

    Stroke(PerfectTrace());
    const double cast = Now();
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_GT(rates[0], 0.97f);
    EXPECT_NE(FindInScene("AimedAtEnemy"), nullptr);
    Frames(1);
    EXPECT_TRUE(shape->Points()->empty()) << "the shape is cleared at once";

    // A perfect trace of the old shape during the pause gives no cast and no feedback.
    Stroke(PerfectTrace());
    Stroke(Slash(21));
    EXPECT_EQ(rates.size(), 1u);
    EXPECT_EQ(engine::Haptics::CountOf(engine::HapticKind::Warning), 0u);
    EXPECT_EQ(label->text.find("Draw again!"), std::string::npos);

    // The two strokes above have used up part of the pause, so only the remainder is waited, less
    // one step. The shape must still be empty then, and the single frame that follows crosses the
    // 3 s mark.
    Seconds(static_cast<float>(3.0 - (Now() - cast)) - testing_support::STEP);
    EXPECT_TRUE(shape->Points()->empty());
    Frames(1);
    EXPECT_EQ(shape->Points()->size(), 3u) << "a new spell 3 s after the cast";

    Seconds(1.f);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_TRUE(target->hits[0].critical) << "above 0.97 is always critical";
    EXPECT_EQ(target->hits[0].damage, 25);
}

TEST_F(PlayerTest, ThePraiseShowsWithTheCast) {
    MakePlayer();
    controller->StartGame.Raise();
    Stroke(PerfectTrace());
    Seconds(0.5f);
    EXPECT_EQ(label->text, "Perfect");
}

TEST_F(PlayerTest, TheWandGlowGrowsWithTheStrokeAndSnapsBack) {
    MakePlayer();  // in the menu: the glow and the pose answer any touch
    engine::TouchInput::Press(1, {100.f, 100.f});
    for (int i = 1; i < 50; ++i) {
        engine::TouchInput::Move(1, {100.f + 10.f * i, 100.f});
        Frames(1);
    }
    EXPECT_EQ(engine::TouchInput::FindFinger(1)->RecordedPoints().size(), 50u);
    // Fifty recorded points, the press and 49 moves, are half of the 100 needed for full size: 1 +
    // 0.5 * 5 = 3.5. Past 100 the fraction stops at 1, which gives the 6 checked below.
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(1.f + 0.5f * 5.f));
    EXPECT_TRUE(PlayerAnimator()->GetBool("isCastingSpell"));

    for (int i = 50; i < 130; ++i) {
        engine::TouchInput::Move(1, {100.f + 10.f * i, 100.f});
        Frames(1);
    }
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(6.f)) << "full size from 100 points on";
    Frames(10);
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(6.f));

    engine::TouchInput::Release(1, {1400.f, 100.f});
    Frames(1);
    EXPECT_EQ(Glow()->LocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(PlayerAnimator()->GetBool("isCastingSpell"));
    EXPECT_EQ(FindInScene("AimedAtEnemy"), nullptr);
}

TEST_F(PlayerTest, BeingHitBuzzesAndShakesTheCamera) {
    MakePlayer();
    controller->StartGame.Raise();
    struct Case {
        bool critical;
        engine::HapticKind haptic;
    };
    for (const Case c : {Case{true, engine::HapticKind::LightImpact}, Case{false, engine::HapticKind::SoftImpact}}) {
        SCOPED_TRACE(c.critical);
        // Clears the record so that each pass sees only its own haptic; without it the second pass
        // would count two.
        engine::Haptics::Reset();
        player->TakeDamage(5, c.critical);
        ASSERT_EQ(engine::Haptics::Played().size(), 1u);
        EXPECT_EQ(engine::Haptics::Played()[0], c.haptic);
        Frames(3);
        EXPECT_NE(camera->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
        Seconds(0.5f);
        // The absolute value is taken because a quaternion and its negation describe the same
        // rotation, so w near -1 is at rest as well.
        EXPECT_NEAR(std::abs(camera->LocalRotation().w), 1.f, 1e-5f) << "the shake fades out";
    }
    EXPECT_EQ(player->CurrentHP(), 90);

    player->TakeDamage(5, false);
    Frames(5);
    player->TakeDamage(5, true);
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(camera->LocalRotation().w), 1.f, 1e-5f) << "two quick hits leave the camera at rest";
}

TEST_F(PlayerTest, TheEndOfTheDuelHidesTheShapeAndTurnsTheWizard) {
    MakePlayer();
    controller->StartGame.Raise();
    Stroke(PerfectTrace());
    // Raised right after the cast, while the projectile is under way and the next spell is still
    // due. The 4 s waited below outlast both the 3 s pause and the flight.
    controller->EndGame.Raise();
    EXPECT_TRUE(shape->Points()->empty());
    EXPECT_NEAR(player->Object().EulerAngles().y, 155.f, 1e-3f);
    EXPECT_EQ(label->text, "You Win!");
    EXPECT_TRUE(PlayerAnimator()->IsTriggerPending("Win"));
    Seconds(4.f);
    EXPECT_TRUE(shape->Points()->empty()) << "the pending next spell is skipped";
    EXPECT_TRUE(target->hits.empty()) << "the projectile in flight hits nothing";
}

TEST_F(PlayerTest, SwappingTheModelRefitsTheWandAndTheController) {
    MakePlayer();
    engine::SceneObject* oldModel = player->CharacterModel();
    // An arbitrary yaw, set so that the 170 checked at the end proves that SetModel restores the
    // menu pose and did not merely leave the angle alone.
    player->Object().SetEulerAngles({0.f, 40.f, 0.f});
    player->SetModel(1);
    EXPECT_EQ(player->CharacterModel()->Name(), WIZARD_B);
    EXPECT_NE(player->Object().FindChild("SpawnEffect"), nullptr);
    // Lets the removal of the old model finish, as the name counts below would otherwise still
    // find its parts. From here on oldModel is only compared as an address and must not be
    // dereferenced.
    Frames(1);

    engine::SceneObject* model = player->CharacterModel();
    EXPECT_NE(model, oldModel);
    EXPECT_EQ(CountNamed(player->Object(), WIZARD), 0) << "the old model is gone";
    EXPECT_EQ(CountNamed(player->Object(), "WandSocket"), 1);
    engine::SceneObject* socket = model->FindInHierarchy("WandSocket");
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->Parent()->Name(), "index_01_r");
    ASSERT_NE(Glow(), nullptr);
    engine::Animator* animator = AnimatorOf(*model);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller()->name, "DuelTestHumanoid");
    EXPECT_EQ(player->AnimationController()->StateMachine(), animator);
    EXPECT_TRUE(animator->GetBool("IsMainMenu"));
    EXPECT_NEAR(player->Object().EulerAngles().y, 170.f, 1e-3f);

    Seconds(2.f);
    EXPECT_EQ(player->Object().FindChild("SpawnEffect"), nullptr) << "the spawn effect lasts 2 s";
    EXPECT_EQ(player->HP(), 100);
}

TEST_F(PlayerTest, ARemovedDuellistListensToNothing) {
    MakePlayer();
    controller->StartGame.Raise();
    engine::Destroy(&player->Object());
    Frames(1);
    // Zero listeners shows that the duellist dropped its subscriptions. The events and the stroke
    // after it check the effect: a leftover listener could still write "You Win!" or "Draw again!"
    // to the label.
    EXPECT_EQ(detector->OnDetected.Count(), 0u);
    EXPECT_EQ(detector->OnNotDetected.Count(), 0u);
    EXPECT_EQ(engine::TouchInput::OnFingerUpdate.Count(), 0u);
    controller->PrepareGame.Raise();
    controller->ReturnToMainMenu.Raise();
    controller->EndGame.Raise();
    Stroke(Slash(21));
    EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace duel_test
