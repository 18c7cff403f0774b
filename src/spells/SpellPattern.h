#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"

// One spell: the shape to trace, its three effects, its timings and its damage factor.
// A plain value record: every read from the catalogue, every duellist's current spell and
// every timed step of a cast holds its own copy. The point list and the effect templates are
// authored content that all copies share and nothing modifies.
class SpellPattern {
public:
    // Everything a record is made of, for the catalogue loader and for tests.
    struct Definition {
        int spellIndex = 0;
        std::string name;
        std::string element;
        std::vector<glm::vec2> patternPoints;
        bool connectedEnds = false;
        engine::Template trailMagicParticle;
        engine::Template spellCastParticle;
        engine::Template hitExplosionParticle;
        engine::Template wandGlowParticle;
        float delayBeforeStartSpell = 0.f;
        float delayBeforeProjectileLaunch = 0.f;
        float projectileFloatingTime = 1.f;
        float spellDamage = 1.f;
        engine::Template emptyParticlePrefab;
    };

    SpellPattern() = default;
    explicit SpellPattern(const Definition& definition);

    // The shape, in the spell's own 2D coordinates (y up, about -1..1).
    const std::vector<glm::vec2>& PatternPoints() const;
    // The caster's attack animation number ("MagicAttacks").
    int SpellIndex() const { return _spellIndex; }
    bool ConnectedEnds() const { return _connectedEnds; }
    // Shown beside the rune: the spell's name and its element (empty when the data gives none).
    const std::string& Name() const { return _name; }
    const std::string& Element() const { return _element; }

    // The effects. An unset effect falls back to the empty-particle template, which is then
    // stored in this copy of the record (never in the catalogue's).
    engine::Template TrailMagicParticle();
    engine::Template SpellCastParticle();
    engine::Template HitExplosionParticle();
    const engine::Template& WandGlowParticle() const { return _wandGlowParticle; }
    // The effect fields as they stand, without the fallback (unset until the fallback is stored).
    const engine::Template& TrailMagicParticleField() const { return _trailMagicParticle; }
    const engine::Template& SpellCastParticleField() const { return _spellCastParticle; }
    const engine::Template& HitExplosionParticleField() const { return _hitExplosionParticle; }
    const engine::Template& EmptyParticlePrefab() const { return _emptyParticlePrefab; }

    // Seconds.
    float DelayBeforeStartSpell() const { return _delayBeforeStartSpell; }
    float DelayBeforeProjectileLaunch() const { return _delayBeforeProjectileLaunch; }
    float ProjectileFloatingTime() const { return _projectileFloatingTime; }
    float SpellDamage() const { return _spellDamage; }

    // How long the cast effect lives: the longest main duration among the cast template's
    // particle effect and those of its direct children (deeper ones do not count); 0 when
    // the template itself has none.
    float GetSpellCastDuration();
    // The same over the explosion template; the projectile's flight time when the template
    // itself has no particle effect. The projectile is removed this long after it lands.
    float GetExplosionDuration();

    // The duration rule on any effect template; `fallback` when the root has no effect.
    static float LongestEffectDuration(const engine::Template& effect, float fallback);

private:
    engine::Template WithFallback(engine::Template& field);

    int _spellIndex = 0;
    std::shared_ptr<const std::vector<glm::vec2>> _patternPoints;
    bool _connectedEnds = false;
    std::string _name;
    std::string _element;
    engine::Template _trailMagicParticle;
    engine::Template _spellCastParticle;
    engine::Template _hitExplosionParticle;
    engine::Template _wandGlowParticle;
    float _delayBeforeStartSpell = 0.f;
    float _delayBeforeProjectileLaunch = 0.f;
    float _projectileFloatingTime = 1.f;
    float _spellDamage = 1.f;
    engine::Template _emptyParticlePrefab;
};
