#pragma once

// Anything a spell can hit. Every hit in a duel is delivered through this one operation: the
// caster looks the interface up on the target's scene object when its projectile lands.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    // damageAmount is non-negative; isCritical tells whether the hit was a critical one.
    virtual void TakeDamage(int damageAmount, bool isCritical) = 0;
};
