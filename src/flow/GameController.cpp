#include "flow/GameController.h"

#include <algorithm>
#include <string>

#include "duel/EnemySpawner.h"
#include "duel/newPlayerController.h"
#include "flow/AudioItemController.h"
#include "flow/CameraController.h"
#include "flow/ResultGameScreen.h"
#include "flow/StartTimer.h"
#include "menus/LocationsData.h"
#include "menus/OpponentFinder.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/presentation/Haptics.h"
#include "platform/store/Profile.h"
#include "platform/tween/Sequence.h"
#include "progression/GameMath.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/ProgressBar.h"
#include "progression/RewardCalculator.h"

using engine::Profile;

namespace {
// Seconds of the preparation timeline: the search starts after the camera move; each search
// card adds half a second; the duel starts when the countdown ends.
constexpr float SEARCH_DELAY = 1.5f;
constexpr float SEARCH_BASE = 0.5f;
constexpr float SEARCH_PER_CARD = 0.5f;
constexpr float COUNTDOWN = 3.f;
// Search cards per duel: 3 to 7.
constexpr int MIN_SEARCH_CARDS = 3;
constexpr int MAX_SEARCH_CARDS_EXCLUSIVE = 8;
// The opponent's extra upgrades: 0 to 6, plus up to a tenth of the player's.
constexpr int EXTRA_UPGRADES_EXCLUSIVE = 7;
constexpr float UPGRADE_SHARE = 0.1f;
constexpr int GET_REWARD_COINS = 500;
}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

GameController* GameController::Instance() { return _instance.Get(); }

::OpponentFinder* GameController::OpponentFinder() const { return _opponentFinder.Get(); }

newPlayerController* GameController::Player() const { return _player.Get(); }

bool GameController::IsFirstStart() const { return Profile::ReadInt(IS_FIRST_START) == 1; }

int GameController::NumberOfLocations() const { return _locationsData ? _locationsData->GetNumberOfLocations() : 0; }

void GameController::SetCurrentLocation(int value) {
    const int count = NumberOfLocations();
    if (value >= count) value = count - 1;
    _currentLocation = value;
    Profile::WriteInt(CURRENT_LOCATION_NUMBER, _currentLocation);
}

void GameController::SetNextLocation(int value) {
    const int count = NumberOfLocations();
    if (value >= count) {
        // The last arena is never drawn; the draw never repeats the current arena.
        value = engine::Random::Range(0, count - 1);
        if (value == _currentLocation) value = value > 0 ? value - 1 : engine::Random::Range(1, count - 1);
    }
    _nextLocation = value;
    Profile::WriteInt(NEXT_LOCATION_NUMBER, _nextLocation);
}

void GameController::OnCreated() {
    if (GameController* registered = Instance(); registered && registered != this) {
        engine::Destroy(&Object());
        return;
    }
    _instance = this;

    CheckFirstStart();
    EndGame.Add([this] { StartRoutine(WaitToShowUI()); });
    PrepareGame.Add([this] { CreateEnemyStats(); });
    _locationsData = LocationsData::Load();
    PrepareGame.Add([this] {
        if (_audioController) _audioController->PlayBattle();
    });
    ReturnToMainMenu.Add([this] {
        if (_audioController) _audioController->PlayMenu();
    });
}

void GameController::OnFirstFrame() {
    if (Instance() != this) return;  // a removed second controller
    TurnOnMainUI();
    LoadSavedValues();
    SetProgressBar();
    SetLocation();
    CheckTutorial();
    if (_audioController) _audioController->PlayMenu();
}

void GameController::CheckFirstStart() { Profile::WriteInt(IS_FIRST_START, Profile::Has(IS_FIRST_START) ? 0 : 1); }

void GameController::LoadSavedValues() {
    Profile::Batch writtenBack;
    PlayerCoins::SetStartCoins();
    RewardCalculator::SetStartReward();
    LevelProgress::StartSetUp();
    SetCurrentLocation(Profile::Has(CURRENT_LOCATION_NUMBER) ? Profile::ReadInt(CURRENT_LOCATION_NUMBER) : 0);
    SetNextLocation(Profile::Has(NEXT_LOCATION_NUMBER) ? Profile::ReadInt(NEXT_LOCATION_NUMBER) : 1);
}

void GameController::SetProgressBar() {
    if (!_progressBar) return;
    const int count = NumberOfLocations();
    const auto icon = [&](int index) {
        return index >= 0 && index < count ? _locationsData->GetLocationSprite(index) : engine::Sprite{};
    };
    const int pointers = LevelProgress::GetWinsNumberToNextUnlock();
    // A hand-edited win count may exceed the need; the bar only has pointers up to n - 1.
    const int checked =
        std::clamp(SaturatingSubtract(LevelProgress::CurrentWinsCount(), 1), -1, std::max(-1, pointers - 1));
    // Past the last arena the next one is drawn from those before it: the bar leads on to a
    // champion's round rather than showing a step back to an earlier arena.
    const bool atLast = count > 0 && _currentLocation == count - 1;
    const engine::Sprite next = atLast ? engine::Sprite{CHAMPIONS_ROUND_ICON, {256, 256}} : icon(_nextLocation);
    _progressBar->SetUpProgressBar(pointers, checked, icon(_currentLocation), next);
}

void GameController::SetLocation() {
    if (_curLocationModel) engine::Destroy(_curLocationModel.Get());
    _curLocationModel.Reset();
    if (_currentLocation < 0 || _currentLocation >= NumberOfLocations()) return;
    const engine::Template& model = _locationsData->GetLocationModel(_currentLocation);
    if (!model) return;
    _curLocationModel = &engine::Spawn(model, *GetScene());
}

