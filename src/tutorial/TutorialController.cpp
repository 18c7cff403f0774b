/*
 * Runs the tutorial as two lessons, drawing a shape and attacking, and then leads to the scene at
 * MAIN_SCENE_INDEX. The first frame raises StartGame, shows the drawing lesson and starts loading
 * that scene in the background; Inactivity shows the drawing lesson again. Both lessons use the
 * same fade panel, and isShowingTutorialAttack keeps a stop of the drawing lesson from undoing the
 * attack lesson. EndGame unhooks Inactivity and, after a delay, swaps the game UI for the end
 * screen, whose button lets the loaded scene activate.
 */
#include "tutorial/TutorialController.h"

#include <glm/glm.hpp>

#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Haptics.h"
#include "platform/presentation/UITweens.h"
#include "platform/store/Profile.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

// Handles of the tweens started here, kept so that a restarted lesson can kill its earlier run
// before beginning a new one.
struct TutorialController::Animations {
    engine::Sequence movingSeq;  // the hand's loop
    engine::Tween pulse;         // the draw instruction's pulse
    engine::Sequence attack;     // the attack instruction typed in
};

namespace {

constexpr float HAND_SHOW_DELAY = 0.3f;
constexpr float HAND_STEP = 0.5f;
constexpr float HAND_REST = 0.5f;
constexpr float PULSE_SCALE = 1.2f;
constexpr float PULSE_DURATION = 1.f;
constexpr float ATTACK_STEP = 0.3f;
constexpr float LOAD_DELAY = 0.5f;
constexpr float END_SCREEN_DELAY = 1.5f;
constexpr int SHAPE_LESSON_ORDER = 1;
constexpr int STATUS_LESSON_ORDER = 2;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

TutorialController::TutorialController() : _animations(std::make_unique<Animations>()) {}
TutorialController::~TutorialController() = default;

// Gives null while the registered controller or its object is being destroyed, so callers must
// check. It also lets a new controller take over in OnCreated before the old one is gone.
TutorialController* TutorialController::Instance() {
    auto* registered = _instance.Get();
    if (registered == nullptr || registered->IsDestroying() || registered->Object().IsDestroying()) return nullptr;
    return registered;
}

void TutorialController::OnCreated() {
    if (auto* registered = Instance(); registered != nullptr && registered != this)
        engine::Destroy(&Object());
    else
        _instance = this;

    _inactivityHandler = Inactivity.Add([this] { AnimateTutorialHand(); });
    // Without this, a late Inactivity would bring the hand and the fade panel back after the duel
    // has ended.
    EndGame.Add([this] {
        Inactivity.Remove(_inactivityHandler);
        _inactivityHandler = 0;
    });
    EndGame.Add([this] { StartRoutine(WaitToShowUI()); });
}

void TutorialController::OnFirstFrame() {
    StartGame.Raise();
    AnimateTutorialHand();
    StartRoutine(LoadAsync());
}

void TutorialController::AnimateTutorialHand() {
    Animations& anim = *_animations;
    if (auto* instruction = _tutorialInstructionsDraw.Get()) {
        instruction->SetActive(true);
        anim.pulse.Kill();
        anim.pulse = engine::ObjectTweens::Scale(*instruction, PULSE_SCALE, PULSE_DURATION);
        anim.pulse.Eased(engine::Ease::InOutSine).Repeat(-1, engine::LoopType::Yoyo).BoundTo(*this);
    }
    isShowingTutorialDraw = true;
    if (auto* visual = _shapeVisual.Get()) visual->sortingOrder = SHAPE_LESSON_ORDER;
    SetActive(_fadePanel, true);

    // The instruction, the flag and the fade panel are already set by now, so a missing hand or an
    // empty shape costs only the hand's movement.
    auto* hand = _drawingHand.Get();
    auto* shape = _shapeToDraw.Get();
    if (hand == nullptr || shape == nullptr || shape->Points()->empty()) return;
    const auto& points = *shape->Points();
    auto place = [](glm::vec2 p) { return glm::vec3(p.x * HAND_SCALE, p.y * HAND_SCALE, 0.f); };
    hand->SetLocalPosition(place(points.front()));

    // The callbacks hold a Ref instead of the raw pointer, and SetActive does nothing when it
    // resolves to null.
    engine::Ref<engine::SceneObject> handRef(hand);
    anim.movingSeq.Kill();
    engine::Sequence seq = engine::Sequence::Create();
    seq.ThenWait(HAND_SHOW_DELAY);
    seq.ThenCall([handRef] { SetActive(handRef, true); });
    // The first move ends where the hand was just placed, so at first it rests there for one step.
    // A shape of 4 points takes 0.3 + 4 x 0.5 + 0.5 = 2.8 s a pass.
    for (const glm::vec2& p : points) seq.Then(engine::ObjectTweens::LocalMove(*hand, place(p), HAND_STEP));
    seq.ThenWait(HAND_REST);
    seq.ThenCall([handRef] { SetActive(handRef, false); });
    seq.Repeat(-1, engine::LoopType::Restart).BoundTo(*this);
    anim.movingSeq = seq;
}

float TutorialController::HandLoopDuration() const { return _animations->movingSeq.Duration(); }

void TutorialController::StopAnimateTutorialDraw() {
    // During the attack lesson a stop here would restore normal speed and hide the fade panel and
    // attack text; StopAnimateTutorialHit has to end that lesson first.
    if (isShowingTutorialAttack) return;
    engine::Time::SetTimeScale(1.f);
    isShowingTutorialDraw = false;
    SetActive(_fadePanel, false);
    _animations->movingSeq.Kill();
    _animations->pulse.Kill();
    // A killed pulse can leave the scale anywhere between 1 and 1.2, so it is put back for the
    // next showing.
    if (auto* instruction = _tutorialInstructionsDraw.Get()) {
        instruction->SetActive(false);
        instruction->SetLocalScale(glm::vec3(1.f));
    }
    if (auto* instruction = _tutorialInstructionsAttack.Get()) {
        instruction->Object().SetActive(false);
        instruction->Object().SetLocalScale(glm::vec3(1.f));
    }
    SetActive(_drawingHand, false);
    if (auto* visual = _shapeVisual.Get()) visual->sortingOrder = 0;
}

void TutorialController::ShowTutorialEnemyHit() {
    auto* instruction = _tutorialInstructionsAttack.Get();
    // Cleared before the object is activated, so that text from an earlier showing does not appear
    // before the typing starts.
    if (instruction != nullptr) instruction->text.clear();
    SetActive(_fadePanel, true);
    if (auto* status = _enemyStatus.Get()) status->sortingOrder = STATUS_LESSON_ORDER;
    isShowingTutorialAttack = true;
    if (instruction != nullptr) instruction->Object().SetActive(true);

    engine::Time::SetTimeScale(ATTACK_TIME_SCALE);

    if (instruction != nullptr) {
        engine::SceneObject& object = instruction->Object();
        _animations->attack.Kill();
        engine::Sequence seq = engine::Sequence::Create();
        seq.Then(engine::UITweens::TypeText(*instruction, ATTACK_TEXT, ATTACK_STEP, true));
        // Grows while the text is typed and then shrinks back, so the instruction ends at scale 1.
        seq.With(engine::ObjectTweens::Scale(object, PULSE_SCALE, ATTACK_STEP));
        seq.Then(engine::ObjectTweens::Scale(object, 1.f, ATTACK_STEP));
        seq.ThenWait(ATTACK_STEP);
        seq.BoundTo(*this);
        _animations->attack = seq;
    }
    isFirstCastPerformed = true;
}

void TutorialController::StopAnimateTutorialHit() {
    engine::Time::SetTimeScale(1.f);
    // Clearing the flag lets StopAnimateTutorialDraw take effect again.
    isShowingTutorialAttack = false;
    SetActive(_fadePanel, false);
    if (auto* instruction = _tutorialInstructionsAttack.Get()) {
        instruction->Object().SetActive(false);
        instruction->Object().SetLocalScale(glm::vec3(1.f));
    }
    if (auto* status = _enemyStatus.Get()) status->sortingOrder = 0;
}

engine::Routine TutorialController::LoadAsync() {
    co_await engine::WaitSeconds{LOAD_DELAY};
    _operation = engine::SceneManager::LoadSceneAsync(MAIN_SCENE_INDEX);
    if (!_operation) co_return;
    // Holds the loaded scene back until the reward button allows it. When no operation was
    // returned, the routine ends above and the button loads the scene directly.
    _operation->allowSceneActivation = false;
    while (!_operation->isDone) co_await engine::WaitFrame{};
}

engine::Routine TutorialController::WaitToShowUI() {
    co_await engine::WaitSeconds{END_SCREEN_DELAY};
    TurnOnEndGameUI();
}

void TutorialController::TurnOnEndGameUI() {
    SetActive(_gameUI, false);
    if (auto* status = _enemyStatus.Get()) status->Object().SetActive(false);
    SetActive(_endUI, true);
    // The end screen always runs at normal speed, even when the target fell mid-lesson.
    engine::Time::SetTimeScale(1.f);
    engine::Haptics::Play(engine::HapticKind::Success);
    // Also ends LoadAsync's wait, but _operation is a member and stays for the button. The end
    // screen's delay of 1.5 s exceeds the load's 0.5 s, so even a duel ended at once has its load
    // requested by now.
    StopAllRoutines();
}

void TutorialController::OnTutorialRewardButton() {
    // Written before the scene change, so the value is set by the time the next scene starts.
    engine::Profile::WriteInt(JUST_FINISHED_TUTORIAL, 1);
    engine::Haptics::Play(engine::HapticKind::Selection);
    if (_operation)
        _operation->allowSceneActivation = true;
    else
        engine::SceneManager::LoadScene(MAIN_SCENE_INDEX);
}
