#include <cmath>

#include "content/Binding.h"
#include "content/DuelUi.h"
#include "content/RuneGuideUi.h"
#include "content/Effects.h"
#include "content/Music.h"
#include "content/Scenes.h"
#include "content/Stage.h"
#include "content/StatusPanel.h"
#include "content/UiBuilder.h"
#include "duel/CharacterAnimationStateController.h"
#include "duel/EnemySpawner.h"
#include "duel/PlayerStatus.h"
#include "duel/newPlayerController.h"
#include "flow/AudioItemController.h"
#include "flow/BeamTargeting.h"
#include "flow/BroomFly.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "flow/StartTimer.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterChooser.h"
#include "menus/CharacterModelsData.h"
#include "menus/FlagChooser.h"
#include "menus/FlagsImagesData.h"
#include "menus/OpponentFinder.h"
#include "menus/PlayerName.h"
#include "menus/Settings.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/UIRect.h"
#include "platform/presentation/VirtualCamera.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressPointer.h"
#include "progression/UpgradeButtons.h"
#include "spells/EnemyInputSystem.h"

namespace content {
namespace {
using engine::Ref;
using engine::Scene;
using engine::SceneObject;

template <class T>
Ref<T> RefTo(T& t) {
    return Ref<T>(t);
}
template <class T>
Ref<T> ComponentOf(SceneObject& o) {
    return Ref<T>(o.GetComponent<T>());
}

struct World {
    CameraController* cameras;
    newPlayerController* player;
    EnemySpawner* spawner;
    AudioItemController* audio;
};

World BuildWorld(Scene& scene, const ShapePanel& shapePanel) {
    World w{};
    // Cameras: the menu view faces the player; the arena view looks over the player's
    // shoulder at the opponent. The arena camera is the one shaken when the player is hit.
    SceneObject& menuCam = scene.CreateObject("MainMenuCamera");
    menuCam.SetPosition({0.5f, 1.9f, -6.8f});
    menuCam.LookAt({0.f, 1.05f, 0.f});
    auto& menuVc = menuCam.AddComponent<engine::VirtualCamera>(1);
    menuVc.fieldOfView = 42.f;

    const glm::vec3 dir = DuelDirection();
    const glm::vec3 right{dir.z, 0.f, -dir.x};
    SceneObject& arenaCam = scene.CreateObject("ArenaCamera");
    arenaCam.SetTag("GameCamera");
    arenaCam.SetPosition(-6.2f * dir + 1.9f * right + glm::vec3(0, 3.3f, 0));
    arenaCam.LookAt(dir * 5.0f + glm::vec3(0, 0.9f, 0));
    auto& arenaVc = arenaCam.AddComponent<engine::VirtualCamera>(0);
    arenaVc.fieldOfView = 50.f;

    auto& cameras = scene.CreateObject("CameraController").AddComponent<CameraController>();
    cameras._mainMenuCamera = RefTo(menuVc);
    cameras._gameCamera = RefTo(arenaVc);
    w.cameras = &cameras;

    w.audio = &BuildMusic(scene);

    // The player's duellist; its model is placed by the duellist itself.
    SceneObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<CharacterAnimationStateController>();
    auto& pc = player.AddComponent<newPlayerController>();
    pc._detector = Ref<engine::StrokeDetector>(shapePanel.detector);
    pc._playerShapeToDraw = Ref<engine::StrokeShape>(shapePanel.shape);
    pc._curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    pc._shapePanel = Ref<SceneObject>(shapePanel.panel);
    pc._spawnEffect = engine::TemplateLibrary::Find("SpawnSmoke");
    w.player = &pc;

    // Where the opponent appears.
    SceneObject& spawnPos = scene.CreateObject("EnemySpawnPos");
    spawnPos.SetPosition(dir * DUEL_DISTANCE);
    spawnPos.SetEulerAngles({0.f, DUEL_YAW + 180.f, 0.f});
    auto& spawner = spawnPos.AddComponent<EnemySpawner>();
    spawner._charModelsData = CharModelsData::Load();
    spawner._spawnPos = RefTo(spawnPos);
    spawner._spawnEffect = engine::TemplateLibrary::Find("SpawnSmoke");
    w.spawner = &spawner;

    // Menu scenery: a broom that flies past now and then, and a crystal that watches the player.
    SceneObject& broomEnd = scene.CreateObject("BroomEnd");
    broomEnd.SetPosition({9.f, 4.5f, 9.f});
    SceneObject& broom = scene.CreateObject("Broom");
    broom.SetPosition({-9.f, 3.2f, 9.f});
    broom.SetEulerAngles({0.f, 90.f, 8.f});
    {
        SceneObject& stick = broom.CreateChild("Stick");
        stick.SetLocalEulerAngles({90.f, 0.f, 0.f});
        stick.AddComponent<engine::MeshShape>(engine::MeshKind::Cylinder, glm::vec3(0.08f, 1.6f, 0.08f),
                                              glm::vec4(0.55f, 0.35f, 0.2f, 1.f));
        SceneObject& brush = broom.CreateChild("Brush");
        brush.SetLocalPosition({0.f, 0.f, -0.9f});
        brush.SetLocalEulerAngles({-90.f, 0.f, 0.f});
        brush.AddComponent<engine::MeshShape>(engine::MeshKind::Cone, glm::vec3(0.4f, 0.55f, 0.4f),
                                              glm::vec4(0.9f, 0.75f, 0.35f, 1.f));
    }
    SceneObject& broomTrail = engine::Spawn(engine::TemplateLibrary::Find("BroomTrail"), scene, &broom);
    broomTrail.SetLocalPosition({0.f, 0.f, -1.1f});
    broomTrail.SetActive(false);
    auto& fly = broom.AddComponent<BroomFly>();
    fly._endPos = RefTo(broomEnd);
    fly._curve = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    fly._trail = RefTo(broomTrail);
    fly._delay = 3.f;
    fly._flyDuration = 6.f;

    // Behind the player in the menu view: a tower and a few trees.
    SceneObject& backdrop = scene.CreateObject("MenuBackdrop");
    const glm::vec4 stone{0.62f, 0.6f, 0.7f, 1.f}, roof{0.45f, 0.3f, 0.6f, 1.f}, leaf{0.22f, 0.5f, 0.3f, 1.f},
        bark{0.45f, 0.3f, 0.18f, 1.f};
    auto solid = [&](const std::string& name, engine::MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        SceneObject& o = backdrop.CreateChild(name);
        o.SetLocalPosition(at);
        o.AddComponent<engine::MeshShape>(kind, size, color);
    };
    solid("Tower", engine::MeshKind::Cylinder, {3.5f, 2.5f, 12.f}, {2.2f, 5.f, 2.2f}, stone);
    solid("TowerRoof", engine::MeshKind::Cone, {3.5f, 6.0f, 12.f}, {2.8f, 2.2f, 2.8f}, roof);
    solid("TowerWindow", engine::MeshKind::Box, {3.5f, 3.6f, 10.9f}, {0.5f, 0.8f, 0.1f}, {1.f, 0.85f, 0.4f, 1.f});
    for (int i = 0; i < 7; ++i) {
        const float x = -9.f + 2.6f * static_cast<float>(i) + (i % 2 ? 0.6f : 0.f);
        const float z = 9.f + static_cast<float>((i * 5) % 4);
        if (std::abs(x - 3.5f) < 1.8f) continue;
        solid("Trunk" + std::to_string(i), engine::MeshKind::Cylinder, {x, 0.4f, z}, {0.35f, 0.8f, 0.35f}, bark);
        solid("Tree" + std::to_string(i), engine::MeshKind::Cone, {x, 2.0f, z}, {1.6f, 2.6f, 1.6f}, leaf);
    }

    SceneObject& crystal = scene.CreateObject("WatchingCrystal");
    crystal.SetPosition({-2.2f, 1.4f, 2.5f});
    crystal.AddComponent<engine::MeshShape>(engine::MeshKind::Cone, glm::vec3(0.35f, 0.8f, 0.35f),
                                            glm::vec4(0.6f, 0.9f, 1.f, 1.f))
        .emissive = true;
    crystal.AddComponent<BeamTargeting>()._target = RefTo(player);
    return w;
}

// The interface of the duel: both panels, the shape to trace, the opponent's drawing.
struct DuelScreen {
    SceneObject* root;
    ShapePanel shape;
    PlayerStatus* playerStatus;
    engine::TextLabel* playerMessage;
};

DuelScreen BuildDuelScreen(Scene& scene) {
    SceneObject& canvas = ui::Canvas(scene, "GameUI", 1);
    DuelScreen d{&canvas, BuildShapePanel(canvas, {0, -560}), nullptr, nullptr};

    SceneObject& playerPanel = ui::Group(canvas, "PlayerStatus", {-270, 820});
    d.playerStatus = &BuildStatusPanel<PlayerStatus>(playerPanel);

    // The opponent's panel: placed and moved by the opponent (it follows the head).
    SceneObject& enemyPanel = ui::Group(canvas, "EnemyStatus", {150, 400});
    enemyPanel.SetTag("EnemyStatus");
    BuildStatusPanel<CharacterStatus>(enemyPanel, false);
    SceneObject& enemyMessage = ui::Label(canvas, "EnemyEncourage", "", {150, 300}, 44.f, ui::WHITE, {500, 70});
    enemyMessage.SetTag("EnemyEncourage");

    // The opponent's drawing: its shape and its finger share one scaled space; the shaking
    // object under the finger is in canvas units, so the shake's strength reads as pixels.
    SceneObject& enemyBoard = ui::Group(canvas, "EnemyBoard", {300, 120});
    enemyBoard.SetTag("EnemyInput");
    ui::Picture(enemyBoard, "Backdrop", "ui/panel", {0, 0}, {300, 300}, {0.1f, 0.05f, 0.2f, 0.35f});
    SceneObject& enemyShapeSpace = enemyBoard.CreateChild("EnemyShape");
    enemyShapeSpace.SetLocalScale({110.f, 110.f, 1.f});
    auto& enemyLine = enemyShapeSpace.AddComponent<engine::LineStrip>();
    enemyLine.width = 10.f;
    enemyLine.color = {1.f, 0.55f, 0.55f, 0.85f};
    SceneObject& fingerSpace = enemyBoard.CreateChild("FingerSpace");
    fingerSpace.SetLocalScale({110.f, 110.f, 1.f});
    SceneObject& finger = fingerSpace.CreateChild("EnemyFinger");
    finger.SetLocalScale({1.f / 110.f, 1.f / 110.f, 1.f});
    finger.SetActive(false);
    SceneObject& shaker = finger.CreateChild("Shaker");
    ui::Picture(shaker, "FingerTip", "ui/circle", {0, 0}, {44, 44}, {1.f, 0.85f, 0.9f, 1.f});
    auto& input = enemyBoard.AddComponent<EnemyInputSystem>();
    input._drawFinger = RefTo(finger);
    input._shapeToDraw = RefTo(enemyLine);
    input._shakingObject = RefTo(shaker);
    input._enemyTrailPrefab = engine::TemplateLibrary::Find("FingerTrail");

    // The player's own message label (praise and "Draw again!").
    d.playerMessage =
        ui::Label(canvas, "PlayerEncourage", "", {0, -40}, 72.f, ui::WHITE, {900, 100}).GetComponent<engine::TextLabel>();
    BuildRuneGuide(d.shape, canvas, {0, -115});
    canvas.SetActive(false);
    return d;
}

// A chooser: a round button showing the pick, and a pop-up panel of icons.
SceneObject& ChooserPanel(SceneObject& button, const std::string& name, int count, glm::vec2 at, float iconSize) {
    SceneObject& panel = ui::Picture(button, name, "ui/panel", at,
                                     {iconSize * 2.4f + 60, iconSize * ((count + 1) / 2) * 1.2f + 60}, ui::PANEL);
    panel.SetLocalScale({0.f, 0.f, 1.f});
    panel.SetActive(false);
    return panel;
}

struct Menu {
    SceneObject* root;
    SceneObject* startButton;
};

Menu BuildMenu(Scene& scene, const World& world, PlayerStatus& playerStatus) {
    SceneObject& canvas = ui::Canvas(scene, "MainMenuUI", 0);
    // Title strip with the coins, the name field and the gear.
    ui::Picture(canvas, "TopBar", "ui/panel", {0, 880}, {1060, 140}, {0.12f, 0.08f, 0.24f, 0.85f});
    SceneObject& coinPill =
        ui::Picture(canvas, "Coins", "ui/button", {-360, 880}, {300, 96}, {0.25f, 0.18f, 0.45f, 1.f});
    ui::Picture(coinPill, "CoinIcon", "ui/coin", {-105, 0}, {76, 76});
    SceneObject& coinLabel = ui::Label(coinPill, "CoinsLabel", "0", {30, 0}, 50.f, ui::GOLD, {200, 80});
    coinLabel.SetTag("PlayerCoins");

    SceneObject& nameField =
        ui::Picture(canvas, "NameField", "ui/button", {40, 880}, {380, 96}, {0.95f, 0.93f, 1.f, 1.f});
    auto& nameInput = nameField.AddComponent<engine::TextInput>();
    nameInput.placeholder = "Your name";
    nameInput.characterLimit = 16;
    ui::Label(nameField, "NameText", "", {0, 0}, 44.f, ui::INK, {360, 80});
    nameField.AddComponent<PlayerName>()._nameInput = RefTo(nameInput);
    playerStatus._nameInput = RefTo(nameInput);
    Bind(nameInput.OnEndEdit, playerStatus, &PlayerStatus::ChangeName);

    // Flag chooser beside the name.
    auto flags = FlagsImagesData::Load();
    SceneObject& flagButton =
        ui::Picture(canvas, "FlagChooser", flags ? flags->NoFlag().name : "banner_none", {300, 880}, {120, 80});
    flagButton.AddComponent<engine::Button>();
    const int flagCount = flags ? flags->GetNumberOfFlags() : 0;
    SceneObject& flagPanel = ChooserPanel(flagButton, "FlagsPanel", flagCount, {-180, -420}, 150.f);
    auto& flagChooser = flagButton.AddComponent<FlagChooser>();
    flagChooser._flagsPanel = RefTo(flagPanel);
    flagChooser._flagsImagesData = flags;
    for (int i = 0; i < flagCount; ++i) {
        const float x = (i % 2 == 0) ? -90.f : 90.f;
        const float y = ((flagCount + 1) / 2 - 1) * 90.f - (i / 2) * 180.f;
        SceneObject& icon =
            ui::Picture(flagPanel, "Flag" + std::to_string(i), flags->GetFlag(i).name, {x, y}, {150, 100});
        icon.AddComponent<engine::Button>();
        BindClick(icon, flagChooser, &FlagChooser::ChangeFlag, i);
    }
    BindClick(flagButton, flagChooser, &FlagChooser::SwitchPanel);

    // Settings: the gear slides out music, vibration and the reset with its confirmation.
    SceneObject& gear = ui::Picture(canvas, "Gear", "ui/gear", {460, 880}, {100, 100}, {0.9f, 0.9f, 1.f, 1.f});
    gear.AddComponent<engine::Button>();
    SceneObject& settingsPanel = ui::Picture(canvas, "SettingsPanel", "ui/panel", {700, 660}, {200, 330}, ui::PANEL);
    SceneObject& soundButton =
        ui::ButtonWithCaption(settingsPanel, "Music", "", {0, 95}, {120, 120}, ui::WHITE, "ui/music_on");
    SceneObject& vibroButton =
        ui::ButtonWithCaption(settingsPanel, "Vibration", "", {0, -40}, {120, 120}, ui::WHITE, "ui/vibro_on");
    SceneObject& resetButton =
        ui::ButtonWithCaption(settingsPanel, "Reset", "Reset", {0, -135}, {170, 56}, ui::RED, "ui/button", 34.f);
    SceneObject& confirm =
        ui::Picture(canvas, "ResetConfirm", "ui/panel", {0, 120}, {860, 520}, {0.16f, 0.1f, 0.3f, 0.97f});
    SceneObject& confirmText = ui::Label(confirm, "Question", "", {0, 110}, 46.f, ui::WHITE, {800, 200});
    SceneObject& yes = ui::ButtonWithCaption(confirm, "Erase", "Erase", {-190, -150}, {300, 110}, ui::RED);
    SceneObject& no = ui::ButtonWithCaption(confirm, "Keep", "Keep", {190, -150}, {300, 110}, ui::GREEN);
    confirm.SetActive(false);
    auto& settings = gear.AddComponent<Settings>();
    settings._gearButton = RefTo(gear);
    settings._buttonsPanel = RefTo(settingsPanel);
    settings.onSound = {"ui/music_on", {120, 120}};
    settings.offSound = {"ui/music_off", {120, 120}};
    settings.onVibro = {"ui/vibro_on", {120, 120}};
    settings.offVibro = {"ui/vibro_off", {120, 120}};
    settings._soundButtonImage = ComponentOf<engine::Image>(soundButton);
    settings._vibroButtonImage = ComponentOf<engine::Image>(vibroButton);
    settings._audioController = RefTo(*world.audio);
    settings._resetConfirmPanel = RefTo(confirm);
    settings._resetConfirmText = ComponentOf<engine::TextLabel>(confirmText);
    BindClick(gear, settings, &Settings::SwitchPanel);
    BindClick(soundButton, settings, &Settings::ChangeSoundSetting);
    BindClick(vibroButton, settings, &Settings::ChangeVibroSetting);
    BindClick(resetButton, settings, &Settings::OpenResetConfirmation);
    BindClick(yes, settings, &Settings::OnReset);
    BindClick(no, settings, &Settings::CloseResetConfirmation);

    // The progress bar towards the next arena.
    SceneObject& barRoot = ui::Group(canvas, "ProgressBar", {0, 700});
    ui::Picture(barRoot, "Track", "ui/bar", {0, 0}, {620, 34}, {0.1f, 0.06f, 0.2f, 0.9f});
    SceneObject& line = ui::Picture(barRoot, "FillLine", "ui/bar", {0, 0}, {600, 24}, ui::GOLD);
    line.GetComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
    line.GetComponent<engine::Image>()->fillAmount = 0.f;
    SceneObject& curIcon = ui::Picture(barRoot, "CurrentArena", "icon_arena_moss_glade", {-370, 0}, {120, 120});
    SceneObject& nextIcon = ui::Picture(barRoot, "NextArena", "icon_arena_sun_dunes", {370, 0}, {120, 120});
    SceneObject& fillEnd = ui::Picture(nextIcon, "FillEnd", "ui/circle", {0, 0}, {136, 136}, {1.f, 0.8f, 0.25f, 0.6f});
    fillEnd.GetComponent<engine::Image>()->fillMethod = engine::FillMethod::Radial;
    fillEnd.GetComponent<engine::Image>()->fillAmount = 0.f;
    SceneObject& socket = ui::Group(barRoot, "Pointers", {0, 0});
    auto& bar = barRoot.AddComponent<ProgressBar>();
    bar._fillLine = ComponentOf<engine::Image>(line);
    bar._fillEnd = ComponentOf<engine::Image>(fillEnd);
    bar._pointersSocket = RefTo(socket);
    bar.curLocIcon = ComponentOf<engine::Image>(curIcon);
    bar.nextLocIcon = ComponentOf<engine::Image>(nextIcon);
    bar._pointerPrefab = engine::TemplateLibrary::Find("ProgressPointerMark");
    bar._plumParticle = engine::TemplateLibrary::Find("PlumeBurst");
    bar._baseFillingSpeed = 0.8f;
    bar._baseRotationSpeed = 0.25f;

    // The character chooser.
    auto characters = CharacterModelsData::Load();
    SceneObject& charButton =
        ui::Picture(canvas, "CharacterChooser",
                    characters ? characters->GetStartCharacter().CharacterIcon.name : "portrait_apprentice",
                    {-420, -300}, {170, 170});
    charButton.AddComponent<engine::Button>();
    ui::Label(charButton, "Caption", "Wizard", {0, -110}, 34.f, ui::WHITE, {220, 50});
    const int charCount = characters ? characters->GetNumberOfCharacters() : 0;
    SceneObject& charPanel = ChooserPanel(charButton, "CharactersPanel", charCount, {260, 250}, 170.f);
    auto& charChooser = charButton.AddComponent<CharacterChooser>();
    charChooser._iconPanel = RefTo(charPanel);
    charChooser._characterModelsData = characters;
    charChooser._playerController = RefTo(*world.player);
    for (int i = 0; i < charCount; ++i) {
        const float x = (i % 2 == 0) ? -100.f : 100.f;
        const float y = ((charCount + 1) / 2 - 1) * 100.f - (i / 2) * 200.f;
        SceneObject& icon = ui::Picture(charPanel, "Character" + std::to_string(i),
                                        characters->GetCharacter(i).CharacterIcon.name, {x, y}, {170, 170});
        icon.AddComponent<engine::Button>();
        BindClick(icon, charChooser, &CharacterChooser::ChangeCharacterModel, i);
    }
    BindClick(charButton, charChooser, &CharacterChooser::SwitchPanel);

    // The shop: hit points, damage and reward (the critical multiplier is not sold).
    SceneObject& shop = ui::Group(canvas, "Shop", {0, -560});
    auto item = [&](const std::string& name, const std::string& caption, float x, glm::vec4 color) {
        SceneObject& b = ui::ButtonWithCaption(shop, name, "", {x, 0}, {300, 220}, color);
        ui::Label(b, "Caption", caption, {0, 70}, 38.f, ui::WHITE, {280, 50});
        SceneObject& amount = ui::Label(b, "Amount", "", {0, 10}, 56.f, ui::WHITE, {280, 70});
        ui::Picture(b, "CoinIcon", "ui/coin", {-60, -65}, {48, 48});
        SceneObject& price = ui::Label(b, "Price", "", {20, -65}, 40.f, ui::GOLD, {180, 56});
        return std::make_tuple(&b, amount.GetComponent<engine::TextLabel>(), price.GetComponent<engine::TextLabel>());
    };
    auto [hpButton, hpAmount, hpPrice] = item("UpgradeHp", "Health", -340, {0.85f, 0.3f, 0.35f, 1.f});
    auto [dmgButton, dmgAmount, dmgPrice] = item("UpgradeDamage", "Power", 0, {0.35f, 0.45f, 0.9f, 1.f});
    auto [rewButton, rewAmount, rewPrice] = item("UpgradeReward", "Reward", 340, {0.3f, 0.7f, 0.4f, 1.f});
    auto& shopComponent = shop.AddComponent<UpgradeButtons>();
    shopComponent._playerController = RefTo(*world.player);
    shopComponent._hpAmountText = Ref<engine::TextLabel>(hpAmount);
    shopComponent._hpUpgradePriceText = Ref<engine::TextLabel>(hpPrice);
    shopComponent._damageAmountText = Ref<engine::TextLabel>(dmgAmount);
    shopComponent._damageUpgradePriceText = Ref<engine::TextLabel>(dmgPrice);
    shopComponent._rewardAmountText = Ref<engine::TextLabel>(rewAmount);
    shopComponent._rewardUpgradePriceText = Ref<engine::TextLabel>(rewPrice);
    BindClick(*hpButton, shopComponent, &UpgradeButtons::UpgradeHp);
    BindClick(*dmgButton, shopComponent, &UpgradeButtons::UpgradeDamage);
    BindClick(*rewButton, shopComponent, &UpgradeButtons::UpgradeReward);

    SceneObject& start =
        ui::ButtonWithCaption(canvas, "StartFight", "DUEL!", {0, -820}, {520, 150}, ui::BUTTON, "ui/button", 72.f);
    return {&canvas, &start};
}

void BuildSearchAndCountdown(Scene& scene, GameController& controller) {
    SceneObject& canvas = ui::Canvas(scene, "SearchUI", 2);
    SceneObject& finding =
        ui::Label(canvas, "FindingText", "Finding an opponent...", {0, 560}, 64.f, ui::WHITE, {1000, 100});
    SceneObject& yours = ui::Label(canvas, "YourOpponentText", "Your opponent", {0, 560}, 64.f, ui::GOLD, {1000, 100});
    finding.SetActive(false);
    yours.SetActive(false);
    SceneObject& cards = ui::Group(canvas, "Cards", {0, 380});
    auto& finder = canvas.AddComponent<OpponentFinder>();
    finder._parent = RefTo(cards);
    finder._characterStatusPrefab = engine::TemplateLibrary::Find("SearchCard");
    finder._findingText = RefTo(finding);
    finder._yourOpponentText = RefTo(yours);
    controller._opponentFinder = RefTo(finder);

    SceneObject& countdown = ui::Canvas(scene, "CountdownUI", 3);
    auto number = [&](const std::string& name, const std::string& text, glm::vec4 color) {
        SceneObject& o = ui::Label(countdown, name, text, {0, 200}, 260.f, color, {900, 320});
        o.GetComponent<engine::TextLabel>()->bold = true;
        o.SetLocalScale({0.f, 0.f, 1.f});
        return &o;
    };
    auto& timer = countdown.AddComponent<StartTimer>();
    timer._number3 = Ref<SceneObject>(number("Three", "3", ui::WHITE));
    timer._number2 = Ref<SceneObject>(number("Two", "2", ui::WHITE));
    timer._number1 = Ref<SceneObject>(number("One", "1", ui::WHITE));
    timer._battle = Ref<SceneObject>(number("Battle", "CAST!", ui::GOLD));
    timer._plumParticle = engine::TemplateLibrary::Find("PlumeBurst");
    controller._startTimer = RefTo(timer);
}

ResultGameScreen& BuildResult(Scene& scene) {
    // The coin flight lives on its own top canvas so it stays visible over the menu.
    SceneObject& flightCanvas = ui::Canvas(scene, "CoinFlightUI", 5);
    SceneObject& flightParent = ui::Group(flightCanvas, "Flights", {0, 0});
    SceneObject& spawnPos = ui::Group(flightParent, "CoinSpawn", {0, -200});
    SceneObject& destination = ui::Group(flightParent, "CoinDestination", {-465, 880});
    SceneObject& tutorialStart = ui::Group(flightParent, "TutorialCoinsStart", {0, 100});

    SceneObject& canvas = ui::Canvas(scene, "ResultUI", 4);
    ui::Picture(canvas, "Shade", "ui/white", {0, 0}, {1080, 1920}, ui::SHADE);
    SceneObject& winParticles = engine::Spawn(engine::TemplateLibrary::Find("WinConfetti"), scene, &canvas);
    winParticles.SetLocalPosition({0, 500, 0});
    SceneObject& board = ui::Picture(canvas, "Board", "ui/panel", {0, 150}, {860, 900}, ui::PANEL);
    SceneObject& win = ui::Group(board, "WinUI");
    ui::Label(win, "Title", "Victory!", {0, 330}, 120.f, ui::GOLD, {820, 160});
    SceneObject& winButton = ui::ButtonWithCaption(win, "WinReward", "Collect", {0, -300}, {460, 140}, ui::GREEN);
    SceneObject& lose = ui::Group(board, "LoseUI");
    ui::Label(lose, "Title", "Defeat", {0, 330}, 120.f, {0.85f, 0.85f, 0.95f, 1.f}, {820, 160});
    ui::Label(lose, "Hint", "Upgrade your wizard and try again!", {0, 200}, 40.f, ui::WHITE, {820, 70});
    SceneObject& loseButton = ui::ButtonWithCaption(lose, "LoseReward", "Collect", {0, -300}, {460, 140}, ui::BUTTON);
    ui::Picture(board, "RewardCoin", "ui/coin", {-120, 20}, {140, 140});
    SceneObject& amount = ui::Label(board, "RewardAmount", "0", {70, 20}, 110.f, ui::GOLD, {360, 150});
    ui::Label(board, "RewardCaption", "coins", {0, -110}, 44.f, ui::WHITE, {400, 60});

    auto& result = canvas.AddComponent<ResultGameScreen>();
    result._rewardAmount = ComponentOf<engine::TextLabel>(amount);
    result._loseUI = RefTo(lose);
    result._winUI = RefTo(win);
    result._coinsParticle = engine::TemplateLibrary::Find("CoinBurst");
    result._destination = RefTo(destination);
    result._parent = RefTo(flightParent);
    result._coinSpawnPos = RefTo(spawnPos);
    result._winParticles = RefTo(winParticles);
    result._winParticlesPosition = RefTo(tutorialStart);
    BindClick(winButton, result, &ResultGameScreen::OnWinRewardButton);
    BindClick(loseButton, result, &ResultGameScreen::OnLoseRewardButton);
    // Hidden until a duel ends: its buttons pay rewards, so none may be pressed before then.
    canvas.SetActive(false);
    return result;
}
}  // namespace

void BuildMainScene(Scene& scene) {
    // The orchestrator comes first; its execution order also wakes it before the rest.
    auto& controller = scene.CreateObject("GameController").AddComponent<GameController>();

    DuelScreen duel = BuildDuelScreen(scene);
    World world = BuildWorld(scene, duel.shape);
    Menu menu = BuildMenu(scene, world, *duel.playerStatus);
    BuildSearchAndCountdown(scene, controller);
    ResultGameScreen& result = BuildResult(scene);

    controller._resultGameScreen = RefTo(result);
    controller._mainMenuUI = Ref<SceneObject>(menu.root);
    controller._gameUI = Ref<SceneObject>(duel.root);
    controller._cameraController = Ref<CameraController>(world.cameras);
    controller._enemySpawner = Ref<EnemySpawner>(world.spawner);
    controller._player = Ref<newPlayerController>(world.player);
    world.player->_characterStatus = Ref<CharacterStatus>(duel.playerStatus);
    world.player->_encourageMessage = Ref<engine::TextLabel>(duel.playerMessage);
    controller._progressBar = ComponentOf<ProgressBar>(*menu.root->FindChild("ProgressBar"));
    controller._audioController = Ref<AudioItemController>(world.audio);
    BindClick(*menu.startButton, controller, &GameController::StartFight);
}

}  // namespace content