void GameController::CheckTutorial() {
    if (Profile::ReadInt(JUST_FINISHED_TUTORIAL) != 1) return;
    if (_resultGameScreen) _resultGameScreen->ShowCoinsAfterTutorial();
    Profile::WriteInt(JUST_FINISHED_TUTORIAL, 0);
}

void GameController::TurnOnMainUI() {
    if (_resultGameScreen) _resultGameScreen->TurnOffResultUI();
    if (_gameUI) _gameUI->SetActive(false);
    if (_mainMenuUI) _mainMenuUI->SetActive(true);
}

void GameController::TurnOnGameUI() {
    if (_mainMenuUI) _mainMenuUI->SetActive(false);
    if (_resultGameScreen) _resultGameScreen->TurnOffResultUI();
    if (_gameUI) _gameUI->SetActive(true);
}

void GameController::TurnOnEndGameUI() {
    if (_mainMenuUI) _mainMenuUI->SetActive(false);
    if (_gameUI) _gameUI->SetActive(false);
    // Decided by the player's hit points alone, at this moment.
    const bool won = _player && _player->CurrentHP() >= 1;
    if (won) {
        if (_resultGameScreen) _resultGameScreen->ShowWinScreen();
        engine::Haptics::Play(engine::HapticKind::Success);
    } else {
        if (_resultGameScreen) _resultGameScreen->ShowLoseScreen();
        engine::Haptics::Play(engine::HapticKind::Failure);
    }
    // Waits started by later EndGame events of the same duel never show a second screen.
    StopAllRoutines();
}

engine::Routine GameController::WaitToShowUI() {
    co_await engine::WaitSeconds{END_GAME_DELAY};
    TurnOnEndGameUI();
}

void GameController::MenuToGameTransition() {
    if (_cameraController) _cameraController->TurnOnGameCamera();
    if (_mainMenuUI) _mainMenuUI->SetActive(false);
    if (_resultGameScreen) _resultGameScreen->TurnOffResultUI();
}

void GameController::ActivateGameRound() {
    TurnOnGameUI();
    StartGame.Raise();
}

void GameController::CreateEnemyStats() {
    _enemyStats = CharacterStats();
    const int upgrades = CountEnemyUpgrades();
    engine::DebugLog::Log("Enemy upgrades is: " + std::to_string(upgrades));
    _enemyStats.UpgradeToUpgradesCount(upgrades);
}

int GameController::CountEnemyUpgrades() {
    const int playerUpgrades = _player ? _player->UpgradesCount() : 0;
    const int allTimeWins = LevelProgress::AllTimeWinsCount();
    const int extra = engine::Random::Range(0, EXTRA_UPGRADES_EXCLUSIVE);
    const int share = TruncateToInt(static_cast<float>(playerUpgrades) * UPGRADE_SHARE);
    const int shareDrawn = engine::Random::Range(0, share);
    const int upgrades = SaturatingAdd(SaturatingAdd(playerUpgrades, extra), shareDrawn);
    // Never fewer upgrades than the player has wins of all time.
    return std::max(upgrades, allTimeWins);
}

void GameController::StartFight() {
    PrepareGame.Raise();
    const int cycles = engine::Random::Range(MIN_SEARCH_CARDS, MAX_SEARCH_CARDS_EXCLUSIVE);

    engine::Sequence timeline = engine::Sequence::Create();
    timeline.ThenCall([this] { MenuToGameTransition(); });
    timeline.ThenWait(SEARCH_DELAY);
    timeline.ThenCall([this, cycles] {
        if (_opponentFinder) _opponentFinder->AnimateFindingEnemy(cycles, static_cast<float>(_enemyStats.Hp()), 0);
    });
    timeline.ThenWait(SEARCH_BASE + SEARCH_PER_CARD * static_cast<float>(cycles));
    timeline.ThenCall([this] {
        if (_opponentFinder) _opponentFinder->TurnOffTexts();
        if (_enemySpawner) _enemySpawner->CreateNewEnemy();
        if (_startTimer) _startTimer->StartCount();
    });
    timeline.ThenWait(COUNTDOWN);
    timeline.ThenCall([this] { ActivateGameRound(); });
    timeline.BoundTo(*this);
}

void GameController::EndToMenuTransition() {
    if (_cameraController) _cameraController->StartSetUp();
    TurnOnMainUI();
    ReturnToMainMenu.Raise();
}

void GameController::UpProgress() {
    // The win, a completed rule and the arena it unlocks are saved together.
    Profile::Batch progress;
    LevelProgress::UpWinsCount();
    if (!LevelProgress::CheckRuleComplition()) {
        if (_progressBar) _progressBar->UpProgress(nullptr);
        return;
    }
    // The arena that the bar led to becomes the current one; both keys are written before
    // any animation runs. The model is swapped midway through the bar's level change.
    SetCurrentLocation(_nextLocation);
    SetNextLocation(SaturatingAdd(_nextLocation, 1));
    if (!_progressBar) {
        SetLocation();
        return;
    }
    engine::Ref<GameController> self(this);
    _progressBar->UpProgress([self] {
        if (!self || !self->_progressBar) return;
        self->_progressBar->NextLevelTransition(
            [self] {
                if (self) self->SetLocation();
            },
            [self] {
                if (self) self->SetProgressBar();
            });
    });
}

void GameController::GetReward() { PlayerCoins::AddCoins(GET_REWARD_COINS); }
