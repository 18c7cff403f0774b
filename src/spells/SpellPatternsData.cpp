#include "spells/SpellPatternsData.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {

// What a spell may hold for the game to work with it; the start-up check refuses anything else.
// Points: the stroke detector compares the player's stroke with every point, and a person
// draws a rune with a few dozen, so 2 to 256.
constexpr std::size_t MAX_PATTERN_POINTS = 256;
// Coordinates: patterns are drawn in a box of about -1..1; the detector scales them to its own
// size, so any scale works, but beyond +-1000 the single-precision arithmetic loses the shape.
constexpr float MAX_PATTERN_COORDINATE = 1000.f;
// Extent: the larger side of the pattern's bounds. Points that all (nearly) coincide have no
// shape that a stroke could match.
constexpr float MIN_PATTERN_EXTENT = 0.01f;
// Timings of a cast, each from 0 to 10 s: a duel is a few dozen seconds of casts.
constexpr float MAX_TIMING_SECONDS = 10.f;
// Damage factor from 0.01 to 100: below, a hit of the base damage rounds to nothing and a
// duel never ends; above, the first hit of any duel ends it.
constexpr float MIN_SPELL_DAMAGE = 0.01f;
constexpr float MAX_SPELL_DAMAGE = 100.f;

std::string Seconds(float value) {
    std::ostringstream out;
    out << value << " s";
    return out.str();
}

float Timing(const engine::JsonReader& spell, std::string_view field, bool strict) {
    const float value = spell.Float(field);
    if (strict && value < 0.f) spell.Fail(field, "must not be negative (found " + Seconds(value) + ")");
    if (strict && value > MAX_TIMING_SECONDS)
        spell.Fail(field, "must be at most " + Seconds(MAX_TIMING_SECONDS) + " (found " + Seconds(value) + ")");
    return value;
}

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void CheckPattern(const engine::JsonReader& spell, const std::vector<glm::vec2>& points) {
    if (points.size() > MAX_PATTERN_POINTS)
        spell.Fail("PatternPoints", "must hold at most " + std::to_string(MAX_PATTERN_POINTS) + " points (found " +
                                        std::to_string(points.size()) + ")");
    glm::vec2 low = points.front(), high = points.front();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        if (std::abs(p.x) > MAX_PATTERN_COORDINATE || std::abs(p.y) > MAX_PATTERN_COORDINATE)
            spell.Fail("PatternPoints", "point " + std::to_string(i) + " [" + Number(p.x) + ", " + Number(p.y) +
                                            "] lies beyond +-" + Number(MAX_PATTERN_COORDINATE));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec2 size = high - low;
    if (std::max(size.x, size.y) < MIN_PATTERN_EXTENT)
        spell.Fail("PatternPoints", "has no extent: its points span " + Number(size.x) + " by " + Number(size.y) +
                                        ", less than " + Number(MIN_PATTERN_EXTENT) + ", so no stroke can match it");
}

