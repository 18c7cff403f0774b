#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/presentation/TextLabel.h"

// The end-of-duel screen of the main scene, shown as a win or a lose variant with the coins
// the duel earned. Its reward button returns to the menu and pays the coins at the end of a
// coin flight; a win also counts towards the progress bar. The same flight, with the
// tutorial's coins, plays once over the menu after the tutorial. The screen is the
// component's own object, shown and hidden as a whole.
class ResultGameScreen : public engine::Component {
public:
    // Coin flight timing, in seconds: the wait, the move to the destination, the wait before
    // the coins are paid (1.4 s in all).
    static constexpr float COIN_FLIGHT_DELAY = 0.7f;
    static constexpr float COIN_FLIGHT_MOVE = 0.4f;
    static constexpr float COIN_FLIGHT_LINGER = 0.3f;

    // Set in the scene.
    engine::Ref<engine::TextLabel> _rewardAmount;
    engine::Ref<engine::SceneObject> _loseUI;
    engine::Ref<engine::SceneObject> _winUI;
    engine::Template _coinsParticle;
    // The flight's end point: its local position is used, as a position within _parent.
    engine::Ref<engine::SceneObject> _destination;
    // Parent of the coin effects; stays visible in the menu.
    engine::Ref<engine::SceneObject> _parent;
    engine::Ref<engine::SceneObject> _coinSpawnPos;
    engine::Ref<engine::SceneObject> _winParticles;
    // Starting point of the tutorial flight.
    engine::Ref<engine::SceneObject> _winParticlesPosition;

    void ShowWinScreen();
    void ShowLoseScreen();
    void OnWinRewardButton();
    void OnLoseRewardButton();
    void TurnOffResultUI();
    // One coin flight from parent's local position (taken over as a position within
    // _parent); onEndEffect, if given, runs once the effect has vanished, 1.4 s after the call.
    void ShowCoins(engine::SceneObject* parent, std::function<void()> onEndEffect);
    // The tutorial flight; pays the tutorial coins and leaves the screen hidden.
    void ShowCoinsAfterTutorial();

    // Pays at once what coin flights still under way would pay, for a game that closes
    // during the flight.
    static void FinishPaymentsInFlight();

    std::string_view TypeName() const override { return "ResultGameScreen"; }

protected:
    void OnDestroyed() override;

private:
    // The payment, run once: by the flight's end or by FinishPaymentsInFlight. A scene that
    // goes (a reset) drops what it had not paid.
    static std::function<void()> PayOnce(std::function<void()> payment);
    static inline std::vector<std::shared_ptr<std::function<void()>>> _paymentsInFlight;

    void PlayCoinFlight(const engine::SceneObject& start, std::function<void()> onEndEffect);
};
