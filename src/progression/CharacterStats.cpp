/*
 * Raises a duellist's values step by step. The Next functions compute a raised value without
 * storing it, and both the AfterUpgrade previews and the Upgrade methods go through them, so a
 * preview equals what the step then stores. Each Upgrade method stores the new value, logs it and
 * adds one to the count, and UpgradeToUpgradesCount relies on that count to end its loop.
 */
#include "progression/CharacterStats.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "progression/GameMath.h"

namespace {
void LogUpgrade(const char* what, const std::string& value) {
    engine::DebugLog::Log(std::string("Upgraded ") + what + " value is " + value);
}

// Two NaNs count as equal here, so a NaN reward is seen as settled; with == it never would be.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Multiple of 5 for a rounded hit-point value: remainders 0-2 go down, 3-4 go up; negative
// values are treated as the mirror image. Saturates at the int range.
int ToMultipleOfFive(int r) {
    // Worked in long long because INT_MIN leaves remainder -3 and rounds to -2147483650, which an
    // int cannot hold before the clamp.
    const long long q = r / 5;
    const long long m = r - 5 * q;
    long long stored = 5 * q;
    if (m >= 3) stored += 5;
    if (m <= -3) stored -= 5;
    if (stored > INT_MAX) return INT_MAX;
    if (stored < INT_MIN) return INT_MIN;
    return static_cast<int>(stored);
}
}  // namespace

CharacterStats::CharacterStats()
    : _hp(BASE_HP), _damage(BASE_DAMAGE), _critical(BASE_CRITICAL), _reward(BASE_REWARD), _upgradesCount(0) {}

CharacterStats::CharacterStats(int savedHp, int savedDamage, float savedReward, int _savedUpgradesCount)
    : _hp(savedHp),
      _damage(savedDamage),
      _critical(BASE_CRITICAL),
      _reward(savedReward),
      _upgradesCount(_savedUpgradesCount) {}

void CharacterStats::SetHp(int value) { _hp = ToMultipleOfFive(value); }

void CharacterStats::CountUpgrade() { _upgradesCount = SaturatingAdd(_upgradesCount, 1); }

int CharacterStats::NextHp(int hp) {
    // From 110 the product is 121, which becomes 120; from 20 it is 22 and falls back to 20, so
    // such low values never grow.
    const float p = static_cast<float>(hp) * HP_MULTIPLYER;
    return ToMultipleOfFive(RoundToEven(p));
}

int CharacterStats::NextDamage(int damage) {
    // Kept as a float so that halves come out exact: 15 gives 16.5 and rounds to 16, while a
    // double product would lie just above the half and give 17.
    const float p = static_cast<float>(damage) * DAMAGE_MULTIPLYER;
    return RoundToEven(p);
}

float CharacterStats::NextTwoDecimals(float value, float multiplier) {
    const float product = value * multiplier;
    const float a = product * 100.f;
    float b;
    if (!std::isfinite(a)) {
        b = a;
    } else if (a - std::floor(a) == 0.5f) {
        b = RoundToEvenFloat(a);
    } else {
        // For 1.03 times 1.03, a is about 106.09, the shift makes it 106.59 and floor gives 106,
        // so the result is 1.06.
        const float shifted = a + 0.5f;
        b = std::floor(shifted);
    }
    return b / 100.f;
}

int CharacterStats::HpAfterUpgrade() const { return NextHp(_hp); }
int CharacterStats::DamageAfterUpgrade() const { return NextDamage(_damage); }
float CharacterStats::RewardAfterUpgrade() const { return NextTwoDecimals(_reward, REWARD_MULTIPLYER); }

void CharacterStats::UpgradeHP() {
    SetHp(NextHp(_hp));
    LogUpgrade("HP", std::to_string(_hp));
    CountUpgrade();
}

void CharacterStats::UpgradeDamage() {
    SetDamage(NextDamage(_damage));
    LogUpgrade("Damage", std::to_string(_damage));
    CountUpgrade();
}

void CharacterStats::UpgradeCritical() {
    SetCritical(NextTwoDecimals(_critical, CRITICAL_MULTIPLYER));
    LogUpgrade("Critical", FormatGeneral(_critical));
    CountUpgrade();
}

void CharacterStats::UpgradeReward() {
    SetReward(NextTwoDecimals(_reward, REWARD_MULTIPLYER));
    LogUpgrade("Reward", FormatGeneral(_reward));
    CountUpgrade();
}

bool CharacterStats::RandomStepsChangeNothing() const {
    return NextHp(_hp) == _hp && NextDamage(_damage) == _damage &&
           SameFloat(NextTwoDecimals(_reward, REWARD_MULTIPLYER), _reward);
}

void CharacterStats::UpgradeToUpgradesCount(int upgradesCount) {
    _upgradesCount = 0;
    if (upgradesCount <= 0) return;
    while (_upgradesCount != upgradesCount) {
        // Once hit points, damage and reward have all stopped changing (saturated), the
        // remaining steps would only count; count them at once instead of looping on.
        if (RandomStepsChangeNothing()) {
            // The steps skipped here write no debug lines.
            _upgradesCount = upgradesCount;
            return;
        }
        // Each branch counts one step, so the count climbs from 0 and meets the positive target
        // exactly.
        switch (engine::Random::Range(0, 3)) {
            case 0:
                UpgradeHP();
                break;
            case 1:
                UpgradeDamage();
                break;
            default:
                UpgradeReward();
                break;
        }
    }
}
