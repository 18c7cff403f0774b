/*
 * Assembles the first-run duel in a single call: objects and components are created first, then
 * the controllers' fields are filled with references to them. The shape panel's detector drives
 * the stroke verdict label directly, and the same detector and shape also go to the player's
 * controller. The tutorial controller's StartGame and EndGame events reach the rune prompt, and
 * StartGame also reaches the music. Overlays meant for later moments are built inactive and handed
 * to the tutorial controller.
 */
#include <cmath>

#include "content/Binding.h"
#include "content/DuelUi.h"
#include "content/Models.h"
#include "content/Music.h"
#include "content/Scenes.h"
#include "content/StatusPanel.h"
#include "content/UiBuilder.h"
#include "duel/CharacterAnimationStateController.h"
#include "flow/AudioItemController.h"
#include "flow/CameraMovement.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/UITweens.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "spells/PlayerShapeRecognizer.h"
#include "tutorial/ScarecrowController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPlayerController.h"

namespace content {
namespace {
using engine::Ref;
using engine::SceneObject;

// A verdict stays opaque for 1.2 s and then fades over 0.4 s, so it is gone 1.6 s after the
// stroke.
constexpr float FEEDBACK_SECONDS = 1.2f;
constexpr float FEEDBACK_FADE_SECONDS = 0.4f;

// Deduces T from a reference, so it suits components held by reference; the pointers that
// GetComponent returns are wrapped in Ref<T> directly instead.
template <class T>
Ref<T> RefTo(T& t) {
    return Ref<T>(t);
}
}  // namespace

// The first-run duel: the player's wizard facing a practice scarecrow, the draw and attack
// lessons over the duel screen, and the end screen that hands over to the main scene.
void BuildTutorialScene(engine::Scene& scene) {
    // Created first because the event bindings below need it; its fields are filled near the end,
    // once the objects they refer to exist.
    auto& controller = scene.CreateObject("TutorialController").AddComponent<TutorialController>();

    // Cameras: a wide view of the meadow first, then the duel view 5 s later.
    SceneObject& intro = scene.CreateObject("IntroCamera");
    intro.SetPosition({-5.f, 4.f, -6.f});
    intro.LookAt({0.f, 1.f, 3.f});
    intro.AddComponent<engine::VirtualCamera>(1);
    SceneObject& duelCam = scene.CreateObject("DuelCamera");
    duelCam.SetTag("GameCamera");
    duelCam.SetPosition({1.6f, 3.2f, -5.6f});
    duelCam.LookAt({0.f, 0.9f, 4.f});
    auto& duelVc = duelCam.AddComponent<engine::VirtualCamera>(0);
    // Added only now because it needs the duel camera, which has to exist before a reference to it
    // can be taken.
    intro.AddComponent<CameraMovement>()._newCamera = RefTo(duelVc);

    engine::Spawn(BuildArena("TutorialMeadow", "forest", {{0.f, 0.f, 3.5f}, 0.f}), scene);

    // The practice target, 7 units ahead.
    SceneObject& target = engine::Spawn(BuildScarecrow("Scarecrow"), scene);
    target.SetTag("Enemy");
    target.SetPosition({0.f, 0.f, 7.f});
    // Half a turn about y points the target back along z, to the player's end of the arena.
    target.SetEulerAngles({0.f, 180.f, 0.f});

    AudioItemController& audio = BuildMusic(scene);

    // The duel screen.
    SceneObject& gameUi = ui::Canvas(scene, "GameUI", 1);
    ShapePanel shape = BuildShapePanel(gameUi, {0, -560});
    SceneObject& playerPanel = ui::Group(gameUi, "PlayerStatus", {-270, 820});
    auto& playerStatus = BuildStatusPanel<CharacterStatus>(playerPanel);
    SceneObject& message = ui::Label(gameUi, "PlayerEncourage", "", {0, -40}, 72.f, ui::WHITE, {900, 100});
    message.GetComponent<engine::TextLabel>()->outlined = true;
    // The stroke's verdict, between the praise and the rune's hint; it fades after a moment.
    SceneObject& feedback = ui::Label(gameUi, "StrokeFeedback", "", {0, -150}, 40.f, ui::WHITE, {400, 60});
    auto& feedbackText = *feedback.GetComponent<engine::TextLabel>();
    feedbackText.outlined = true;
    auto& recognizer = feedback.AddComponent<PlayerShapeRecognizer>();
    recognizer._text = RefTo(feedbackText);
    // Both handlers below keep a copy of this lambda, and with it a Ref rather than a bare
    // pointer, so a label that is gone is noticed. Without the Kill, a verdict shown 1.0 s after
    // another would start to fade after only 0.2 s, when the first one's 1.2 s wait ran out.
    auto showBriefly = [text = RefTo(feedbackText)] {
        if (!text) return;
        engine::TweenManager::Kill(*text);  // a new verdict starts its own moment
        text->SetAlpha(1.f);
        engine::Sequence::Create()
            .ThenWait(FEEDBACK_SECONDS)
            .Then(engine::UITweens::Fade(*text, 0.f, FEEDBACK_FADE_SECONDS))
            .BoundTo(*text);
    };
    // The recognizer goes first so that the label already holds the new verdict when showBriefly
    // makes it opaque; the other order would bring back the old text for a moment.
    shape.detector->OnDetected.Add([r = RefTo(recognizer), showBriefly](const engine::Finger&, float) {
        if (r) r->OnSuccessfulDraw();
        showBriefly();
    });
    shape.detector->OnNotDetected.Add([r = RefTo(recognizer), showBriefly](const engine::Finger&, float) {
        if (r) r->RenewText();
        showBriefly();
    });
    // The pause is summed from the player controller's own constants, so a change to either delay
    // there carries over to the prompt.
    shape.prompt->_pauseSeconds = TutorialPlayerController::LESSON_DELAY + TutorialPlayerController::NEXT_SPELL_DELAY;
    Bind(controller.StartGame, *shape.prompt, &RunePrompt::OnDuelStarted);
    Bind(controller.EndGame, *shape.prompt, &RunePrompt::OnDuelEnded);

    // The lessons: a fade panel, the pulsing instruction, a hand tracing the shape.
    SceneObject& fade =
        ui::Picture(gameUi, "FadePanel", "ui/white", {0, 0}, {1080, 1920}, {0.05f, 0.03f, 0.12f, 0.72f});
    // Hidden only after it is built; the controller receives a reference to it below, as it does
    // for the two instructions and the hand.
    fade.SetActive(false);
    SceneObject& drawText =
        ui::Label(gameUi, "DrawInstruction", "Trace the rune with your finger!", {0, 240}, 60.f, ui::GOLD, {1000, 100});
    drawText.SetActive(false);
    SceneObject& attackText =
        ui::Label(gameUi, "AttackInstruction", TutorialController::ATTACK_TEXT, {0, 620}, 58.f, ui::GOLD, {860, 100});
    attackText.SetActive(false);
    // The hand draws over the fade; its space matches the shape's (a point x 80 lies on the line).
    SceneObject& handSpace = ui::Group(gameUi, "HandSpace", {0, -560});
    // A shape point p placed at p x HAND_SCALE inside this group comes out at p x HAND_SCALE x
    // SHAPE_SCALE / HAND_SCALE = p x SHAPE_SCALE on the canvas. The group's position has to stay
    // equal to the shape panel's, or the hand would trace beside the line.
    handSpace.SetLocalScale({SHAPE_SCALE / TutorialController::HAND_SCALE, SHAPE_SCALE / TutorialController::HAND_SCALE, 1.f});
    SceneObject& hand = handSpace.CreateChild("Hand");
    SceneObject& handPicture = ui::Picture(hand, "Picture", "ui/hand", {20, -40}, {240, 300});
    // The inverse of the group's scale, so the two cancel and the picture keeps its 240 x 300
    // size. Its offset from the hand is still scaled by the group.
    handPicture.SetLocalScale({TutorialController::HAND_SCALE / SHAPE_SCALE, TutorialController::HAND_SCALE / SHAPE_SCALE, 1.f});
    hand.SetActive(false);

    // The target's panel on a canvas of its own, lifted above the fade during the attack lesson.
    SceneObject& enemyCanvas = ui::Canvas(scene, "EnemyStatusCanvas", 0);
    SceneObject& enemyPanel = ui::Group(enemyCanvas, "ScarecrowStatus", {0, 420});
    auto& enemyStatus = BuildStatusPanel<CharacterStatus>(enemyPanel, false);

    // The end screen.
    SceneObject& endUi = ui::Canvas(scene, "EndUI", 4);
    ui::Picture(endUi, "Shade", "ui/white", {0, 0}, {1080, 1920}, ui::SHADE);
    SceneObject& board = ui::Picture(endUi, "Board", "ui/panel", {0, 100}, {860, 800}, ui::PANEL);
    ui::Label(board, "Title", "Well cast!", {0, 280}, 110.f, ui::GOLD, {820, 150});
    ui::Label(board, "Text", "You are ready for real duels.", {0, 150}, 46.f, ui::WHITE, {820, 70});
    ui::Picture(board, "Coin", "ui/coin", {-110, 0}, {130, 130});
    ui::Label(board, "RewardAmount", "100", {60, 0}, 100.f, ui::GOLD, {300, 140});
    SceneObject& rewardButton =
        ui::ButtonWithCaption(board, "TutorialReward", "Claim", {0, -260}, {460, 140}, ui::GREEN);
    // Switching off the canvas object hides the shade, the board and the button together, so none
    // of them needs its own switch.
    endUi.SetActive(false);
    BindClick(rewardButton, controller, &TutorialController::OnTutorialRewardButton);

    controller._gameUI = RefTo(gameUi);
    controller._endUI = RefTo(endUi);
    controller._fadePanel = RefTo(fade);
    controller._drawingHand = RefTo(hand);
    controller._shapeToDraw = Ref<engine::StrokeShape>(shape.shape);
    // The line strip sits on the same object as the shape, so it is fetched from there.
    controller._shapeVisual = Ref<engine::LineStrip>(shape.shape->Object().GetComponent<engine::LineStrip>());
    controller._tutorialInstructionsDraw = RefTo(drawText);
    controller._tutorialInstructionsAttack = Ref<engine::TextLabel>(attackText.GetComponent<engine::TextLabel>());
    controller._enemyStatus = Ref<engine::Canvas>(enemyCanvas.GetComponent<engine::Canvas>());

    // The player's wizard in the tutorial.
    SceneObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    // The template is looked up by name, so the templates must have been registered before this
    // scene is built. The model becomes a child of the player object.
    engine::Spawn(engine::TemplateLibrary::Find("WizardApprentice"), scene, &player);
    // This object gets no Animator here, so StateMachine() falls through to its search of the
    // children and finds the one in the model.
    player.AddComponent<CharacterAnimationStateController>();
    auto& tp = player.AddComponent<TutorialPlayerController>();
    tp._detector = Ref<engine::StrokeDetector>(shape.detector);
    tp._playerShapeToDraw = Ref<engine::StrokeShape>(shape.shape);
    tp._curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    tp._shapePanel = Ref<SceneObject>(shape.panel);
    tp._name = "You";
    tp._flag = {"banner_star_key", {192, 128}};
    tp._characterStatus = RefTo(playerStatus);
    tp._encourageMessage = Ref<engine::TextLabel>(message.GetComponent<engine::TextLabel>());

    auto& scarecrow = target.AddComponent<ScarecrowController>();
    scarecrow._characterStatus = RefTo(enemyStatus);
    scarecrow._hp = 30;
    scarecrow._name = "Straw Sam";
    scarecrow._flag = {"banner_oak_crown", {192, 128}};
    // Found by name, so renaming this part of the scarecrow's model would leave the head reference
    // without its target.
    scarecrow._head = Ref<SceneObject>(target.FindInHierarchy("head"));

    Bind(controller.StartGame, audio, &AudioItemController::PlayTutorial);
}

}  // namespace content
