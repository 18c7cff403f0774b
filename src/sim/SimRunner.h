#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// One duel as the runner saw it.
struct DuelRecord {
    int number = 0;
    bool won = false;
    int coinsBefore = 0;      // balance when the duel started
    int coinsAfter = 0;       // balance once the reward was paid
    std::vector<std::string> purchases;  // bought in the menu before this duel
    int hp = 0, damage = 0;
    float reward = 0.f;
    int arena = 0;            // the arena the duel was fought in
    int opponentUpgrades = 0;
    double lengthSeconds = 0; // game seconds from the duel's start to its end
};

struct RunSummary {
    int duels = 0;
    int wins = 0;
    long long coinsEarned = 0;
    long long coinsSpent = 0;
    int arenasReached = 1;    // distinct arenas fought in
    double meanLengthSeconds = 0;
    double gameSeconds = 0;   // all game time simulated, tutorial included
    long long frames = 0;     // engine steps taken
    std::string Describe() const;
};

// Plays whole profiles headless with the real scenes: from the boot scene (and the tutorial
// on a new profile) through the given number of duels, with a bot player, at fixed steps and
// as fast as the machine allows. The profile in use is whatever engine::Profile holds.
class SimRunner {
public:
    struct Settings {
        int duels = 10;
        float skill = 0.8f;
        std::uint64_t seed = 1;
        float step = 1.f / 60.f;
        // Game seconds allowed for one duel cycle before the run is called stuck.
        double maxSecondsPerDuel = 600.0;
    };

    explicit SimRunner(Settings settings);
    // Runs to the end; onDuel is called after each duel's reward has been paid.
    // Throws std::runtime_error when the game stops making progress.
    RunSummary Run(const std::function<void(const DuelRecord&)>& onDuel = {});

private:
    Settings _settings;
};

}  // namespace sim
