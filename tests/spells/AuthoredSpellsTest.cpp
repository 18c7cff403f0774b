#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "SpellFixtures.h"
#include "platform/assets/Assets.h"
#include "platform/core/TemplateLibrary.h"
#include "spells/CatalogueCache.h"
#include "spells/SpellPatternsData.h"

using nlohmann::json;

namespace {

// A level one spell's Shape must be one of these names, and must also be a key in the reference
// strokes.
const std::set<std::string> SHAPES = {"arrow",
                                      "caret",
                                      "check",
                                      "circle",
                                      "delete_mark",
                                      "left_curly_brace",
                                      "left_sq_bracket",
                                      "pigtail",
                                      "question_mark",
                                      "rectangle",
                                      "right_curly_brace",
                                      "right_sq_bracket",
                                      "star",
                                      "triangle",
                                      "v",
                                      "x"};
// What the content promises of the spell effects (assets/Dataset/README.md).
constexpr float BURST_AT_LEAST = 1.0f;
constexpr float CAST_EFFECT = 0.8f;

// The reference stroke, centred and scaled so that its longer side spans -1..1.
std::vector<glm::vec2> Normalised(const json& reference) {
    std::vector<glm::vec2> points;
    for (const json& p : reference) points.emplace_back(p[0].get<float>(), p[1].get<float>());
    // The bounds start from the first point, so the reference must not be empty.
    glm::vec2 lo = points[0], hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // One scale serves both axes, which keeps the proportions. A stroke spanning x 10..30 and y
    // 0..10 has centre (20, 5) and scale 2 / 20 = 0.1, so it becomes x -1..1 and y -0.5..0.5. The
    // points must not all coincide, or the divisor is zero.
    const float scale = 2.f / std::max(hi.x - lo.x, hi.y - lo.y);
    for (glm::vec2& p : points) p = (p - centre) * scale;
    return points;
}

class AuthoredSpellsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _data = engine::Assets::LoadJson(SpellPatternsData::PATH);
        // Stand-ins for the content's effects, as long as the content promises.
        for (const char* level : {"SpellPatternsLevel1", "SpellPatternsLevel2"})
            for (const json& spell : _data[level]) {
                Provide(spell, "SpellCastParticle", CAST_EFFECT);
                Provide(spell, "TrailMagicParticle", 1.f);
                Provide(spell, "HitExplosionParticle", BURST_AT_LEAST);
            }
        // The empty effect is built with no duration at all, unlike the others.
        const std::string empty = _data["EmptyParticlePrefab"];
        if (!engine::TemplateLibrary::Has(empty))
            engine::TemplateLibrary::Register(empty, spell_fixtures::Effect(empty, std::nullopt));
    }
    // A spell may leave the field out. A name already registered keeps its first effect, so when
    // two spells share a name, the duration given first stays.
    static void Provide(const json& spell, const char* field, float duration) {
        if (!spell.contains(field)) return;
        const std::string name = spell[field];
        if (!engine::TemplateLibrary::Has(name))
            engine::TemplateLibrary::Register(name, spell_fixtures::Effect(name, duration));
    }
    static inline json _data;
};

TEST_F(AuthoredSpellsTest, TheCatalogueLoadsStrictly) {
    const SpellPatternsData catalogue = SpellPatternsData::LoadStrict();
    EXPECT_GE(catalogue.Level1().size(), 6u);
    EXPECT_GE(catalogue.Level2().size(), 3u);
    for (const auto* level : {&catalogue.Level1(), &catalogue.Level2()})
        for (SpellPattern spell : *level) {
            // The explosion has to outlast the delay before the projectile is launched.
            EXPECT_GT(spell.GetExplosionDuration(), spell.DelayBeforeProjectileLaunch());
            EXPECT_GE(spell.SpellIndex(), 0);
            EXPECT_LE(spell.SpellIndex(), 3);  // four attack animations
            for (const glm::vec2& p : spell.PatternPoints()) {
                EXPECT_LE(std::abs(p.x), 1.f);
                EXPECT_LE(std::abs(p.y), 1.f);
            }
        }
}

TEST_F(AuthoredSpellsTest, LevelOneShapesAreTheReferenceStrokesInTheirDrawingDirection) {
    const json references = engine::Assets::LoadJson("Strokes/references");
    std::set<std::string> names;
    for (const json& spell : _data["SpellPatternsLevel1"]) {
        const std::string shape = spell["Shape"];
        ASSERT_TRUE(SHAPES.count(shape)) << shape;
        // `insert` reports false for a name already in the set, so a duplicate spell name fails
        // here.
        EXPECT_TRUE(names.insert(spell["Name"].get<std::string>()).second);
        const std::vector<glm::vec2> expected = Normalised(references.at(shape));
        // Every point is one of the reference's, in drawing order, from its first to its last
        // (a long stroke may be authored with fewer of them).
        const json& points = spell["PatternPoints"];
        ASSERT_GE(points.size(), 2u) << shape;
        // Index of the next reference point that may still match. It only moves forward, which
        // enforces the drawing order. With five reference points and authored points equal to
        // numbers 0, 2 and 4, it stops at 0, 2 and 4 and finishes at 5.
        std::size_t at = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 p{points[i][0].get<float>(), points[i][1].get<float>()};
            // The tolerance of 0.002 applies to each axis separately and leaves room for rounded
            // coordinates in the catalogue.
            auto near = [&](const glm::vec2& q) { return glm::all(glm::lessThan(glm::abs(p - q), glm::vec2(2e-3f))); };
            while (at < expected.size() && !near(expected[at])) ++at;
            ASSERT_LT(at, expected.size()) << shape << " point " << i << " is not on the reference, in order";
            if (i == 0) {
                EXPECT_EQ(at, 0u) << shape << " starts where the reference starts";
            }
            // Moves past the match, so one reference point cannot serve two authored points.
            ++at;
        }
        // Reaching the size means that the last authored point matched the last reference point.
        EXPECT_EQ(at, expected.size()) << shape << " ends where the reference ends";
    }
}

TEST_F(AuthoredSpellsTest, TheTutorialsFirstSpellIsASimpleStroke) {
    const SpellPattern first = SpellPatternsData::LoadStrict().GetSpell(1, 0);
    EXPECT_LE(first.PatternPoints().size(), 3u);
    EXPECT_FALSE(first.ConnectedEnds());
}

TEST_F(AuthoredSpellsTest, EveryUserSharesOneLoadedCatalogue) {
    // Without this, the first load could return a catalogue cached by earlier code.
    CatalogueCache::Clear();
    const auto first = SpellPatternsData::Load();
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: the second load must return the very same object.
    EXPECT_EQ(SpellPatternsData::Load(), first);
    EXPECT_EQ(first->Level1().size(), _data["SpellPatternsLevel1"].size());
}

}  // namespace
