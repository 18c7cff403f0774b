/*
 * Builds one spell's record from a definition and answers for its points, effects and durations.
 * The constructor puts the points behind a shared pointer, so copying a record copies the pointer
 * and not the list. Both duration getters go through the effect getters, so even asking for a
 * duration can store the fallback template in this record.
 */
#include "spells/SpellPattern.h"

#include "platform/presentation/ParticleEffect.h"

namespace {
// Stands in for the null point list of a default-constructed record; static storage keeps the
// returned reference valid.
const std::vector<glm::vec2> NO_POINTS;
}

SpellPattern::SpellPattern(const Definition& d)
    : _spellIndex(d.spellIndex),
      _patternPoints(std::make_shared<const std::vector<glm::vec2>>(d.patternPoints)),
      _connectedEnds(d.connectedEnds),
      _name(d.name),
      _element(d.element),
      _trailMagicParticle(d.trailMagicParticle),
      _spellCastParticle(d.spellCastParticle),
      _hitExplosionParticle(d.hitExplosionParticle),
      _wandGlowParticle(d.wandGlowParticle),
      _delayBeforeStartSpell(d.delayBeforeStartSpell),
      _delayBeforeProjectileLaunch(d.delayBeforeProjectileLaunch),
      _projectileFloatingTime(d.projectileFloatingTime),
      _spellDamage(d.spellDamage),
      _emptyParticlePrefab(d.emptyParticlePrefab) {}

const std::vector<glm::vec2>& SpellPattern::PatternPoints() const {
    return _patternPoints ? *_patternPoints : NO_POINTS;
}

// When the empty-particle template is unset too, the field stays unset and so does the result.
engine::Template SpellPattern::WithFallback(engine::Template& field) {
    if (!field) field = _emptyParticlePrefab;
    return field;
}

engine::Template SpellPattern::TrailMagicParticle() { return WithFallback(_trailMagicParticle); }
engine::Template SpellPattern::SpellCastParticle() { return WithFallback(_spellCastParticle); }
engine::Template SpellPattern::HitExplosionParticle() { return WithFallback(_hitExplosionParticle); }

// The root's own effect is required: without it the children are not looked at. A root of 1 s with
// children of 2.5 s and 0.5 s gives 2.5.
float SpellPattern::LongestEffectDuration(const engine::Template& effect, float fallback) {
    const engine::SceneObject* root = effect.Root();
    const auto* own = root ? root->GetComponent<engine::ParticleEffect>() : nullptr;
    if (!own) return fallback;
    float longest = own->duration;
    for (const auto& child : root->Children())
        if (const auto* particle = child->GetComponent<engine::ParticleEffect>())
            if (particle->duration > longest) longest = particle->duration;
    return longest;
}

float SpellPattern::GetSpellCastDuration() { return LongestEffectDuration(SpellCastParticle(), 0.f); }

float SpellPattern::GetExplosionDuration() {
    return LongestEffectDuration(HitExplosionParticle(), _projectileFloatingTime);
}
