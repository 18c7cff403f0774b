#pragma once

// The value record of one duellist: maximum hit points, base damage, critical multiplier,
// reward multiplier and the number of upgrades applied. It owns the four upgrade formulas,
// computed in single precision with halves rounded to even, and the random spread of a number
// of upgrades that makes an opponent's stats. Saving the values is the owner's business.
class CharacterStats {
public:
    // Base values: 100 HP, 10 damage, critical 2.0, reward 1.0, no upgrades.
    CharacterStats();
    // Rebuilds saved values as they stand (hit points not re-rounded); the critical
    // multiplier always starts at its base value.
    CharacterStats(int savedHp, int savedDamage, float savedReward, int _savedUpgradesCount);

    int UpgradesCount() const { return _upgradesCount; }
    int Hp() const { return _hp; }
    int Damage() const { return _damage; }
    float Critical() const { return _critical; }
    float Reward() const { return _reward; }

    // What one step would give, without taking it (the shop shows it beside the value).
    int HpAfterUpgrade() const;
    int DamageAfterUpgrade() const;
    float RewardAfterUpgrade() const;

    // One step each; each writes its debug line and counts one upgrade.
    void UpgradeHP();
    void UpgradeDamage();
    void UpgradeCritical();
    void UpgradeReward();

    // Resets the count and applies exactly upgradesCount random HP, damage or reward steps on
    // top of the current values (the critical multiplier is never raised here).
    void UpgradeToUpgradesCount(int upgradesCount);

private:
    static constexpr int BASE_HP = 100;
    static constexpr int BASE_DAMAGE = 10;
    static constexpr float BASE_CRITICAL = 2.0f;
    static constexpr float BASE_REWARD = 1.0f;
    static constexpr float DAMAGE_MULTIPLYER = 1.1f;
    static constexpr float HP_MULTIPLYER = 1.1f;
    static constexpr float CRITICAL_MULTIPLYER = 1.02f;
    static constexpr float REWARD_MULTIPLYER = 1.03f;

    // Stores the value rounded to a multiple of 5.
    void SetHp(int value);
    void SetDamage(int value) { _damage = value; }
    void SetCritical(float value) { _critical = value; }
    void SetReward(float value) { _reward = value; }
    void CountUpgrade();
    bool RandomStepsChangeNothing() const;

    static int NextHp(int hp);
    static int NextDamage(int damage);
    static float NextTwoDecimals(float value, float multiplier);

    int _hp;
    int _damage;
    float _critical;
    float _reward;
    int _upgradesCount;
};
