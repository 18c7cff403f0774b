#include "spells/SpellPatternsData.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {

std::string Seconds(float value) {
    std::ostringstream out;
    out << value << " s";
    return out.str();
}

float Timing(const engine::JsonReader& spell, std::string_view field, bool strict) {
    const float value = spell.Float(field);
    if (strict && value < 0.f) spell.Fail(field, "must not be negative (found " + Seconds(value) + ")");
    return value;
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
    if (strict && !(d.spellDamage > 0.f)) spell.Fail("SpellDamage", "must be greater than 0");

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
