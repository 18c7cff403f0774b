/*
 * Drives the game step by step in simulated time and turns what it observes into duel records and
 * totals. Each pass lets the bot act, steps the engine once and compares the coin balance with
 * that of the pass before. Handlers on the current GameController fill one shared record when a
 * duel starts and mark its end. The loop then waits for the payment, completes the record, counts
 * it and hands it to the caller.
 */
#include "sim/SimRunner.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "duel/newPlayerController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/runtime/Platform.h"
#include "progression/CharacterStats.h"
#include "progression/PlayerCoins.h"
#include "sim/BotPlayer.h"

namespace sim {

// Without duels the win rate prints as 0.0 instead of dividing by zero; 3 wins in 8 duels print as
// 37.5%.
std::string RunSummary::Describe() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "duels %d, wins %d (%.1f%%), coins earned %lld, spent %lld, arenas reached %d, "
                  "mean duel length %.1f s, game time %.0f s, %lld frames",
                  duels, wins, duels ? 100.0 * wins / duels : 0.0, coinsEarned, coinsSpent, arenasReached,
                  meanLengthSeconds, gameSeconds, frames);
    return buf;
}

SimRunner::SimRunner(Settings settings) : _settings(settings) {}

RunSummary SimRunner::Run(const std::function<void(const DuelRecord&)>& onDuel) {
    engine::Platform::Init();
    // Comes before the boot scene loads, so that draws from engine::Random during loading already
    // follow the seed.
    engine::Random::InitState(_settings.seed);
    content::RegisterGameScenes();
    engine::SceneManager::LoadNow(content::BOOT_SCENE);

    // The bot has a random stream of its own, seeded from the run's seed: 1 gives 7920.
    // purchasesPerVisit is not passed and keeps its default of 3.
    BotPlayer bot({_settings.skill, _settings.seed * 7919 + 1});
    RunSummary summary;
    std::set<int> arenas;
    DuelRecord current;
    GameController* watched = nullptr;
    engine::Subscription onStart, onEnd, onMenu;
    // When the coin flight started by a reward button has paid (a reward of 0, or coins
    // already at their ceiling, leave the balance as it was).
    double paidBy = -1;
    double startedAt = 0, endedAt = 0;
    // inDuel holds from StartGame to EndGame, awaitingPayment from EndGame until the duel is
    // recorded.
    bool inDuel = false, awaitingPayment = false;
    int lastCoins = PlayerCoins::CoinsAmount();
    double lastProgress = engine::Time::GameTime();
    double totalLength = 0;
    int frameCoins = PlayerCoins::CoinsAmount();

    // The count rises only when a duel is recorded, so the run does not stop before the last
    // duel's payment has been seen or its deadline has passed.
    while (summary.duels < _settings.duels) {
        // Follow the controller of whichever main scene is loaded.
        GameController* gc = GameController::Instance();
        bool resync = false;
        if (gc != watched) {
            watched = gc;
            resync = true;  // a new main scene loads its balance from the profile
            onStart.Reset();
            onEnd.Reset();
            onMenu.Reset();
            // With no controller the old subscriptions are dropped and no new ones made until one
            // appears.
            if (gc) {
                onStart = gc->StartGame.Subscribe([&] {
                    inDuel = true;
                    startedAt = engine::Time::GameTime();
                    current = {};
                    current.number = summary.duels + 1;
                    // Read at the start of the duel, after the shopping, so the price of upgrades
                    // is not part of the difference between coinsBefore and coinsAfter.
                    current.coinsBefore = PlayerCoins::CoinsAmount();
                    // Taking the list also empties it, so a purchase is reported with one duel
                    // only.
                    current.purchases = bot.TakePurchases();
                    current.arena = GameController::Instance()->CurrentLocation();
                    current.opponentUpgrades = GameController::Instance()->EnemyStats().UpgradesCount();
                    if (auto* p = GameController::Instance()->Player()) {
                        current.hp = p->CharacterMaxHp();
                        current.damage = p->Damage();
                        current.reward = p->Reward();
                    }
                });
                // Sets the latest moment to wait for the payment. A return to the menu with no
                // duel awaiting payment leaves paidBy at -1, which means no deadline.
                onMenu = gc->ReturnToMainMenu.Subscribe([&] {
                    if (awaitingPayment)
                        paidBy = engine::Time::GameTime() + ResultGameScreen::COIN_FLIGHT_DELAY +
                                 ResultGameScreen::COIN_FLIGHT_MOVE + ResultGameScreen::COIN_FLIGHT_LINGER +
                                 2.0 * _settings.step;
                });
                onEnd = gc->EndGame.Subscribe([&] {
                    // An end without a recorded start, or a second end of the same duel, changes
                    // nothing.
                    if (!inDuel) return;
                    inDuel = false;
                    // Kept apart from the moment of recording, so the wait for the coins does not
                    // lengthen the duel.
                    endedAt = engine::Time::GameTime();
                    auto* p = GameController::Instance() ? GameController::Instance()->Player() : nullptr;
                    // The player wins by having at least 1 hit point left; a missing controller or
                    // player counts as a loss.
                    current.won = p && p->CurrentHP() >= 1;
                    awaitingPayment = true;
                    lastCoins = PlayerCoins::CoinsAmount();
                });
            }
        }

        bot.Tick(_settings.step);
        engine::Engine::Step(_settings.step);
        summary.frames++;
        // Coins only rise by rewards and only fall by purchases.
        const int coins = PlayerCoins::CoinsAmount();
        // When the controller has just changed, the difference is skipped: a balance going from 0
        // to a loaded 250 would otherwise count as 250 earned. frameCoins still takes the new
        // value, so counting resumes from there.
        if (!resync && coins > frameCoins) summary.coinsEarned += coins - frameCoins;
        if (!resync && coins < frameCoins) summary.coinsSpent += frameCoins - coins;
        frameCoins = coins;

        // The duel is recorded once its reward has been paid (the balance moves).
        if (awaitingPayment && (PlayerCoins::CoinsAmount() != lastCoins ||
                                (paidBy >= 0 && engine::Time::GameTime() >= paidBy))) {
            awaitingPayment = false;
            // Cleared so that this duel's deadline cannot close the next one before its own return
            // to the menu.
            paidBy = -1;
            current.coinsAfter = PlayerCoins::CoinsAmount();
            current.lengthSeconds = endedAt - startedAt;
            summary.duels++;
            summary.wins += current.won;
            totalLength += current.lengthSeconds;
            arenas.insert(current.arena);
            lastProgress = engine::Time::GameTime();
            // The record is overwritten when the next duel starts, so a callback that wants to
            // keep it must copy it.
            if (onDuel) onDuel(current);
        }
        // Measured from the last recorded duel, or from the start of the run, so time in the
        // tutorial and menu counts too.
        if (engine::Time::GameTime() - lastProgress > _settings.maxSecondsPerDuel) {
            throw std::runtime_error("the game made no progress for " +
                                     std::to_string(static_cast<int>(_settings.maxSecondsPerDuel)) +
                                     " game seconds (scene " +
                                     std::to_string(engine::SceneManager::Active()->BuildIndex()) + ")");
        }
    }
    // The set holds an arena once however often it was fought in: duels in 1, 1 and 2 give 2.
    summary.arenasReached = static_cast<int>(arenas.size());
    summary.meanLengthSeconds = summary.duels ? totalLength / summary.duels : 0;
    summary.gameSeconds = engine::Time::GameTime();
    return summary;
}

}  // namespace sim
