/*
 * Checks the base duellist through ProbeDuellist, from fitting the wand to casting, damage, hit
 * points and on-screen messages. Time is driven by hand: a test calls Mark, starts something and
 * uses At to run frames up to a given moment, often one frame before an expected change and again
 * on it. Results are read back from scene objects found by name, from a target's recorded hits or
 * from labels. The later fixtures keep this clock and add a wired label or another spell
 * catalogue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "DuelFixture.h"
#include "duel/CharacterAnimationStateController.h"
#include "flow/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Animator.h"
#include "platform/tween/TweenManager.h"
#include "spells/SpellPatternsData.h"

namespace duel_test {
namespace {

constexpr float FRAME = testing_support::STEP;

class CastTest : public DuelTest {
protected:
    // Steps frames until `t` game seconds have passed since Mark().
    void Mark() { _start = Now(); }
    // Runs whole frames, so a time between two frames is rounded up: with 1/64 s frames, At(1.2)
    // stops after 77 of them, at 1.203125 s. The 1e-9 slack keeps a tiny rounding error from
    // costing an extra frame. A moment already passed runs nothing, so calls must come in rising
    // order.
    void At(double t) {
        while (Now() - _start < t - 1e-9) Frames(1);
    }
    double Since() const { return Now() - _start; }

    engine::SceneObject* Projectile() { return FindInScene("AimedAtEnemy"); }

    double _start = 0.0;
};

TEST_F(CastTest, SetUpFitsTheWandIntoTheHandAndAssignsTheHumanoidController) {
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    ASSERT_NE(probe.WandSocket(), nullptr);
    EXPECT_EQ(probe.WandSocket()->Parent()->Name(), "index_01_r");
    EXPECT_NE(probe.WandSocket()->FindChild("Wand"), nullptr);
    ASSERT_NE(probe.WandGlowSocket(), nullptr);
    EXPECT_EQ(probe.WandGlowSocket()->Child(0)->Name(), GLOW);
    ASSERT_NE(AnimatorOf(probe.Object())->Controller(), nullptr);
    EXPECT_EQ(AnimatorOf(probe.Object())->Controller()->name, "DuelTestHumanoid");
}

TEST_F(CastTest, DamageNumberTemplateFollowsTheDuellistsTag) {
    struct Case {
        const char* tag;
        const char* number;
    };
    // The lower-case tag gets the rival's template, which pins the comparison as case-sensitive.
    for (const Case c : {Case{"Player", "NumberPlayer"}, Case{"Enemy", "NumberRival"}, Case{"player", "NumberRival"}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(MakeProbe({0.f, 0.f, 0.f}, c.tag).TextPrefab().Root()->Name(), c.number);
    }
}

TEST_F(CastTest, OneCastFollowsItsTimeline) {
    ProbeDuellist& caster = MakeProbe({0.f, 0.f, 0.f});
    HitRecorder& target = MakeTarget({3.f, 2.5f, 4.f});
    const glm::vec3 aim{3.f, 1.f, 4.f};  // the target's ground position lifted to 1

    // Makes Bolt, the only spell in the catalogue, the current spell that AttackOpponent will
    // cast. Its index of 3 shows up as MagicAttacks below.
    caster.GetSpellToDraw();
    Mark();
    caster.AttackOpponent(0.f);

    // t = 0: the projectile waits one unit up and one forward, the attack is playing.
    engine::SceneObject* projectile = Projectile();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->Position(), glm::vec3(0.f, 1.f, 1.f));
    EXPECT_EQ(projectile->ChildCount(), 0u);
    EXPECT_TRUE(AnimatorOf(caster.Object())->IsTriggerPending("Attack"));
    EXPECT_FLOAT_EQ(AnimatorOf(caster.Object())->GetNumber("MagicAttacks"), 3.f);

    // Ds: the cast effect appears at the caster, at its template's height, facing the target
    // but upright.
    At(DS - FRAME);
    EXPECT_EQ(FindInScene("CastEffect"), nullptr);
    At(DS);
    engine::SceneObject* cast = FindInScene("CastEffect");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->Position(), glm::vec3(0.f, CAST_EFFECT_HEIGHT, 0.f));
    // The target's height of 2.5 is well above the effect, so looking straight at it would tilt
    // the effect. Only y may turn, to atan2(3, 4), about 36.87 degrees.
    const glm::vec3 angles = cast->EulerAngles();
    EXPECT_NEAR(angles.x, 0.f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.f, 1e-3f);
    EXPECT_NEAR(angles.y, glm::degrees(std::atan2(3.f, 4.f)), 1e-3f);

    // Dl: the trail is attached and the flight starts.
    At(DL - FRAME);
    EXPECT_EQ(projectile->Position(), glm::vec3(0.f, 1.f, 1.f));
    EXPECT_EQ(CountNamed(*projectile, "TrailEffect"), 0);
    At(DL);
    EXPECT_EQ(CountNamed(*projectile, "TrailEffect"), 1);
    Frames(1);
    EXPECT_NE(projectile->Position(), glm::vec3(0.f, 1.f, 1.f));

    // Ds + C: the cast effect is gone.
    At(DS + C - FRAME);
    EXPECT_NE(FindInScene("CastEffect"), nullptr);
    At(DS + C);
    EXPECT_EQ(FindInScene("CastEffect"), nullptr);

    // Dl + F: at the target, exploding, the hit delivered.
    At(DL + F - FRAME);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(CountNamed(*projectile, "BoomEffect"), 0);
    At(DL + F);
    EXPECT_EQ(projectile->Position(), aim);
    EXPECT_EQ(CountNamed(*projectile, "BoomEffect"), 1);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_NEAR(target.hits[0].time - _start, DL + F, 1e-9);
    // 10 x 1.25 = 12.5, and the half goes to the even 12.
    EXPECT_EQ(target.hits[0].damage, 12);
    EXPECT_FALSE(target.hits[0].critical);

    // E + F after the launch: removed with its trail and explosion.
    At(E + F - FRAME);
    // Both times count from Mark, so the object goes at 3.0 s, 1.5 s after the impact. It is
    // looked up by name here because the pointer taken at the start would dangle once the object
    // is gone.
    EXPECT_NE(Projectile(), nullptr);
    At(E + F);
    EXPECT_EQ(Projectile(), nullptr);
    EXPECT_EQ(CountInScene("TrailEffect") + CountInScene("BoomEffect"), 0);
    EXPECT_EQ(target.hits.size(), 1u);
}

TEST_F(CastTest, DamageIsRoundedHalvesToEven) {
    struct Case {
        float spellDamage;
        int statsDamage;
        float successRate;
        int damage;
        bool critical;
    };
    // The doubling for a critical hit comes before the rounding: 2 x 12.5 gives 25, where doubling
    // the rounded 12 would give 24, and 2 x 13.5 gives 27, not 28.
    const Case cases[] = {
        {1.25f, 10, 0.f, 12, false},  // 12.5 -> 12
        {1.25f, 10, 1.f, 25, true},   // 2 x 12.5
        {1.5f, 9, 0.f, 14, false},    // 13.5 -> 14
        {1.5f, 9, 0.98f, 27, true},
    };
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spellDamage << " x " << c.statsDamage << " at " << c.successRate);
        probe.SetStats(CharacterStats(100, c.statsDamage, 1.f, 0));
        SpellPattern::Definition d;
        d.spellDamage = c.spellDamage;
        SpellPattern spell(d);
        // Starts as the opposite of what is expected, so a CountDamage that left the flag alone
        // would fail.
        bool critical = !c.critical;
        EXPECT_EQ(probe.CountDamage(spell, c.successRate, critical), c.damage);
        EXPECT_EQ(critical, c.critical);
    }
}

// Learns a seed's first two random values, then rewinds the generator and looks at which one comes
// next after CountDamage. If the second follows, one value was used; if the first follows, none
// was. A change in the number of draws would shift later rolls of a seeded run.
TEST_F(CastTest, AboveNinetySevenIsAlwaysCriticalAndDrawsNothing) {
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    SpellPattern spell(SpellPattern::Definition{});
    int criticals = 0;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        engine::Random::InitState(seed);
        const float first = engine::Random::Value();
        const float second = engine::Random::Value();

        // 0.97: the chance equals the rate, decided by one draw.
        engine::Random::InitState(seed);
        bool critical = false;
        probe.CountDamage(spell, 0.97f, critical);
        EXPECT_EQ(critical, first < 0.97f) << "seed " << seed;
        EXPECT_EQ(engine::Random::Value(), second) << "one value drawn, seed " << seed;
        criticals += critical;

        // 0.971: critical without a draw.
        engine::Random::InitState(seed);
        probe.CountDamage(spell, 0.971f, critical);
        EXPECT_TRUE(critical) << "seed " << seed;
        EXPECT_EQ(engine::Random::Value(), first) << "nothing drawn, seed " << seed;
    }
    // At least one seed must fail to be critical at 0.97; otherwise the loop could not tell a high
    // chance from a certainty.
    EXPECT_LT(criticals, 64) << "0.97 is not critical by itself";
}

TEST_F(CastTest, DamageNumberShowsTheHitAndRises) {
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    // Turned so that a number taking over the duellist's rotation would be caught.
    probe.Object().SetEulerAngles({0.f, 90.f, 0.f});
    struct Case {
        int damage;
        bool critical;
        const char* text;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {25, true, "- 25!", {1.f, 1.f, 0.f, 1.f}},
        {12, false, "- 12", {0.5f, 0.8f, 1.f, 1.f}},  // the template's own colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        probe.TakeDamage(c.damage, c.critical);
        engine::SceneObject* number = probe.Object().FindChild("NumberPlayer");
        ASSERT_NE(number, nullptr);
        auto* label = number->GetComponent<engine::TextLabel>();
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.colour);
        const glm::quat rotation = number->Rotation();
        // A quaternion and its negative are the same rotation, so only the size of w is compared;
        // 1 means no rotation.
        EXPECT_NEAR(std::abs(rotation.w), 1.f, 1e-5f) << "no world rotation";

        Mark();
        At(0.6);
        EXPECT_GT(number->LocalPosition().y, 2.f);
        EXPECT_EQ(number->LocalScale(), glm::vec3(1.f)) << "the scale shake has faded out";
        // 1.2 s lies between two frames: this stops at 1.1875 s, the next step at 1.203125 s.
        At(1.2 - FRAME);
        EXPECT_NE(probe.Object().FindChild("NumberPlayer"), nullptr);
        At(1.2);
        EXPECT_EQ(probe.Object().FindChild("NumberPlayer"), nullptr) << "removed when the rise ends";
    }
}

// The duel starts at 100: the first hit leaves 40, the second would leave -20 and is held at 0.
// The third has nothing left to take but still raises EndGame, so subscribers must cope with more
// than one end per duel.
TEST_F(CastTest, HitPointsStopAtZeroAndEachFinalHitEndsTheDuel) {
    GameController& controller = MakeGameController();
    int ends = 0;
    auto counting = controller.EndGame.Subscribe([&] { ++ends; });
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    PanelParts panel = MakePanel(Make("Panel"));
    probe._characterStatus = panel.status;
    panel.status->SetUpStatus(100.f, "Probe", {});
    probe.StartGameSetUp();

    probe.TakeDamage(60, false);
    EXPECT_EQ(probe.CurrentHP(), 40);
    EXPECT_EQ(ends, 0);
    probe.TakeDamage(60, false);
    EXPECT_EQ(probe.CurrentHP(), 0);
    EXPECT_EQ(panel.hp->text, "0/100");
    EXPECT_EQ(ends, 1);
    probe.TakeDamage(5, false);
    EXPECT_EQ(probe.CurrentHP(), 0);
    EXPECT_EQ(ends, 2) << "every later hit that leaves 0 ends it again";
}

TEST_F(CastTest, HitPointsNeverExceedTheMaximum) {
    ProbeDuellist& probe = MakeProbe({0.f, 0.f, 0.f});
    probe.StartGameSetUp();
    probe.WriteHp(250);
    EXPECT_EQ(probe.CurrentHP(), 100);
    EXPECT_EQ(probe.CharacterMaxHp(), 100);
}

class MessageTest : public CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        probe = &MakeProbe({0.f, 0.f, 0.f});
        label = &MakeLabel("Message");
        probe->_encourageMessage = label;
    }
    ProbeDuellist* probe = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(MessageTest, PraiseFollowsTheDrawingQuality) {
    struct Case {
        float rate;
        const char* message;
    };
    // Each limit belongs to the lower grade: exactly 0.95 is still Awesome!, and Perfect takes
    // more. The same holds at 0.8, 0.5 and 0.2.
    const Case cases[] = {{1.f, "Perfect"},  {0.951f, "Perfect"}, {0.95f, "Awesome!"},      {0.81f, "Awesome!"},
                          {0.8f, "Nice!"},   {0.51f, "Nice!"},    {0.5f, "Can do better!"}, {0.21f, "Can do better!"},
                          {0.2f, "Ough..."}, {0.f, "Ough..."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        probe->ShowEncourageMessage(c.rate);
        // Half a second is past the 0.3 s of typing but before the fade at 0.9 s, so the next pass
        // starts its message over one still showing.
        Seconds(0.5f);
        EXPECT_EQ(label->text, c.message);
        EXPECT_EQ(glm::vec3(label->color), glm::vec3(1.f));
    }
}

TEST_F(MessageTest, MessageIsTypedInGrowsAndFadesOut) {
    // Leaves the label as an earlier message might, transparent and with old text. Both must be
    // reset by the call itself, before a frame has run.
    label->color = {1.f, 1.f, 1.f, 0.f};
    label->text = "You Win!";
    Mark();
    probe->ShowMissCastMessage();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->color, glm::vec4(1.f, 0.f, 0.f, 1.f));

    // Times on the 1/64 s frame grid around the steps at 0.3, 0.6, 0.9 and 1.4 s.
    At(0.15625);
    EXPECT_GT(label->text.size(), 0u);
    EXPECT_LT(label->text.size(), std::string("Draw again!").size());
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    At(0.296875);
    EXPECT_NE(label->text, "Draw again!");
    // The label grows to 1.2 while the text is typed and is back at 1 by 0.6 s; here, 19 frames
    // in, it is just short of the peak.
    EXPECT_GT(label->Object().LocalScale().x, 1.19f);
    At(0.3125);
    EXPECT_EQ(label->text, "Draw again!");
    EXPECT_LT(label->Object().LocalScale().x, 1.2f) << "shrinking back";
    At(0.609375);
    EXPECT_FLOAT_EQ(label->Object().LocalScale().x, 1.f);
    At(0.890625);
    EXPECT_FLOAT_EQ(label->color.a, 1.f) << "held until 0.9 s";
    At(1.15625);
    EXPECT_GT(label->color.a, 0.f);
    EXPECT_LT(label->color.a, 1.f);
    At(1.40625);
    EXPECT_EQ(label->color, glm::vec4(1.f, 0.f, 0.f, 0.f));
}

TEST_F(MessageTest, EndOfDuelLandsAProjectileInFlightWithoutAHit) {
    HitRecorder& target = MakeTarget({0.f, 0.f, 6.f});
    probe->GetSpellToDraw();
    Mark();
    probe->AttackOpponent(0.5f);
    probe->TakeDamage(10, false);  // a damage number on its way up
    // Half-way through the flight, which runs from 0.5 to 1.5 s. The damage number, due to go at
    // 1.2 s, is also still there.
    At(1.0);
    engine::SceneObject* projectile = Projectile();
    ASSERT_NE(projectile, nullptr);

    // Ending the duel moves the projectile to its goal but leaves out what normally follows an
    // arrival, the explosion and the hit.
    probe->OnEndGame();
    EXPECT_EQ(projectile->Position(), glm::vec3(0.f, 1.f, 6.f)) << "jumped to the target";
    EXPECT_EQ(CountNamed(*projectile, "BoomEffect"), 0);
    EXPECT_EQ(label->text, "You Win!");
    EXPECT_EQ(label->color, glm::vec4(1.f));
    EXPECT_TRUE(AnimatorOf(probe->Object())->IsTriggerPending("Win"));

    Seconds(3.f);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(probe->Object().FindChild("NumberPlayer"), nullptr) << "the number's completion still removes it";
}

TEST_F(MessageTest, AFallenDuellistLoses) {
    probe->StartGameSetUp();
    // Zero hit points decide the outcome, since OnEndGame is not told who won.
    probe->WriteHp(0);
    probe->ShowEncourageMessage(0.9f);
    Seconds(1.4f);  // the praise has faded out
    probe->OnEndGame();
    EXPECT_EQ(label->text, "You Lose!");
    EXPECT_EQ(label->color, glm::vec4(1.f)) << "opaque again after the fade";
    EXPECT_TRUE(AnimatorOf(probe->Object())->IsTriggerPending("Lose"));
    EXPECT_FALSE(AnimatorOf(probe->Object())->IsTriggerPending("Win"));
}

class TwoSpellsTest : public CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        // Must come after the base SetUp, which writes Bolt, and before a probe loads the
        // catalogue. Slow takes off after 0.5 s and flies for 1 s with factor 1; Fast takes off
        // after 0.25 s and flies for 0.5 s with factor 2.
        WriteSpells(R"({ "EmptyParticlePrefab": "DuelTestEmpty", "SpellPatternsLevel1": [)" +
                    SpellJson("Slow", 1, 1.f, 0.f, 0.5f, 1.f) + "," + SpellJson("Fast", 2, 2.f, 0.f, 0.25f, 0.5f) +
                    R"(], "SpellPatternsLevel2": [] })");
    }
};

TEST_F(TwoSpellsTest, CastsInQuickSuccessionHitInArrivalOrder) {
    ProbeDuellist& caster = MakeProbe({0.f, 0.f, 0.f});
    HitRecorder& target = MakeTarget({0.f, 0.f, 5.f});
    auto spells = SpellPatternsData::Load();
    ASSERT_NE(spells, nullptr);

    Mark();
    caster.SetSpell(spells->GetSpell(1, 0));  // lands at 0.5 + 1.0
    caster.AttackOpponent(0.f);
    // Slow is still waiting to take off when Fast becomes the current spell. If the waiting cast
    // read the duellist's current spell later on, it would hit for 20.
    At(0.25);
    caster.SetSpell(spells->GetSpell(1, 1));  // cast at 0.25, lands at 0.25 + 0.25 + 0.5
    caster.AttackOpponent(0.f);
    At(2.0);

    // Fast overtakes: it lands at 1.0 s for 10 x 2 = 20, ahead of Slow at 1.5 s for 10 x 1 = 10.
    ASSERT_EQ(target.hits.size(), 2u);
    EXPECT_EQ(target.hits[0].damage, 20);
    EXPECT_NEAR(target.hits[0].time - _start, 1.0, 1e-9);
    EXPECT_EQ(target.hits[1].damage, 10) << "the first cast keeps its own spell";
    EXPECT_NEAR(target.hits[1].time - _start, 1.5, 1e-9);
}

}  // namespace
}  // namespace duel_test
