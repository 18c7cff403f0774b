#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/TextLabel.h"

namespace engine {
class StrokeShape;
struct AsyncOperation;
}  // namespace engine

// The orchestrator of the tutorial scene, reachable through Instance: a first-run duel against
// a practice target. It shows the draw lesson (fade panel, pulsing instruction, the shape in
// front of the panel and a hand tracing it in an endless loop) at the start and after every
// pause without touches, until the player touches the screen; it shows the attack lesson once,
// shortly after the first successful cast, in slow motion; it loads the main scene in the
// background from the start and holds it; and 1.5 s after the target falls it swaps the duel's
// screen group for the end screen, whose reward button hands over to the main scene.
//
// Its creation step runs before the tutorial duellist's, which looks it up through Instance.
// The end screen sets the time scale back to 1: a target falling during the attack lesson
// would otherwise leave the whole game in slow motion.
class TutorialController : public engine::Component {
public:
    static constexpr const char* JUST_FINISHED_TUTORIAL = "JustFinishedTutorial";
    static constexpr int EXECUTION_ORDER = -1000;
    static constexpr int MAIN_SCENE_INDEX = 2;
    // Shape points x this = the hand's local position.
    static constexpr float HAND_SCALE = 80.f;
    static constexpr float ATTACK_TIME_SCALE = 0.4f;
    static constexpr const char* ATTACK_TEXT = "YOU ARE A WIZARD NOW!!!";

    // Set in the scene
    engine::Ref<engine::SceneObject> _gameUI;
    engine::Ref<engine::SceneObject> _endUI;
    engine::Ref<engine::SceneObject> _fadePanel;
    engine::Ref<engine::SceneObject> _drawingHand;
    engine::Ref<engine::StrokeShape> _shapeToDraw;     // the tutorial duellist's stroke shape
    engine::Ref<engine::LineStrip> _shapeVisual;
    engine::Ref<engine::SceneObject> _tutorialInstructionsDraw;
    engine::Ref<engine::TextLabel> _tutorialInstructionsAttack;
    engine::Ref<engine::Canvas> _enemyStatus;

    // Raised once before the first frame.
    engine::Event<> StartGame;
    // Raised by the practice target when its hit points are gone.
    engine::Event<> EndGame;
    // Raised by the tutorial duellist after a pause without touches.
    engine::Event<> Inactivity;

    bool isShowingTutorialDraw = false;
    bool isShowingTutorialAttack = false;
    // The attack lesson has been shown; never cleared.
    bool isFirstCastPerformed = false;

    TutorialController();
    ~TutorialController() override;

    // The registered controller; none when its scene object no longer exists.
    static TutorialController* Instance();

    // Every finger down: hides the draw lesson, unless the attack lesson shows.
    void StopAnimateTutorialDraw();
    // The attack lesson, in slow motion.
    void ShowTutorialEnemyHit();
    // The end of every successful cast's sequence: normal speed, attack lesson hidden.
    void StopAnimateTutorialHit();
    // The end screen's reward button.
    void OnTutorialRewardButton();

    // The background load of the main scene; none until 0.5 s after the first frame.
    const std::shared_ptr<engine::AsyncOperation>& Operation() const { return _operation; }
    // One loop of the hand's sequence, in game seconds; 0 when none was built.
    float HandLoopDuration() const;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string_view TypeName() const override { return "TutorialController"; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void AnimateTutorialHand();
    void TurnOnEndGameUI();
    engine::Routine LoadAsync();
    engine::Routine WaitToShowUI();
    struct Animations;

    static inline engine::Ref<TutorialController> _instance;
    std::shared_ptr<engine::AsyncOperation> _operation;
    engine::HandlerId _inactivityHandler = 0;
    std::unique_ptr<Animations> _animations;
};
