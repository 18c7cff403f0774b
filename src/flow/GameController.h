#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "progression/CharacterStats.h"

class AudioItemController;
class CameraController;
class EnemySpawner;
class LocationsData;
class OpponentFinder;
class ProgressBar;
class ResultGameScreen;
class StartTimer;
class newPlayerController;

// The orchestrator of the main scene, reachable through Instance. It runs the match cycle
// the player sees — menu, opponent search and countdown, duel, result, back to the menu —
// and publishes its four events to the duellists and the music player. It also keeps the
// current and the next arena and places the current arena's model in the scene. Coins,
// rewards, win counting, stats and the progress bar belong to their own classes.
//
// Its creation step runs before every other component of the main scene: the player's
// duellist adds its handlers and reads IsFirstStart in its own creation step.
class GameController : public engine::Component {
public:
    // Saved-profile keys.
    static constexpr const char* IS_FIRST_START = "IsFirstStart";
    static constexpr const char* CURRENT_LOCATION_NUMBER = "CurrentLocationNumber";
    static constexpr const char* NEXT_LOCATION_NUMBER = "NextLocationNumber";
    static constexpr const char* JUST_FINISHED_TUTORIAL = "JustFinishedTutorial";
    // The progress bar's next-arena icon at the last arena.
    static constexpr const char* CHAMPIONS_ROUND_ICON = "ui/champions_round";

    // Wakes before every other component of its scene.
    static constexpr int EXECUTION_ORDER = -1000;

    // Seconds from a duellist falling to the result screen.
    static constexpr float END_GAME_DELAY = 1.5f;

    // Set in the scene.
    engine::Ref<ResultGameScreen> _resultGameScreen;
    engine::Ref<engine::SceneObject> _mainMenuUI;
    engine::Ref<engine::SceneObject> _gameUI;
    engine::Ref<CameraController> _cameraController;
    engine::Ref<StartTimer> _startTimer;
    engine::Ref<::OpponentFinder> _opponentFinder;
    engine::Ref<EnemySpawner> _enemySpawner;
    engine::Ref<newPlayerController> _player;
    engine::Ref<ProgressBar> _progressBar;
    engine::Ref<AudioItemController> _audioController;

    // Raised by a duellist whose hit points are set to 0 or less.
    engine::Event<> EndGame;
    // Raised when the duel begins, 3 s after the countdown starts.
    engine::Event<> StartGame;
    // Raised first thing when a duel is requested.
    engine::Event<> PrepareGame;
    // Raised when the cycle returns to the menu.
    engine::Event<> ReturnToMainMenu;

    GameController();
    ~GameController() override;

    // The registered controller; none while no main scene runs.
    static GameController* Instance();

    int CurrentLocation() const { return _currentLocation; }
    // An index at or beyond the arena count becomes the last arena; saved at once.
    void SetCurrentLocation(int value);
    int NextLocation() const { return _nextLocation; }
    // An index at or beyond the arena count is redrawn among the others; saved at once.
    void SetNextLocation(int value);
    // True during the first main-scene run of this profile (saved "IsFirstStart" is 1).
    bool IsFirstStart() const;

    ::OpponentFinder* OpponentFinder() const;
    // The stats made for the coming opponent at the last PrepareGame.
    const CharacterStats& EnemyStats() const { return _enemyStats; }
    newPlayerController* Player() const;

    // Entry point of a duel (the menu's fight control).
    void StartFight();
    // From the result screen back to the menu (both reward buttons).
    void EndToMenuTransition();
    // Counts a claimed win, advances the progress bar and changes the arena when the rule
    // is fulfilled.
    void UpProgress();
    // Adds 500 coins (a control in the scene may call it).
    void GetReward();

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string_view TypeName() const override { return "GameController"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void CheckFirstStart();
    void LoadSavedValues();
    void SetProgressBar();
    void SetLocation();
    void CheckTutorial();
    void TurnOnMainUI();
    void TurnOnGameUI();
    void TurnOnEndGameUI();
    void MenuToGameTransition();
    void ActivateGameRound();
    void CreateEnemyStats();
    int CountEnemyUpgrades();
    engine::Routine WaitToShowUI();
    int NumberOfLocations() const;

    std::shared_ptr<const LocationsData> _locationsData;
    int _currentLocation = 0;
    int _nextLocation = 1;
    engine::Ref<engine::SceneObject> _curLocationModel;
    static inline engine::Ref<GameController> _instance;
    CharacterStats _enemyStats;
};