SpellPattern ReadSpell(const engine::JsonReader& spell, const engine::Template& defaultEmpty, bool strict) {
    const std::string name = spell.String("Name");
    SpellPattern::Definition d;
    d.spellIndex = spell.Int("SpellIndex");
    d.name = name;
    d.element = spell.String("Element", "");
    if (strict && d.spellIndex < 0) spell.Fail("SpellIndex", "must not be negative");
    d.patternPoints = spell.Points("PatternPoints");
    const std::size_t minimumPoints = strict ? 2 : 1;
    if (d.patternPoints.size() < minimumPoints)
        spell.Fail("PatternPoints", "must hold at least " + std::to_string(minimumPoints) + " points (found " +
                                        std::to_string(d.patternPoints.size()) + ")");
    if (strict) CheckPattern(spell, d.patternPoints);
    d.connectedEnds = spell.Bool("ConnectedEnds", false);
    d.spellCastParticle = CatalogueFields::OptionalTemplate(spell, "SpellCastParticle", strict);
    d.trailMagicParticle = CatalogueFields::OptionalTemplate(spell, "TrailMagicParticle", strict);
    d.hitExplosionParticle = CatalogueFields::OptionalTemplate(spell, "HitExplosionParticle", strict);
    d.wandGlowParticle = CatalogueFields::OptionalTemplate(spell, "WandGlowParticle", strict);
    d.emptyParticlePrefab = spell.Has("EmptyParticlePrefab")
                                ? CatalogueFields::Template(spell, "EmptyParticlePrefab", strict)
                                : defaultEmpty;
    if (strict && !d.emptyParticlePrefab)
        spell.Fail("EmptyParticlePrefab", "is missing here and at the top level: spell \"" + name +
                                              "\" needs an empty effect for its unset effects");
    d.delayBeforeStartSpell = Timing(spell, "DelayBeforeStartSpell", strict);
    d.delayBeforeProjectileLaunch = Timing(spell, "DelayBeforeProjectileLaunch", strict);
    d.projectileFloatingTime = Timing(spell, "ProjectileFloatingTime", strict);
    d.spellDamage = spell.Float("SpellDamage");
    if (strict && !(d.spellDamage >= MIN_SPELL_DAMAGE && d.spellDamage <= MAX_SPELL_DAMAGE))
        spell.Fail("SpellDamage", "must be from " + Number(MIN_SPELL_DAMAGE) + " to " + Number(MAX_SPELL_DAMAGE) +
                                      " (found " + Number(d.spellDamage) + ")");

    SpellPattern record(d);
    if (strict) {
        // The projectile is removed at E + F after the cast and lands at Dl + F: it must land first.
        SpellPattern probe = record;  // the fallback lands in the probe, not in the record
        const float explosion = probe.GetExplosionDuration();
        if (!(explosion > d.delayBeforeProjectileLaunch))
            spell.Fail("DelayBeforeProjectileLaunch",
                       "of spell \"" + name + "\" (" + Seconds(d.delayBeforeProjectileLaunch) +
                           ") must be shorter than its explosion duration (" + Seconds(explosion) +
                           "), or the projectile is removed before it lands");
    }
    return record;
}

std::vector<SpellPattern> ReadLevel(const engine::JsonReader& data, std::string_view field,
                                    const engine::Template& defaultEmpty, std::size_t minimum, bool strict) {
    std::vector<SpellPattern> level;
    if (!data.Has(field) && minimum == 0) return level;
    for (const engine::JsonReader& spell : CatalogueFields::Items(data, field, minimum, strict))
        level.push_back(ReadSpell(spell, defaultEmpty, strict));
    return level;
}

const SpellPattern& At(const std::vector<SpellPattern>& level, int index) {
    return level.at(static_cast<std::size_t>(index));
}

}  // namespace

SpellPatternsData::SpellPatternsData(std::vector<SpellPattern> level1, std::vector<SpellPattern> level2)
    : _spellPatternsLevel1(std::move(level1)), _spellPatternsLevel2(std::move(level2)) {}

SpellPattern SpellPatternsData::GetRandomSpell() const {
    if (_spellPatternsLevel1.empty()) throw std::out_of_range("the spell catalogue's level 1 is empty");
    return At(_spellPatternsLevel1, engine::Random::Range(0, static_cast<int>(_spellPatternsLevel1.size())));
}

SpellPattern SpellPatternsData::GetSpell(int collectionNumber, int spellNumber) const {
    const std::vector<SpellPattern>& level = collectionNumber == 2 ? _spellPatternsLevel2 : _spellPatternsLevel1;
    if (level.empty())
        throw std::out_of_range("the spell catalogue's level " + std::to_string(collectionNumber == 2 ? 2 : 1) +
                                " is empty");
    return At(level, std::clamp(spellNumber, 0, static_cast<int>(level.size()) - 1));
}

SpellPatternsData SpellPatternsData::FromJson(const engine::JsonReader& data, bool strict) {
    const engine::Template defaultEmpty = CatalogueFields::OptionalTemplate(data, "EmptyParticlePrefab", strict);
    std::vector<SpellPattern> level1 = ReadLevel(data, "SpellPatternsLevel1", defaultEmpty, 1, strict);
    std::vector<SpellPattern> level2 = ReadLevel(data, "SpellPatternsLevel2", defaultEmpty, 0, strict);
    return SpellPatternsData(std::move(level1), std::move(level2));
}

std::shared_ptr<const SpellPatternsData> SpellPatternsData::Load(std::string_view path) {
    return CatalogueCache::Get<SpellPatternsData>(path,
                                                  [](const engine::JsonReader& data) { return FromJson(data, false); });
}

SpellPatternsData SpellPatternsData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
