/*
 * Turns touches, stroke results and the tutorial controller's events into the behaviour of the
 * player's wizard. Creation subscribes to three sources and keeps a separate list for each: finger
 * events drive the animation, the wand glow and the inactivity timer, the detector's verdict
 * starts a timed cast sequence or a miss reaction, and StartGame and EndGame frame the duel. The
 * spell to draw travels from _currentSpell into _playerShapeToDraw, which is emptied between
 * spells. The tutorial controller is looked up again at each use, and the step is skipped when
 * there is none.
 */
#include "tutorial/TutorialPlayerController.h"

#include <algorithm>
#include <memory>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "platform/input/StrokeDetector.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"
#include "platform/core/Time.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "progression/CharacterStats.h"
#include "tutorial/TutorialController.h"

namespace {

// Puts the end of the attack lesson just behind the next rune: 0.7 + 1.5 + 0.01 = 2.21 game
// seconds after the cast.
constexpr float LESSON_END_DELAY = 0.01f;
constexpr float GLOW_RESET_DURATION = 0.7f;
constexpr float PANEL_SHAKE_DURATION = 0.2f;
constexpr float PANEL_SHAKE_STRENGTH = 0.3f;
constexpr float PANEL_SHAKE_VIBRATO = 10.f;
constexpr float PANEL_SHAKE_RANDOMNESS = 90.f;
constexpr glm::vec3 END_FACING{0.f, 155.f, 0.f};

}  // namespace

TutorialPlayerController::TutorialPlayerController() = default;
TutorialPlayerController::~TutorialPlayerController() = default;

void TutorialPlayerController::OnCreated() {
    _opponentTag = "Enemy";
    SetUpController();
    AssignAnimationToInputEvents();
    AssignShapeDetectionEvents();
    AssignMethodsToGameEvents();
    ResetCharacter();
}

// The handlers capture this, so their subscriptions are kept in a member list that UnassignEvents
// can clear when the duel ends.
void TutorialPlayerController::AssignAnimationToInputEvents() {
    using engine::Finger;
    using engine::TouchInput;
    _inputSubscriptions.Add(TouchInput::OnFingerDown.Subscribe([this](const Finger&) { ResetTimer(); }));
    _inputSubscriptions.Add(TouchInput::OnFingerUpdate.Subscribe([this](const Finger&) { Drawing(); }));
    // The glow follows the number of recorded positions, not the time the finger has been down.
    _inputSubscriptions.Add(TouchInput::OnFingerUpdate.Subscribe(
        [this](const Finger& finger) { UpdateWandGlow(static_cast<int>(finger.RecordedPoints().size())); }));
    _inputSubscriptions.Add(TouchInput::OnFingerUp.Subscribe([this](const Finger&) { StopDrawing(); }));
    _inputSubscriptions.Add(TouchInput::OnFingerUp.Subscribe([this](const Finger&) { ResetWandGlow(); }));
}

void TutorialPlayerController::AssignShapeDetectionEvents() {
    auto* detector = _detector.Get();
    if (detector == nullptr) return;
    _detectorSubscriptions.Add(
        detector->OnDetected.Subscribe([this](const engine::Finger&, float successRate) { OnSuccessfulDraw(successRate); }));
    _detectorSubscriptions.Add(detector->OnNotDetected.Subscribe([this](const engine::Finger&, float) { OnNotSuccessfulDraw(); }));
}

// The tutorial controller must already exist here: this runs once, at creation, and without an
// instance the wizard would get neither StartGame nor EndGame. UnassignEvents leaves this list
// alone, being itself one of its handlers.
void TutorialPlayerController::AssignMethodsToGameEvents() {
    auto* tutorial = TutorialController::Instance();
    if (tutorial == nullptr) return;
    _gameSubscriptions.Add(tutorial->StartGame.Subscribe([this] { StartGameSetUp(); }));
    _gameSubscriptions.Add(tutorial->EndGame.Subscribe([this] { OnEndGame(); }));
    _gameSubscriptions.Add(tutorial->EndGame.Subscribe([this] { UnassignEvents(); }));
}

// Besides dropping this object's own subscriptions, it empties the detector's two events, so
// handlers added there by other code go as well.
void TutorialPlayerController::UnassignEvents() {
    _inputSubscriptions.Clear();
    _detectorSubscriptions.Clear();
    if (auto* detector = _detector.Get()) {
        detector->OnDetected.Clear();
        detector->OnNotDetected.Clear();
    }
}

void TutorialPlayerController::ResetCharacter() {
    if (auto* animation = AnimationController()) animation->ResetAnimation();
    _startGlowSize = glm::vec3(1.f);
}

// The stats are created first because the status display takes its hit points from them. The first
// rune comes last, once the base set-up is done.
void TutorialPlayerController::StartGameSetUp() {
    _characterStats = std::make_shared<::CharacterStats>();
    newCharController::StartGameSetUp();
    if (auto* status = CharacterStatus()) status->SetUpStatus(static_cast<float>(_characterStats->Hp()), _name, _flag);
    GetFirstSpellToDraw();
}

// Asks for a fixed spell, so every tutorial opens with the same rune. Without pattern data the
// current spell and the shape stay as they were.
void TutorialPlayerController::GetFirstSpellToDraw() {
    if (!_spellPatternsData) return;
    _currentSpell = _spellPatternsData->GetSpell(1, 0);
    ShowSpellShape();
}

// The base call has to come first, since ShowSpellShape reads _currentSpell.
void TutorialPlayerController::GetSpellToDraw() {
    newCharController::GetSpellToDraw();
    ShowSpellShape();
}

