#pragma once

#include <filesystem>
#include <string>

#include "game/GameTest.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/AudioSource.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/VirtualCamera.h"

class AudioItemController;
class CameraController;
class EnemySpawner;
class GameController;
class OpponentFinder;
class ProgressBar;
class ResultGameScreen;
class StartTimer;
class newPlayerController;

namespace flow_test {

// Template names of the test content.
inline constexpr const char* WIZARD = "FlowTestWizard";
inline constexpr const char* COINS = "FlowTestCoins";

// Seconds of the progress bar in the test scene (exact in binary).
inline constexpr float BAR_FILL = 0.5f;
inline constexpr float BAR_ROTATION = 0.25f;

// The parts of a hand-built main scene, as the controller sees them.
struct MainScene {
    GameController* controller = nullptr;
    engine::SceneObject* mainMenuUI = nullptr;
    engine::SceneObject* gameUI = nullptr;
    ResultGameScreen* result = nullptr;
    engine::SceneObject* winUI = nullptr;
    engine::SceneObject* loseUI = nullptr;
    engine::TextLabel* rewardAmount = nullptr;
    engine::SceneObject* coinParent = nullptr;
    engine::SceneObject* coinSpawnPos = nullptr;
    engine::SceneObject* destination = nullptr;
    engine::SceneObject* winParticles = nullptr;
    engine::SceneObject* winParticlesPosition = nullptr;
    engine::TextLabel* coinLabel = nullptr;
    CameraController* cameras = nullptr;
    engine::VirtualCamera* menuCamera = nullptr;
    engine::VirtualCamera* gameCamera = nullptr;
    StartTimer* timer = nullptr;
    AudioItemController* music = nullptr;
    engine::AudioSource* output = nullptr;
    newPlayerController* player = nullptr;
    ProgressBar* bar = nullptr;
    EnemySpawner* spawner = nullptr;
    OpponentFinder* finder = nullptr;
    engine::SceneObject* findingText = nullptr;
    engine::SceneObject* yourOpponentText = nullptr;
};

// A game frame test with a scratch asset folder (arenas, duellist pieces, spells, names) and
// its templates, which builds the main scene the way the content does: every part created
// first, the controller last, then the scene woken as a whole.
class FlowTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rewrites the arena catalogue with that many arenas ("Arena0", "Arena1", ...).
    void WriteArenas(int count);
    // Builds and wakes the main scene (build index 2); no frame has run yet.
    MainScene& LoadMainScene();
    // Runs StartFight and steps until StartGame has been raised; returns its game time.
    double PlayUntilDuel();
    // Number of live arena models in the scene with that template name.
    int CountArenaModels(const std::string& name) const;

    MainScene _main;
    std::filesystem::path _root;

private:
    void BuildMainScene(engine::Scene& scene);
};

}  // namespace flow_test
