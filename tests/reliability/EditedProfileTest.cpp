// A profile edited by hand can hold anything under any key. For each edit the game is started on
// it with the runner's bot and plays a few duels in this process: it must not crash, must not
// stop making progress within the runner's game-time bound, and must keep its balance sound.
// Undefined arithmetic is caught when this runs under UndefinedBehaviorSanitizer (the asan
// preset stops at the first report).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "flow/GameController.h"
#include "menus/LocationsData.h"
#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/RewardCalculator.h"
#include "sim/SimRunner.h"

namespace {

using Value = engine::MemoryProfile::Value;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr int DUELS = 3;
// Game seconds the runner allows one duel cycle before it calls the game stuck.
constexpr double SECONDS_PER_DUEL = 300.0;

enum class Base { Played, New };

struct Edit {
    const char* name;
    std::vector<std::pair<std::string, Value>> values;
    Base base = Base::Played;
};

const std::string MEGABYTES(4 << 20, 'W');

const Edit EDITS[] = {
    {"coins negative", {{"PlayerCoins", -500}}},
    {"coins INT_MIN", {{"PlayerCoins", INT_MIN}}},
    {"coins INT_MAX", {{"PlayerCoins", INT_MAX}}},
    {"coins as a string", {{"PlayerCoins", std::string("a fortune")}}},
    {"coins as a float", {{"PlayerCoins", 1e30f}}},
    {"prices negative", {{"HpUpgradePrice", -100}, {"DamageUpgradePrice", -1}, {"RewardUpgradePrice", -7}}},
    {"prices zero", {{"HpUpgradePrice", 0}, {"DamageUpgradePrice", 0}, {"RewardUpgradePrice", 0}}},
    {"prices INT_MIN", {{"HpUpgradePrice", INT_MIN}, {"DamageUpgradePrice", INT_MIN}, {"RewardUpgradePrice", INT_MIN}}},
    {"prices INT_MAX with coins INT_MAX",
     {{"HpUpgradePrice", INT_MAX}, {"DamageUpgradePrice", INT_MAX}, {"RewardUpgradePrice", INT_MAX},
      {"PlayerCoins", INT_MAX}}},
    {"reward base negative", {{"CurrentReward", -1000}}},
    {"reward base INT_MIN", {{"CurrentReward", INT_MIN}}},
    {"reward base INT_MAX", {{"CurrentReward", INT_MAX}, {"PlayerCoins", INT_MAX - 5}}},
    {"rule 99", {{"CurrentRule", 99}}},
    {"rule negative", {{"CurrentRule", -3}}},
    {"rule INT_MAX", {{"CurrentRule", INT_MAX}}},
    {"wins near INT_MAX", {{"CurrentWins", INT_MAX - 1}, {"AllTimeWins", INT_MAX - 1}}},
    {"wins INT_MAX", {{"CurrentWins", INT_MAX}, {"AllTimeWins", INT_MAX}}},
    {"wins negative", {{"CurrentWins", -5}, {"AllTimeWins", INT_MIN}}},
    {"hp zero", {{"PlayerHp", 0}}},
    {"hp negative", {{"PlayerHp", -100}}},
    {"hp INT_MIN", {{"PlayerHp", INT_MIN}}},
    {"hp INT_MAX", {{"PlayerHp", INT_MAX}}},
    {"damage zero", {{"PlayerDamage", 0}}},
    {"damage negative", {{"PlayerDamage", -10}}},
    {"damage INT_MIN", {{"PlayerDamage", INT_MIN}}},
    {"damage INT_MAX", {{"PlayerDamage", INT_MAX}}},
    {"hp and damage INT_MAX", {{"PlayerHp", INT_MAX}, {"PlayerDamage", INT_MAX}}},
    // Neither duellist can fall unless the game bounds the saved stats.
    {"hp INT_MAX and damage zero", {{"PlayerHp", INT_MAX}, {"PlayerDamage", 0}}},
    {"hp INT_MAX and damage negative", {{"PlayerHp", INT_MAX}, {"PlayerDamage", INT_MIN}}},
    {"reward multiplier NaN", {{"PlayerReward", NaN}}},
    {"reward multiplier infinite", {{"PlayerReward", INF}}},
    {"reward multiplier minus infinity", {{"PlayerReward", -INF}}},
    {"reward multiplier negative", {{"PlayerReward", -3.5f}}},
    {"reward multiplier FLT_MAX", {{"PlayerReward", FLT_MAX}}},
    {"reward multiplier tiny", {{"PlayerReward", 1e-42f}}},
    {"critical NaN", {{"PlayerCrtical", NaN}}},
    {"upgrades INT_MAX", {{"PlayerUpgradesCount", INT_MAX}}},
    {"upgrades negative", {{"PlayerUpgradesCount", -40}}},
    {"name of megabytes", {{"PlayerName", MEGABYTES}}},
    {"name of odd bytes", {{"PlayerName", std::string("\xff\xfe\0\x01_\xc3", 6)}}},
    {"name empty", {{"PlayerName", std::string()}}},
    {"character huge", {{"ChosenCharacter", INT_MAX}}},
    {"character negative", {{"ChosenCharacter", INT_MIN}}},
    {"flag huge", {{"ChosenFlag", INT_MAX}}},
    {"flag negative", {{"ChosenFlag", -1}}},
    {"arena beyond the count", {{"CurrentLocationNumber", 99}, {"NextLocationNumber", 1000}}},
    {"arena INT_MAX", {{"CurrentLocationNumber", INT_MAX}, {"NextLocationNumber", INT_MAX}}},
    {"arena negative", {{"CurrentLocationNumber", -1}, {"NextLocationNumber", -7}}},
    {"arena INT_MIN", {{"CurrentLocationNumber", INT_MIN}, {"NextLocationNumber", INT_MIN}}},
    {"first-start flag odd", {{"IsFirstStart", 7}}},
    {"tutorial flag set", {{"JustFinishedTutorial", 1}}},
    {"settings odd", {{"IsSound", -1}, {"IsVibro", 99}}},
    {"every key a string",
     {{"PlayerCoins", std::string("x")}, {"PlayerHp", std::string("x")}, {"PlayerDamage", std::string("x")},
      {"PlayerReward", std::string("x")}, {"CurrentRule", std::string("x")}, {"CurrentReward", std::string("x")}}},
    // Profiles that never reached the menu: the tutorial plays first.
    {"new profile with coins negative", {{"PlayerCoins", -1}}, Base::New},
    {"new profile with hp INT_MAX and wins INT_MAX", {{"PlayerHp", INT_MAX}, {"AllTimeWins", INT_MAX}}, Base::New},
    {"new profile with odd name", {{"PlayerName", MEGABYTES}}, Base::New},
};

void PrintTo(const Edit& c, std::ostream* os) { *os << c.name; }

class EditedProfileTest : public ::testing::TestWithParam<Edit> {
protected:
    static int Arenas() {
        static const int count = LocationsData::Load()->GetNumberOfLocations();
        return count;
    }
    // A profile that has been through the tutorial and a few duels.
    static const engine::MemoryProfile& Played() {
        static const engine::MemoryProfile played = [] {
            engine::Platform::Reset();
            engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
            sim::SimRunner({2, 0.9f, 99}).Run();
            return dynamic_cast<engine::MemoryProfile&>(engine::Profile::Backend());
        }();
        return played;
    }
};

TEST_P(EditedProfileTest, GamePlaysOnWithoutCrashOrStall) {
    const Edit& edit = GetParam();
    auto profile = std::make_unique<engine::MemoryProfile>(edit.base == Base::Played ? Played()
                                                                                      : engine::MemoryProfile());
    for (const auto& [key, value] : edit.values) profile->Set(key, value);
    engine::Platform::Reset();
    engine::Profile::Use(std::move(profile));
    // A new start of the game: nothing of the base run is left in memory.
    PlayerCoins::ResetForTests();
    RewardCalculator::ResetForTests();
    LevelProgress::ResetForTests();

    sim::SimRunner::Settings settings;
    settings.duels = DUELS;
    settings.skill = 0.9f;
    settings.seed = 5;
    settings.maxSecondsPerDuel = SECONDS_PER_DUEL;
    sim::RunSummary summary;
    int lastCoins = -1;
    try {
        summary = sim::SimRunner(settings).Run([&](const sim::DuelRecord& d) {
            EXPECT_GE(d.coinsAfter, 0) << "duel " << d.number;
            // An arena saved beyond the count is the last one. (A negative one is kept as it is:
            // the duel is fought without an arena model until the next unlock.)
            EXPECT_LT(d.arena, Arenas()) << "duel " << d.number;
            lastCoins = d.coinsAfter;
        });
    } catch (const std::exception& e) {
        FAIL() << edit.name << ": " << e.what();
    }
    EXPECT_EQ(summary.duels, DUELS);
    EXPECT_GE(PlayerCoins::CoinsAmount(), 0);
    EXPECT_EQ(PlayerCoins::CoinsAmount(), engine::Profile::ReadInt("PlayerCoins"));
    EXPECT_EQ(lastCoins, PlayerCoins::CoinsAmount());
    EXPECT_EQ(LevelProgress::AllTimeWinsCount(), engine::Profile::ReadInt("AllTimeWins"));
    EXPECT_EQ(RewardCalculator::CurrentReward(), engine::Profile::ReadInt("CurrentReward"));
    engine::Profile::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedProfileTest, ::testing::ValuesIn(EDITS), [](const auto& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
});

}  // namespace