// The shape gets a newly built point list, so emptying or replacing it later does not touch the
// spell's own pattern.
void TutorialPlayerController::ShowSpellShape() {
    auto* shape = _playerShapeToDraw.Get();
    if (shape == nullptr) return;
    shape->SetPoints(std::make_shared<engine::StrokeShape::PointList>(_currentSpell.PatternPoints()));
    shape->Redraw();
}

// Hands over an empty list rather than null. After a cast the shape stays without points until
// GetSpellToDraw runs 2.2 game seconds later.
void TutorialPlayerController::ClearPatternShape() {
    auto* shape = _playerShapeToDraw.Get();
    if (shape == nullptr) return;
    shape->SetPoints(std::make_shared<engine::StrokeShape::PointList>());
    shape->Redraw();
}

void TutorialPlayerController::DealDamage(engine::SceneObject* target, int damageAmount, bool isCritical) {
    newCharController::DealDamage(target, damageAmount, isCritical);
}

// The timer also grows while the draw lesson shows, but then raises nothing. ResetTimer zeroes it
// before hiding the lesson; otherwise the touch that ends a long lesson could be followed by
// Inactivity at once.
void TutorialPlayerController::OnFrame() {
    _inactivityTimer += engine::Time::DeltaTime();
    auto* tutorial = TutorialController::Instance();
    if (_inactivityTimer > INACTIVITY_TIME && tutorial != nullptr && !tutorial->isShowingTutorialDraw) {
        // Zeroed before raising, so if no lesson appears the next raise is a full INACTIVITY_TIME
        // away instead of one frame.
        _inactivityTimer = 0.f;
        tutorial->Inactivity.Raise();
    }
}

void TutorialPlayerController::ResetTimer() {
    _inactivityTimer = 0.f;
    if (auto* tutorial = TutorialController::Instance()) tutorial->StopAnimateTutorialDraw();
}

// Zeroing the timer on finger updates keeps a stroke that takes longer than four seconds from
// counting as a pause.
void TutorialPlayerController::Drawing() {
    _inactivityTimer = 0.f;
    if (auto* animation = AnimationController()) animation->PlayCastingSpell();
}

void TutorialPlayerController::StopDrawing() {
    if (auto* animation = AnimationController()) animation->PlayIdle();
}

// Sets the scale from the start size each time, so repeated calls do not add up. With the default
// 100 points and growth of 5, 50 points read the curve at 0.5; a curve value of 0.5 there gives a
// scale of 1 + 0.5 x 5 = 3.5. Counts above _maxPoints read the curve at 1, and a _maxPoints of 0
// or less returns before the division.
void TutorialPlayerController::UpdateWandGlow(int pointCount) {
    auto* socket = _wandGlowSocket.Get();
    if (socket == nullptr || socket->ChildCount() == 0 || _maxPoints <= 0) return;
    const int n = std::clamp(pointCount, 0, _maxPoints);
    const float k = _curve.Evaluate(static_cast<float>(n) / static_cast<float>(_maxPoints));
    socket->Child(0)->SetLocalScale(_startGlowSize + k * _maxGlowSize);
}

void TutorialPlayerController::ResetWandGlow() {
    auto* socket = _wandGlowSocket.Get();
    if (socket == nullptr || socket->ChildCount() == 0) return;
    engine::ObjectTweens::Scale(*socket->Child(0), _startGlowSize, GLOW_RESET_DURATION).BoundTo(*this);
}

// The attack starts at once and the rest follows as a timeline in game seconds: rune cleared and
// praise at 0, attack lesson at 0.7, next rune at 2.2, lesson end at 2.21.
void TutorialPlayerController::OnSuccessfulDraw(float successRate) {
    AttackOpponent(successRate);
    engine::Sequence seq = engine::Sequence::Create();
    seq.ThenCall([this] { ClearPatternShape(); });
    seq.ThenCall([this, successRate] { ShowEncourageMessage(successRate); });
    seq.ThenWait(LESSON_DELAY);
    // The flag is read when this step runs, not when the stroke was recognised.
    seq.ThenCall([] {
        if (auto* tutorial = TutorialController::Instance(); tutorial != nullptr && !tutorial->isFirstCastPerformed)
            tutorial->ShowTutorialEnemyHit();
    });
    // Counted in game time: at the lesson's time scale of 0.4 these 1.5 seconds last 3.75 real
    // ones.
    seq.ThenWait(NEXT_SPELL_DELAY);
    seq.ThenCall([this] { GetSpellToDraw(); });
    seq.ThenWait(LESSON_END_DELAY);
    seq.ThenCall([] {
        if (auto* tutorial = TutorialController::Instance()) tutorial->StopAnimateTutorialHit();
    });
    seq.BoundTo(*this);
}

// Neither the spell nor its shape changes, so the player can try the same rune again.
void TutorialPlayerController::OnNotSuccessfulDraw() {
    ShowMissCastMessage();
    if (auto* panel = _shapePanel.Get())
        engine::ObjectTweens::ShakeScale(*panel, PANEL_SHAKE_DURATION, PANEL_SHAKE_STRENGTH, PANEL_SHAKE_VIBRATO,
                                         PANEL_SHAKE_RANDOMNESS, true)
            .BoundTo(*this);
}

void TutorialPlayerController::OnEndGame() {
    ClearPatternShape();
    Object().SetEulerAngles(END_FACING);
    newCharController::OnEndGame();
}
