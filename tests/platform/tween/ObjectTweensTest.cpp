// Moves, scales, rotations and shakes of scene objects.
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTween.h"

using namespace engine;

namespace {

// Same orientation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // Normalizing first makes the dot product the cosine of half the angle between the rotations,
    // whatever the length of the inputs.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // A margin of 1e-5 on that cosine is about half a degree of rotation, so anything closer than
    // that counts as equal.
    if (d > 1.f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ (|dot| = " << d << ")";
}

// The expected angles are compared as rotations, not as numbers, so a finished full turn can be
// written as 0, and 270 is the same end as -90.
struct RotationCase {
    const char* name;
    RotateMode mode;
    glm::vec3 start;
    glm::vec3 angles;
    glm::vec3 atHalf;  // Euler angles after half the (linear) tween
    glm::vec3 atEnd;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RotationCase; a failure then prints the case name and not raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationModes : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

}  // namespace

TEST_P(RotationModes, TurnAsTheModeSays) {
    const RotationCase& c = GetParam();
    SceneObject& o = Make("o");
    o.SetLocalEulerAngles(c.start);
    // Without linear easing, half the time would not be half the angle and atHalf would not hold.
    ObjectTweens::LocalRotate(o, c.angles, 0.5f, c.mode).Eased(Ease::Linear);
    Seconds(0.25f);
    EXPECT_TRUE(SameRotation(o.LocalRotation(), detail::EulerToQuat(c.atHalf)));
    Seconds(0.25f);
    EXPECT_TRUE(SameRotation(o.LocalRotation(), detail::EulerToQuat(c.atEnd)));
}

// Shortest treats 270 as -90 and so passes -45, and treats 360 as no turn. Literal interpolates
// the numbers as given: 170 to 75 passes 122.5. Additive adds to the start: 30 + 540 = 570, the
// same as 210, with 30 + 270 = 300 half way.
INSTANTIATE_TEST_SUITE_P(
    Rotations, RotationModes,
    ::testing::Values(
        RotationCase{"ShortestFullTurnIsNoTurn", RotateMode::Shortest, {0, 0, 0}, {0, 0, 360}, {0, 0, 0}, {0, 0, 0}},
        RotationCase{"ShortestGoesTheShortWay", RotateMode::Shortest, {0, 0, 0}, {0, 0, 270}, {0, 0, -45}, {0, 0, 270}},
        RotationCase{"LiteralFullTurn", RotateMode::Literal, {0, 0, 0}, {0, 0, 360}, {0, 0, 180}, {0, 0, 0}},
        RotationCase{"LiteralTurnsBack95", RotateMode::Literal, {0, 170, 0}, {0, 75, 0}, {0, 122.5f, 0}, {0, 75, 0}},
        RotationCase{"LiteralReadsSmallNegativeAngles",
                     RotateMode::Literal,
                     {0, 0, -4.5f},
                     {0, 0, 2.5f},
                     {0, 0, -1},
                     {0, 0, 2.5f}},
        RotationCase{
            "AdditiveBeyondAFullTurn", RotateMode::Additive, {0, 0, 30}, {0, 0, 540}, {0, 0, 300}, {0, 0, 210}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AFullLiteralTurnPassesEveryAngle) {
    // The countdown's spin: a full turn about z, seen at quarters; it can be played again.
    SceneObject& digit = Make("3");
    // The second round starts from the orientation the first one left, so it makes a full turn
    // only if that end is read back as 0 and not as 360.
    for (int round = 0; round < 2; ++round) {
        ObjectTweens::LocalRotate(digit, {0, 0, 360}, 1.f, RotateMode::Literal).Eased(Ease::Linear);
        for (float z : {90.f, 180.f, 270.f, 0.f}) {
            Seconds(0.25f);
            EXPECT_TRUE(SameRotation(digit.LocalRotation(), detail::EulerToQuat({0, 0, z}))) << z;
        }
        // SameRotation ignores the quaternion's sign, so it is checked apart: turning through half
        // angles would end a full turn at w = cos(180) = -1.
        EXPECT_GE(digit.LocalRotation().w, 0.f);
    }
}

TEST_F(TweenTest, WorldRotationsAndMovesAccountForTheParent) {
    SceneObject& parent = Make("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalPosition({1, 0, 0});
    SceneObject& child = Make("child", &parent);
    // The world angle has to be converted through the parent: 180 about y, less the parent's 90,
    // leaves the local 90 checked below.
    ObjectTweens::Rotate(child, {0, 180, 0}, 0.5f);
    ObjectTweens::Move(child, {3, 2, 1}, 0.5f);
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(child.Rotation(), detail::EulerToQuat({0, 180, 0})));
    EXPECT_TRUE(SameRotation(child.LocalRotation(), detail::EulerToQuat({0, 90, 0})));
    // The position goes through the parent's rotation and back, so it is compared with a
    // tolerance.
    EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(3, 2, 1)), 0.f, 1e-5f);
}

TEST_F(TweenTest, TurnsByAnglesTurnInTheirOwnFrame) {
    // Under a turned parent, a world turn ends at the world angles and a local one at the local.
    SceneObject& parent = Make("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    SceneObject& world = Make("world", &parent);
    SceneObject& local = Make("local", &parent);
    ObjectTweens::Rotate(world, {0, 0, 90}, 0.5f, RotateMode::Literal);
    ObjectTweens::LocalRotate(local, {0, 0, 90}, 0.5f, RotateMode::Literal);
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(world.Rotation(), detail::EulerToQuat({0, 0, 90})));
    EXPECT_TRUE(SameRotation(local.LocalRotation(), detail::EulerToQuat({0, 0, 90})));
    // Equal angles must leave different local rotations under the turned parent; this fails if
    // both calls worked in the same frame.
    EXPECT_FALSE(SameRotation(world.LocalRotation(), local.LocalRotation()));
}

TEST_F(TweenTest, MovesShakesAndSequencesBuiltInTurnEachPlayTheirOwnFrames) {
    // The running list keeps the order built, so kinds alternate in it; each moves as itself.
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    SceneObject& c = Make("c");
    // Half way through, the linear tweens must read x = 2 (0 to 4), scale = 2 (1 to 3) and y = 1
    // (0 to 2).
    Sequence::Create().Then(ObjectTweens::LocalMoveX(a, 4.f, 1.f).Eased(Ease::Linear));
    ObjectTweens::Scale(b, 3.f, 1.f).Eased(Ease::Linear);
    Tween shake = ObjectTweens::ShakePosition(c, 1.f);
    Sequence::Create().ThenWait(0.5f).ThenCall(Mark("half"));
    // This runs beside the scale tween already on b and must not replace it.
    ObjectTweens::LocalMoveY(b, 2.f, 1.f).Eased(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(a.LocalPosition().x, 2.f);
    EXPECT_EQ(b.LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(b.LocalPosition().y, 1.f);
    EXPECT_NE(c.LocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(marks.size(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(a.LocalPosition(), glm::vec3(4.f, 0.f, 0.f));
    EXPECT_EQ(b.LocalScale(), glm::vec3(3.f));
    EXPECT_EQ(b.LocalPosition(), glm::vec3(0.f, 2.f, 0.f));
    EXPECT_EQ(c.LocalPosition(), glm::vec3(0.f));
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, AShortestRotationEndsAsTheSceneReadsTheSameAngles) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    const glm::vec3 angles{20.f, 130.f, -70.f};
    // The scene sets b directly, as the reference for a. With three non-zero angles the order of
    // the axes matters, so a tween combining them in another order would fail.
    b.SetLocalEulerAngles(angles);
    ObjectTweens::LocalRotate(a, angles, 0.25f);
    Seconds(0.25f);
    EXPECT_TRUE(SameRotation(a.LocalRotation(), b.LocalRotation()));
}

TEST_F(TweenTest, ScalesAndOneAxisMovesLeaveTheOtherAxesAlone) {
    SceneObject& o = Make("o");
    o.SetLocalPosition({1, 2, 3});
    ObjectTweens::LocalMoveY(o, 8.f, 0.5f);
    ObjectTweens::ScaleZ(o, 4.f, 0.5f);
    Seconds(0.25f);
    // If the move wrote back a whole position read at its start, x and z would return to 1 and 3.
    o.SetLocalPosition({5, o.LocalPosition().y, 6});  // moved by something else meanwhile
    Seconds(0.25f);
    EXPECT_EQ(o.LocalPosition(), glm::vec3(5, 8, 6));
    EXPECT_EQ(o.LocalScale(), glm::vec3(1, 1, 4));
    // OutBack runs past its target before it settles, so the scale goes below 0 on the way and
    // must still end at exactly 0.
    ObjectTweens::Scale(o, 0.f, 0.5f).Eased(Ease::OutBack);
    Seconds(0.5f);
    EXPECT_EQ(o.LocalScale(), glm::vec3(0.f));
}

TEST_F(TweenTest, SnappedMovesLandOnWholeUnits) {
    SceneObject& o = Make("o");
    // The last argument turns snapping on: 10 * 0.3125 = 3.125 is written as 3.
    ObjectTweens::LocalMove(o, {10, 0, 0}, 1.f, true).Eased(Ease::Linear);
    Seconds(0.3125f);  // 3.125 units of the way
    EXPECT_EQ(o.LocalPosition().x, 3.f);
}

namespace {
enum class Kind { Position, Rotation, Scale };
struct ShakeCase {
    const char* name;
    Kind kind;
    // Strength is in the unit of the kind: distance, degrees or scale. For position and scale it
    // limits each axis, not the length of the whole offset.
    float duration, strength, vibrato, randomness;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
class Shakes : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

Tween StartShake(SceneObject& o, const ShakeCase& c) {
    switch (c.kind) {
        case Kind::Position:
            return ObjectTweens::ShakePosition(o, c.duration, c.strength, c.vibrato, c.randomness);
        case Kind::Rotation:
            return ObjectTweens::ShakeRotation(o, c.duration, c.strength, c.vibrato, c.randomness);
        case Kind::Scale:
            return ObjectTweens::ShakeScale(o, c.duration, c.strength, c.vibrato, c.randomness);
    }
    // Reached only if kind holds a value outside the enumerators.
    return {};
}
}  // namespace

TEST_P(Shakes, MoveWithinTheStrengthAndEndExactlyAtTheStart) {
    const ShakeCase& c = GetParam();
    SceneObject& o = Make("o");
    // None of these are default values, so a shake that ends at zero, identity or unit scale
    // instead of at the object's own start fails the last checks.
    o.SetLocalPosition({1, 2, 3});
    o.SetLocalEulerAngles({0, 40, 0});
    o.SetLocalScale({2, 2, 2});
    const glm::vec3 p0 = o.LocalPosition(), s0 = o.LocalScale();
    const glm::quat r0 = o.LocalRotation();
    Tween shake = StartShake(o, c);
    bool moved = false;
    // Stepping one frame at a time checks the limit along the whole path, not just at the end.
    while (shake.IsActive()) {
        Frames(1);
        // For a rotation case this holds the scale difference and is not used.
        const glm::vec3 off = c.kind == Kind::Position ? o.LocalPosition() - p0 : o.LocalScale() - s0;
        if (c.kind == Kind::Rotation) {
            const float angle = glm::degrees(glm::angle(glm::inverse(r0) * o.LocalRotation()));
            moved |= angle > 1e-3f;
            // The angle can come out near 360 for a small turn when w is negative, so 359 is read
            // as 1. Three axes may each be off by the full strength, hence sqrt(3): a strength of
            // 1.1 allows about 1.91 degrees.
            EXPECT_LE(std::min(angle, 360.f - angle), c.strength * std::sqrt(3.f) + 1e-3f);
        } else {
            moved |= glm::length(off) > 1e-4f;
            for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(off[i]), c.strength + 1e-4f);
        }
    }
    // A shake that did nothing would pass every limit above; this rules it out.
    EXPECT_TRUE(moved);
    EXPECT_EQ(o.LocalPosition(), p0);
    EXPECT_EQ(o.LocalScale(), s0);
    EXPECT_TRUE(SameRotation(o.LocalRotation(), r0));
}

// The cases cover each kind, vibrato from 1 to 30 and randomness from 0 to 90.
INSTANTIATE_TEST_SUITE_P(Objects, Shakes,
                         ::testing::Values(ShakeCase{"FingerMarker", Kind::Position, 0.61f, 30.f, 1.f, 5.f},
                                           ShakeCase{"DamageNumber", Kind::Scale, 0.6f, 1.f, 10.f, 90.f},
                                           ShakeCase{"Camera", Kind::Rotation, 0.4f, 1.1f, 30.f, 90.f},
                                           ShakeCase{"Unrandom", Kind::Position, 0.5f, 2.f, 10.f, 0.f}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AShakeIsTheSameForTheSameSeedAndFlatWithoutZStrength) {
    auto run = [this](std::uint64_t seed) {
        SceneObject& o = Make("o");
        Random::InitState(seed);
        ObjectTweens::ShakePosition(o, 0.5f, glm::vec3(3.f, 3.f, 0.f), 10.f, 90.f);
        Random::InitState(999);  // the points are drawn when the shake starts, not when built
        // This is the seeding that counts, as it is the last one before the first frame.
        Random::InitState(seed);
        Seconds(0.125f);
        return o.LocalPosition();
    };
    // Earlier shakes still run during later calls, each on its own object, so equal results also
    // need a running shake to leave the random stream alone.
    const glm::vec3 a = run(5), b = run(5), c = run(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.z, 0.f);
}
