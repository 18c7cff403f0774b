/*
 * Presents the duel's outcome and turns the reward into coins after a timed animation. A reward
 * button starts the return to the menu, then hands ShowCoins a payment. PayOnce enters that
 * payment in a static list and returns the callable which the sequence runs at its end. Whichever
 * comes first, that callable or FinishPaymentsInFlight, empties the function they share, so the
 * other finds nothing left to pay.
 */
#include "flow/ResultGameScreen.h"

#include <cstdio>
#include <string>
#include <utility>

#include "flow/GameController.h"
#include "platform/core/DebugLog.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "progression/PlayerCoins.h"
#include "progression/RewardCalculator.h"

namespace {
std::string PositionText(const glm::vec3& p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buffer;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void ResultGameScreen::ShowWinScreen() {
    Object().SetActive(true);
    SetActive(_loseUI, false);
    SetActive(_winUI, true);
    SetActive(_winParticles, true);
    if (_rewardAmount) _rewardAmount->text = std::to_string(RewardCalculator::CalculateWinReward());
}

void ResultGameScreen::ShowLoseScreen() {
    Object().SetActive(true);
    SetActive(_loseUI, true);
    SetActive(_winUI, false);
    SetActive(_winParticles, false);
    if (_rewardAmount) _rewardAmount->text = std::to_string(RewardCalculator::CalculateLoseReward());
}

void ResultGameScreen::TurnOffResultUI() {
    Object().SetActive(false);
    SetActive(_winParticles, false);
}

void ResultGameScreen::OnWinRewardButton() {
    GameController* controller = GameController::Instance();
    if (controller) controller->EndToMenuTransition();
    // The raised base reward and the win it was raised for are saved together; the coins
    // follow when their flight lands.
    engine::Profile::Batch claim;
    // Read before UpProgress and captured by value, so the amount paid is fixed here and later
    // changes to the reward cannot alter it.
    const int reward = RewardCalculator::GetWinReward();
    ShowCoins(_coinSpawnPos.Get(), [reward] { PlayerCoins::AddCoins(reward); });
    if (controller) controller->UpProgress();
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void ResultGameScreen::OnLoseRewardButton() {
    if (GameController* controller = GameController::Instance()) controller->EndToMenuTransition();
    const int reward = RewardCalculator::GetLoseReward();
    ShowCoins(_coinSpawnPos.Get(), [reward] { PlayerCoins::AddCoins(reward); });
    engine::Haptics::Play(engine::HapticKind::Selection);
}

std::function<void()> ResultGameScreen::PayOnce(std::function<void()> payment) {
    // Held by shared pointer because the list entry and the returned callable must both see the
    // function emptied.
    auto pending = std::make_shared<std::function<void()>>(std::move(payment));
    _paymentsInFlight.push_back(pending);
    return [pending] {
        // Compares pointers, so another flight's entry for the same amount stays listed.
        std::erase(_paymentsInFlight, pending);
        if (auto pay = std::exchange(*pending, nullptr)) pay();
    };
}

void ResultGameScreen::FinishPaymentsInFlight() {
    // The list is swapped out first, so a payment that changes it cannot upset this loop. Flights
    // still running keep their callables, which then find an empty function.
    for (auto pending : std::exchange(_paymentsInFlight, {}))
        if (auto pay = std::exchange(*pending, nullptr)) pay();
}

// After this FinishPaymentsInFlight has nothing to pay; the sequences holding the callables are
// bound to this component.
void ResultGameScreen::OnDestroyed() { _paymentsInFlight.clear(); }

void ResultGameScreen::ShowCoins(engine::SceneObject* parent, std::function<void()> onEndEffect) {
    // Wrapped before the branch, so the plain wait is listed for early payment just as the flight
    // is.
    onEndEffect = PayOnce(std::move(onEndEffect));
    if (!parent) {
        // No start point: the coins are still paid, at the same moment.
        engine::Sequence pay = engine::Sequence::Create();
        pay.ThenWait(COIN_FLIGHT_DELAY + COIN_FLIGHT_MOVE + COIN_FLIGHT_LINGER);
        pay.ThenCall([onEndEffect = std::move(onEndEffect)] {
            if (onEndEffect) onEndEffect();
        });
        pay.BoundTo(*this);
        return;
    }
    PlayCoinFlight(*parent, std::move(onEndEffect));
}

void ResultGameScreen::ShowCoinsAfterTutorial() {
    if (!_winParticlesPosition) return;
    PlayCoinFlight(*_winParticlesPosition, PayOnce([] { PlayerCoins::AddCoinsForTutorial(); }));
}

void ResultGameScreen::PlayCoinFlight(const engine::SceneObject& start, std::function<void()> onEndEffect) {
    engine::Ref<engine::SceneObject> coin;
    if (_coinsParticle) {
        engine::SceneObject& made = engine::Spawn(_coinsParticle, *GetScene(), _parent.Get());
        // The start's place within its own parent, taken over as a place within _parent.
        made.SetLocalPosition(start.LocalPosition());
        coin = &made;
    }
    engine::DebugLog::Log("Button pos is" + PositionText(start.Position()));
    if (coin) engine::DebugLog::Log("Button pos is" + PositionText(coin->Position()));
    // Without a destination the coin's target is its own starting place, so it stands still during
    // the move.
    const glm::vec3 end = _destination ? _destination->LocalPosition() : start.LocalPosition();

    engine::Sequence flight = engine::Sequence::Create();
    flight.ThenWait(COIN_FLIGHT_DELAY);
    // With no coin to move, a wait of equal length stands in, keeping the payment at 0.7 + 0.4 +
    // 0.3 = 1.4 s.
    if (coin)
        flight.Then(engine::ObjectTweens::LocalMove(*coin, end, COIN_FLIGHT_MOVE));
    else
        flight.ThenWait(COIN_FLIGHT_MOVE);
    flight.ThenWait(COIN_FLIGHT_LINGER);
    flight.ThenCall([coin, onEndEffect = std::move(onEndEffect)] {
        if (coin) engine::Destroy(coin.Get());
        if (onEndEffect) onEndEffect();
    });
    flight.BoundTo(*this);
}
