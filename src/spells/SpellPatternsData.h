#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/JsonReader.h"
#include "spells/SpellPattern.h"

// The spell catalogue: every spell of the game in two ordered levels. Duellists draw their
// random spells from level 1; level 2 is reached only by asking for it. Records leave the
// catalogue as copies, so nothing a duellist does to its spell changes the catalogue.
//
// Data asset "Dataset/SpellPatternsData": { "EmptyParticlePrefab": name,
//   "SpellPatternsLevel1": [spell...], "SpellPatternsLevel2": [spell...] }, a spell being
// { "Name", "Element"?, "SpellIndex", "PatternPoints": [[x, y]...], "ConnectedEnds"?, "SpellCastParticle"?,
//   "TrailMagicParticle"?, "HitExplosionParticle"?, "WandGlowParticle"?, "EmptyParticlePrefab"?,
//   "DelayBeforeStartSpell", "DelayBeforeProjectileLaunch", "ProjectileFloatingTime",
//   "SpellDamage" } with effects named as registered in the TemplateLibrary.
//
// Timing invariant of every spell: a projectile launches at DelayBeforeProjectileLaunch (Dl)
// after the cast, lands at Dl + ProjectileFloatingTime (F), and is removed with its trail and
// explosion at GetExplosionDuration (E) + F after the cast. It must land before it is removed,
// so E > Dl; the strict loader rejects a spell that breaks it.
class SpellPatternsData {
public:
    static constexpr std::string_view PATH = "Dataset/SpellPatternsData";

    SpellPatternsData() = default;
    SpellPatternsData(std::vector<SpellPattern> level1, std::vector<SpellPattern> level2);

    // A copy of a uniformly random level-1 spell. Level 1 must not be empty (std::out_of_range).
    SpellPattern GetRandomSpell() const;
    // A copy of spell `spellNumber` of level 2 when `collectionNumber` is 2 and of level 1
    // otherwise; the number is clamped into the level. An empty level: std::out_of_range.
    SpellPattern GetSpell(int collectionNumber, int spellNumber) const;

    const std::vector<SpellPattern>& Level1() const { return _spellPatternsLevel1; }
    const std::vector<SpellPattern>& Level2() const { return _spellPatternsLevel2; }

    // The shared catalogue at the path, loaded once; none when the asset is missing or faulty.
    static std::shared_ptr<const SpellPatternsData> Load(std::string_view path = PATH);
    // Loads and checks everything, for the start-up validation: a malformed file, an
    // unregistered template, an empty level 1, a spell without at least two points, a negative
    // or non-finite timing, or a spell breaking the timing invariant raises engine::ContentError
    // naming the file and the field.
    static SpellPatternsData LoadStrict(std::string_view path = PATH);
    // Builds the catalogue from a parsed asset; strict adds the checks of LoadStrict
    // (otherwise unregistered templates become unset ones).
    static SpellPatternsData FromJson(const engine::JsonReader& data, bool strict);

private:
    std::vector<SpellPattern> _spellPatternsLevel1;
    std::vector<SpellPattern> _spellPatternsLevel2;
};
