#pragma once
// The rules by which a saved profile's keys agree with each other, for the reliability tests:
// the ranges of the counters, the base reward against the wins, and the shop's stats, prices
// and upgrade count against one another.

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/store/SqliteProfile.h"
#include "progression/CharacterStats.h"
#include "progression/UpgradeButtons.h"

namespace reltest {

// How many upgrades from the base stats give `saved` (upgrades only ever raise a stat), or -1
// when no number of them does.
inline int UpgradesTo(std::int64_t saved, std::int64_t (*value)(const CharacterStats&),
                      void (CharacterStats::*upgrade)()) {
    CharacterStats stats;
    for (int n = 0; n < 1000; ++n, (stats.*upgrade)())
        if (value(stats) == saved) return n;
    return -1;
}

inline int PriceAfter(int purchases) {
    int price = UpgradeButtons::BASE_UPGRADE_PRICE;
    for (int i = 0; i < purchases; ++i) price = UpgradeButtons::NextPrice(price);
    return price;
}

// The shop's keys agree with each other: each stat is the base raised by some number of
// purchases, its price is the price after that many, and the upgrade count is their sum.
inline std::string CheckPurchases(const engine::SqliteProfile& p) {
    if (!p.Has("PlayerUpgradesCount")) return {};
    struct Item {
        const char* stat;
        const char* price;
        int bought;
    };
    const auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return static_cast<std::int64_t>(b);
    };
    Item items[] = {
        {"PlayerHp", "HpUpgradePrice",
         UpgradesTo(
             p.ReadInt("PlayerHp"), [](const CharacterStats& s) -> std::int64_t { return s.Hp(); },
             &CharacterStats::UpgradeHP)},
        {"PlayerDamage", "DamageUpgradePrice",
         UpgradesTo(
             p.ReadInt("PlayerDamage"), [](const CharacterStats& s) -> std::int64_t { return s.Damage(); },
             &CharacterStats::UpgradeDamage)},
        {"PlayerReward", "RewardUpgradePrice",
         UpgradesTo(
             bits(p.ReadFloat("PlayerReward")),
             [](const CharacterStats& s) -> std::int64_t {
                 const float r = s.Reward();
                 std::uint32_t b;
                 std::memcpy(&b, &r, sizeof b);
                 return b;
             },
             &CharacterStats::UpgradeReward)},
    };
    std::string faults;
    int total = 0;
    for (const Item& item : items) {
        if (item.bought < 0) {
            faults += std::string(item.stat) + " is no number of upgrades from the base; ";
            continue;
        }
        total += item.bought;
        if (p.Has(item.price) && p.ReadInt(item.price) != PriceAfter(item.bought))
            faults += std::string(item.price) + " " + std::to_string(p.ReadInt(item.price)) +
                      " is not the price after " + std::to_string(item.bought) + " purchases; ";
    }
    if (faults.empty() && p.ReadInt("PlayerUpgradesCount") != total)
        faults += "PlayerUpgradesCount " + std::to_string(p.ReadInt("PlayerUpgradesCount")) +
                  " is not the sum of the purchases " + std::to_string(total) + "; ";
    return faults;
}

// Whether the saved counters are ones the game could have written.
inline std::string CheckCounters(const engine::SqliteProfile& p, int arenas) {
    std::string faults;
    auto want = [&](bool ok, const std::string& what) {
        if (!ok) faults += what + "; ";
    };
    auto in = [&](const char* key, long long lo, long long hi) {
        if (!p.Has(key)) return;
        const int v = p.ReadInt(key);
        want(v >= lo && v <= hi, std::string(key) + " is " + std::to_string(v));
    };
    in("PlayerCoins", 0, INT_MAX);
    in("CurrentWins", 0, 5);
    in("AllTimeWins", 0, INT_MAX);
    in("CurrentRule", 0, 3);
    in("CurrentLocationNumber", 0, arenas - 1);
    in("NextLocationNumber", 0, arenas - 1);
    in("CurrentReward", 100, INT_MAX);
    in("PlayerHp", 100, INT_MAX);
    in("PlayerDamage", 10, INT_MAX);
    in("PlayerUpgradesCount", 0, INT_MAX);
    in("HpUpgradePrice", 100, INT_MAX);
    in("DamageUpgradePrice", 100, INT_MAX);
    in("RewardUpgradePrice", 100, INT_MAX);
    in("IsFirstStart", 0, 1);
    in("JustFinishedTutorial", 0, 1);
    if (p.Has("PlayerReward")) want(p.ReadFloat("PlayerReward") >= 1.f, "PlayerReward below 1");
    // The base reward rises by 10 with each claimed win, saved together with the win.
    if (p.Has("CurrentReward") && p.Has("AllTimeWins"))
        want(p.ReadInt("CurrentReward") == 100LL + 10LL * p.ReadInt("AllTimeWins"),
             "CurrentReward " + std::to_string(p.ReadInt("CurrentReward")) + " does not match AllTimeWins " +
                 std::to_string(p.ReadInt("AllTimeWins")));
    return faults + CheckPurchases(p);
}

}  // namespace reltest
