/*
 * Builds the main scene in code: the arena and its cameras, the menu, the opponent search, the
 * countdown, the duel screen and the result screen. Each part has its own builder, which creates
 * objects, adds components and fills in their references; small structs of pointers carry what a
 * later builder needs. The duel screen comes first, because the world takes its shape panel and
 * the menu takes its player status. BuildMainScene then joins the parts to the game controller,
 * whose events and references tie the flow together.
 */
#include <cmath>
#include <memory>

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
#include "menus/ArenaBanner.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterChooser.h"
#include "menus/CharacterModelsData.h"
#include "menus/FlagChooser.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "menus/OpponentFinder.h"
#include "menus/PlayerName.h"
#include "menus/Settings.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/core/Time.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/MeshShape.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/UIRect.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/runtime/Platform.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressPointer.h"
#include "progression/ShopOffers.h"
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
// The component is looked up at the moment of the call, so it must already have been added to the
// object.
template <class T>
Ref<T> ComponentOf(SceneObject& o) {
    return Ref<T>(o.GetComponent<T>());
}

// Carries components from BuildWorld to the menu builder and the final wiring. The objects belong
// to the scene; this struct owns nothing and is used only while the scene is being built.
struct World {
    CameraController* cameras;
    newPlayerController* player;
    EnemySpawner* spawner;
    AudioItemController* audio;
};

// Needs a finished shape panel, because the player's controller takes its detector, shape and
// panel object from it. The player's status and message label are not set here; BuildMainScene
// adds them afterwards.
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
    // A quarter turn of the duel direction about the vertical axis: dir (0, 0, 1) gives right (1,
    // 0, 0). The two are perpendicular for whatever dir is, so moving along right never changes
    // the distance along the duel line.
    const glm::vec3 right{dir.z, 0.f, -dir.x};
    SceneObject& arenaCam = scene.CreateObject("ArenaCamera");
    arenaCam.SetTag("GameCamera");
    // The offsets are measured from the player at the origin. With dir (0, 0, 1) the camera stands
    // at (1.9, 3.3, -6.2), behind, above and to the right, and looks at (0, 0.9, 5). Because both
    // points are built from dir, the view turns with the duel line when that direction is changed.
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
    // Found by name, so the template has to be registered before this scene is built.
    pc._spawnEffect = engine::TemplateLibrary::Find("SpawnSmoke");
    w.player = &pc;

    // Where the opponent appears.
    SceneObject& spawnPos = scene.CreateObject("EnemySpawnPos");
    spawnPos.SetPosition(dir * DUEL_DISTANCE);
    // The half turn added to DUEL_YAW points the opponent back along the duel line towards the
    // player. Position and yaw come from separate values, so the direction and DUEL_YAW have to
    // agree.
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
    // The flight runs from here to BroomEnd: 18 units to the right and 1.3 up, at the same depth.
    // The yaw of 90 degrees turns the broom's forward axis towards that end, so parts at negative
    // local z, the brush and the trail, come behind.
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
    // Spawned as a child of the broom, so it moves along with it. It sits a little behind the
    // brush, at -1.1 against -0.9, and starts switched off; the flight component gets the
    // reference with which to show it.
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
    // Adds one coloured shape under the backdrop. The backdrop itself is never moved from the
    // origin, so the positions given here are also world positions.
    auto solid = [&](const std::string& name, engine::MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        SceneObject& o = backdrop.CreateChild(name);
        o.SetLocalPosition(at);
        o.AddComponent<engine::MeshShape>(kind, size, color);
    };
    solid("Tower", engine::MeshKind::Cylinder, {3.5f, 2.5f, 12.f}, {2.2f, 5.f, 2.2f}, stone);
    solid("TowerRoof", engine::MeshKind::Cone, {3.5f, 6.0f, 12.f}, {2.8f, 2.2f, 2.8f}, roof);
    solid("TowerWindow", engine::MeshKind::Box, {3.5f, 3.6f, 10.9f}, {0.5f, 0.8f, 0.1f}, {1.f, 0.85f, 0.4f, 1.f});
    for (int i = 0; i < 7; ++i) {
        // Spaces the trees 2.6 apart, pushes the odd ones 0.6 further right and varies the depth
        // between 9 and 12, so the row looks irregular yet is the same on every run. For example,
        // i = 3 gives x = -9 + 7.8 + 0.6 = -0.6 and z = 9 + 15 % 4 = 12.
        const float x = -9.f + 2.6f * static_cast<float>(i) + (i % 2 ? 0.6f : 0.f);
        const float z = 9.f + static_cast<float>((i * 5) % 4);
        // Keeps trees from standing in the tower at x = 3.5. Of the seven places only i = 5 is
        // dropped: its x is 4.6, just 1.1 away, while i = 4 at 1.4 is 2.1 away and stays. Moving
        // the tower means changing this number too.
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
    // The whole duel canvas, which the builder leaves switched off. The game controller receives
    // it as its game UI.
    SceneObject* root;
    ShapePanel shape;
    PlayerStatus* playerStatus;
    // Handed to the player in BuildMainScene, since this screen is built before the player exists.
    engine::TextLabel* playerMessage;
};

// Escape in a duel asks first: an unseen "Back" control opens the question, whose "Stay" is
// then the topmost "Back" control; "Leave" closes the game. Where the game cannot close (a
// browser page), there is no question: its "Leave" could do nothing. The duel stands still while it
// asks (game time stops), so the opponent cannot hit a player who is reading the question.
void BuildLeaveQuestion(SceneObject& canvas) {
    SceneObject& ask = ui::Group(canvas, "AskToLeave");
    // A rectangle of zero size leaves nothing to see or tap, so this button is there for its
    // "Back" tag alone.
    ask.AddComponent<engine::UIRect>(glm::vec2(0.f));
    ask.AddComponent<engine::Button>();
    ask.SetTag(engine::BACK_TAG);
    SceneObject& question = ui::Group(canvas, "LeaveQuestion");
    question.AddComponent<engine::UIRect>(ui::COVER);
    question.AddComponent<engine::Image>(engine::Sprite{"ui/white", ui::COVER}, ui::SHADE);
    SceneObject& board = ui::Picture(question, "Board", "ui/panel", {0, 100}, {860, 440}, ui::PANEL);
    ui::Label(board, "Question", "Leave the duel?", {0, 90}, 64.f, ui::WHITE, {800, 100});
    SceneObject& leave = ui::ButtonWithCaption(board, "Leave", "Leave", {-190, -110}, {300, 110}, ui::RED);
    SceneObject& stay = ui::ButtonWithCaption(board, "Stay", "Stay", {190, -110}, {300, 110}, ui::GREEN);
    stay.SetTag(engine::BACK_TAG);
    question.SetActive(false);
    // The handlers keep a Ref instead of the C++ reference, so they can test that the question
    // still exists before they touch it.
    const Ref<SceneObject> shown = RefTo(question);
    // Both click handlers need the same remembered value, and they outlive this function. Each
    // holds a copy of the shared pointer, which keeps the number alive as long as either handler
    // exists.
    auto scaleBefore = std::make_shared<float>(1.f);
    ask.GetComponent<engine::Button>()->OnClick.Add([shown, scaleBefore] {
        // Opening twice must not save the time scale twice. If the question were already up, the
        // scale read here would be the stopped 0, it would replace the saved 1, and "Stay" would
        // then leave the duel frozen.
        if (!shown || shown->ActiveSelf()) return;
        *scaleBefore = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.f);
        shown->SetActive(true);
    });
    stay.GetComponent<engine::Button>()->OnClick.Add([shown, scaleBefore] {
        // Restores the scale only when the question is really being closed. A click that arrives
        // while it is hidden would otherwise write an old saved value over whatever the game has
        // set since.
        if (!shown || !shown->ActiveSelf()) return;
        shown->SetActive(false);
        engine::Time::SetTimeScale(*scaleBefore);
    });
    leave.GetComponent<engine::Button>()->OnClick.Add([] { engine::Platform::RequestQuit(); });
}

// Builds the duel's interface with nothing but the scene, so it can run before the world and the
// menu. What those need later is returned in the struct; the opponent's parts are left to be found
// by their tags.
DuelScreen BuildDuelScreen(Scene& scene) {
    SceneObject& canvas = ui::Canvas(scene, "GameUI", 1);
    // The two null pointers are filled in further down. The shape panel is 620 high and centred at
    // -560, so it reaches from -870 to -250 and leaves the upper part of the screen to the
    // duellists.
    DuelScreen d{&canvas, BuildShapePanel(canvas, {0, -560}), nullptr, nullptr};

    SceneObject& playerPanel = ui::Group(canvas, "PlayerStatus", {-270, 820});
    d.playerStatus = &BuildStatusPanel<PlayerStatus>(playerPanel);

    // The opponent's panel: placed and moved by the opponent (it follows the head).
    SceneObject& enemyPanel = ui::Group(canvas, "EnemyStatus", {150, 400});
    // No reference to this panel is passed on by the builder, so the tag is the handle it leaves.
    // The same goes for the message label and the drawing board below; changing one of these tags
    // also means changing the code that looks it up.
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
    // A spell point at 1 lies 110 units from the middle, which leaves a margin of 40 inside the
    // 300-unit backdrop. FingerSpace must keep the same scale, or the finger would leave the line
    // it is meant to draw.
    enemyShapeSpace.SetLocalScale({110.f, 110.f, 1.f});
    auto& enemyLine = enemyShapeSpace.AddComponent<engine::LineStrip>();
    enemyLine.width = 10.f;
    enemyLine.color = {1.f, 0.55f, 0.55f, 0.85f};
    SceneObject& fingerSpace = enemyBoard.CreateChild("FingerSpace");
    fingerSpace.SetLocalScale({110.f, 110.f, 1.f});
    SceneObject& finger = fingerSpace.CreateChild("EnemyFinger");
    // Cancels the parent's scale, 110 * (1 / 110) = 1, so the 44-unit fingertip is really 44
    // canvas units wide. The finger's position is still measured in spell points, because the
    // parent's scale applies to it. Whoever changes 110 has to change it in all three places.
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
    d.playerMessage->outlined = true;
    BuildRuneGuide(d.shape, canvas, {0, -115});
    // Comes after the other duel controls, so the question and its shade are drawn over them.
    if (engine::Platform::QuitOffered()) BuildLeaveQuestion(canvas);
    canvas.SetActive(false);
    return d;
}

// A chooser's pop-up over the whole menu: the catch area around the board closes it when
// tapped (Escape reaches it too, as the topmost "Back" control), the board holds the entries
// in rows, each a tappable cell with its picture and a mark shown on the current choice.
struct ChooserBoard {
    // Parent of both the board and the catch area, so switching it on or off opens or closes the
    // two together.
    SceneObject* panel;
    SceneObject* outside;  // the catch area round the board
    // Runs parallel to marks: the same index in both means the same entry. Index 0 is the special
    // choice, and index i above it stands for catalogue entry i - 1.
    std::vector<SceneObject*> cells;
    std::vector<Ref<SceneObject>> marks;
};

// Works out the board's size from the number of sprites, then places the entries row by row from
// the top. One entry is made per sprite, in the order given. The columns must be at least 1, since
// the row count divides by them. Nothing is bound here except the "Back" tag; BindChooser connects
// the taps.
ChooserBoard BuildChooserPanel(SceneObject& layer, const std::string& name, const std::string& title,
                               const std::vector<std::string>& sprites, glm::vec2 pictureSize, int columns,
                               glm::vec2 at) {
    constexpr float GAP = 24.f, MARGIN = 40.f, TITLE = 80.f;
    // The panel only gathers the two, so the board grows in from its own middle while the catch
    // area covers whatever screen the game is shown on.
    SceneObject& panel = ui::Group(layer, name);
    SceneObject& outside = ui::Group(panel, "Outside");
    outside.AddComponent<engine::UIRect>(ui::COVER);
    outside.AddComponent<engine::Button>();
    outside.SetTag(engine::BACK_TAG);
    const int count = static_cast<int>(sprites.size());
    // Rounds up, so a partly filled last row still gets its space: 10 sprites in 4 columns give
    // (10 + 3) / 4 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 cell = pictureSize + glm::vec2(GAP);
    // Half the gap lies on each side of a picture. Pictures of 150 by 100 make cells of 174 by
    // 124, so 4 columns and 3 rows need a board of 174 * 4 + 80 = 776 by 124 * 3 + 80 + 80 = 532.
    const glm::vec2 boardSize{cell.x * static_cast<float>(columns) + 2 * MARGIN,
                              cell.y * static_cast<float>(rows) + 2 * MARGIN + TITLE};
    SceneObject& board = ui::Picture(panel, "Board", "ui/panel", at, boardSize, ui::PANEL);
    board.AddComponent<engine::Button>();  // a tap on the board itself is not a tap outside
    ui::Label(board, "Title", title, {0, boardSize.y * 0.5f - MARGIN - TITLE * 0.4f}, 46.f, ui::GOLD,
              {boardSize.x - 2 * MARGIN, TITLE});
    ChooserBoard result{&panel, &outside, {}, {}};
    // The middle of the first row, below the margin and the title. On a board 532 high with cells
    // 124 high it is 266 - 40 - 80 - 62 = 84; the next rows follow at -40 and -164, and the last
    // one ends exactly one margin above the lower edge.
    const float top = boardSize.y * 0.5f - MARGIN - TITLE - cell.y * 0.5f;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        // With 10 entries in 4 columns the last row holds min(4, 10 - 8) = 2. At a cell width of
        // 174 these stand at x = -87 and 87, while a full row stands at -261, -87, 87 and 261.
        const int inRow = std::min(columns, count - row * columns);  // a short last row is centred
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * cell.x;
        SceneObject& entry = ui::Group(board, "Entry" + std::to_string(i), {x, top - static_cast<float>(row) * cell.y});
        entry.AddComponent<engine::UIRect>(cell);
        entry.AddComponent<engine::Button>();
        // Made before the picture so that it lies beneath it. It fills the cell, which is 24 units
        // larger than the picture each way, so a chosen entry shows a golden border 12 units wide.
        SceneObject& mark = ui::Picture(entry, "Chosen", "ui/panel", {0, 0}, cell, ui::GOLD);
        mark.SetActive(false);
        ui::Picture(entry, "Picture", sprites[static_cast<std::size_t>(i)], {0, 0}, pictureSize);
        result.cells.push_back(&entry);
        result.marks.push_back(RefTo(mark));
    }
    // Starts closed in two ways: a scale of zero from which the panel can grow, and inactive, so
    // its catch area does not cover the menu. Opening it has to undo both.
    panel.SetLocalScale({0.f, 0.f, 1.f});
    panel.SetActive(false);
    return result;
}

// A tap outside the board closes the chooser; its first entry is the special choice (no flag,
// the starting wizard), then the catalogue's entries in order.
template <class T>
void BindChooser(const ChooserBoard& board, T& chooser, void (T::*close)(), void (T::*choose)(int), int firstChoice) {
    BindClick(*board.outside, chooser, close);
    // Turns a cell's place into the number the chooser expects: cell 0 sends firstChoice, cell 1
    // sends 0 and cell 5 sends 4. This holds only while the sprites were listed with the special
    // choice first and the catalogue after it in order.
    for (std::size_t i = 0; i < board.cells.size(); ++i)
        BindClick(*board.cells[i], chooser, choose, i == 0 ? firstChoice : static_cast<int>(i) - 1);
}

struct Menu {
    // BuildMainScene also searches this canvas for the progress bar, by the child's name.
    SceneObject* root;
    SceneObject* startButton;
};

// Builds the menu canvas and connects its buttons. It needs the player and the audio from the
// world, and the player's status from the duel screen. Some components get their references in two
// steps: the choosers are created beside their buttons, but their panels and marks are supplied
// only once the pop-ups have been built. Moving the pop-ups up to their buttons would put them
// beneath the shop and the bar.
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
        ui::Picture(canvas, "NameField", "ui/button", {15, 880}, {430, 96}, {0.95f, 0.93f, 1.f, 1.f});
    auto& nameInput = nameField.AddComponent<engine::TextInput>();
    nameInput.placeholder = "Your name";
    nameInput.characterLimit = 16;
    SceneObject& nameText = ui::Label(nameField, "NameText", "", {0, 0}, 44.f, ui::INK, {400, 80});
    nameText.GetComponent<engine::TextLabel>()->fitOneLine = true;
    // Beside the field, not in it: a label inside a field shows what is typed.
    SceneObject& nameLimit = ui::Label(canvas, "NameLimit", "", {15, 800}, 30.f, ui::WHITE, {200, 40});
    auto& playerName = nameField.AddComponent<PlayerName>();
    playerName._nameInput = RefTo(nameInput);
    playerName._limitText = ComponentOf<engine::TextLabel>(nameLimit);
    // Ties the status panel on the duel canvas to the name field in the menu: it holds the field,
    // and its ChangeName runs when editing ends. This is why the duel screen has to be built
    // before the menu.
    playerStatus._nameInput = RefTo(nameInput);
    Bind(nameInput.OnEndEdit, playerStatus, &PlayerStatus::ChangeName);

    // Flag chooser beside the name; its pop-up is built with the others, over everything.
    auto flags = FlagsImagesData::Load();
    SceneObject& flagButton =
        ui::Picture(canvas, "FlagChooser", flags ? flags->NoFlag().name : "banner_none", {300, 880}, {120, 80});
    flagButton.AddComponent<engine::Button>();
    auto& flagChooser = flagButton.AddComponent<FlagChooser>();
    flagChooser._flagsImagesData = flags;
    BindClick(flagButton, flagChooser, &FlagChooser::SwitchPanel);

    SceneObject& gear = ui::Picture(canvas, "Gear", "ui/gear", {460, 880}, {100, 100}, {0.9f, 0.9f, 1.f, 1.f});
    gear.AddComponent<engine::Button>();

    // The progress bar towards the next arena.
    SceneObject& barRoot = ui::Group(canvas, "ProgressBar", {0, 700});
    ui::Picture(barRoot, "Track", "ui/bar", {0, 0}, {620, 34}, {0.1f, 0.06f, 0.2f, 0.9f});
    SceneObject& line = ui::Picture(barRoot, "FillLine", "ui/bar", {0, 0}, {600, 24}, ui::GOLD);
    line.GetComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
    line.GetComponent<engine::Image>()->fillAmount = 0.f;
    // The arena banner further down looks this icon up by the name "CurrentArena".
    SceneObject& curIcon = ui::Picture(barRoot, "CurrentArena", "icon_arena_moss_glade", {-370, 0}, {120, 120});
    SceneObject& nextIcon = ui::Picture(barRoot, "NextArena", "icon_arena_sun_dunes", {370, 0}, {120, 120});
    // A child of the next arena's icon, so it lies over the icon as a half-transparent disc and
    // reaches (136 - 120) / 2 = 8 units beyond it on each side. It fills round, while the line
    // fills from side to side; both start empty.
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
    auto& charChooser = charButton.AddComponent<CharacterChooser>();
    charChooser._characterModelsData = characters;
    charChooser._playerController = RefTo(*world.player);
    BindClick(charButton, charChooser, &CharacterChooser::SwitchPanel);

    // The shop: hit points, damage and reward (the critical multiplier is not sold).
    SceneObject& shop = ui::Group(canvas, "Shop", {0, -560});
    // The parts of one shop button that have to be wired afterwards. The amount and the price go
    // to UpgradeButtons, the "after" label goes to ShopOffers, and the button is used by both.
    struct Item {
        SceneObject* button;
        engine::TextLabel* amount;
        engine::TextLabel* price;
        engine::TextLabel* after;
    };
    auto item = [&](const std::string& name, const std::string& caption, float x, glm::vec4 color) {
        // The button's own caption stays empty, because the name goes into a separate label near
        // the top to leave room for the figures and the price. At 300 wide and 340 apart, the
        // three buttons have gaps of 40 units between them.
        SceneObject& b = ui::ButtonWithCaption(shop, name, "", {x, 0}, {300, 220}, color);
        ui::Label(b, "Caption", caption, {0, 70}, 38.f, ui::WHITE, {280, 50});
        SceneObject& amount = ui::Label(b, "Amount", "", {-60, 10}, 52.f, ui::WHITE, {140, 70});
        SceneObject& after = ui::Label(b, "After", "", {76, 8}, 34.f, {1.f, 1.f, 1.f, 0.85f}, {118, 50});
        ui::Picture(b, "CoinIcon", "ui/coin", {-60, -65}, {48, 48});
        SceneObject& price = ui::Label(b, "Price", "", {20, -65}, 40.f, ui::GOLD, {180, 56});
        Item made{&b, amount.GetComponent<engine::TextLabel>(), price.GetComponent<engine::TextLabel>(),
                  after.GetComponent<engine::TextLabel>()};
        made.amount->fitOneLine = made.after->fitOneLine = made.price->fitOneLine = true;
        return made;
    };
    const Item hp = item("UpgradeHp", "Health", -340, {0.85f, 0.3f, 0.35f, 1.f});
    const Item dmg = item("UpgradeDamage", "Power", 0, {0.35f, 0.45f, 0.9f, 1.f});
    const Item rew = item("UpgradeReward", "Reward", 340, {0.3f, 0.7f, 0.4f, 1.f});
    auto& shopComponent = shop.AddComponent<UpgradeButtons>();
    shopComponent._playerController = RefTo(*world.player);
    shopComponent._hpAmountText = Ref<engine::TextLabel>(hp.amount);
    shopComponent._hpUpgradePriceText = Ref<engine::TextLabel>(hp.price);
    shopComponent._damageAmountText = Ref<engine::TextLabel>(dmg.amount);
    shopComponent._damageUpgradePriceText = Ref<engine::TextLabel>(dmg.price);
    shopComponent._rewardAmountText = Ref<engine::TextLabel>(rew.amount);
    shopComponent._rewardUpgradePriceText = Ref<engine::TextLabel>(rew.price);
    BindClick(*hp.button, shopComponent, &UpgradeButtons::UpgradeHp);
    BindClick(*dmg.button, shopComponent, &UpgradeButtons::UpgradeDamage);
    BindClick(*rew.button, shopComponent, &UpgradeButtons::UpgradeReward);
    // Shares the shop object with UpgradeButtons and refers to it, so that component must be added
    // first. The clicks stay bound to UpgradeButtons alone; this one receives the buttons and
    // their "after" labels.
    auto& offers = shop.AddComponent<ShopOffers>();
    offers._shop = RefTo(shopComponent);
    offers._playerController = RefTo(*world.player);
    auto offer = [](const Item& i) {
        return ShopOffers::Offer{ComponentOf<engine::Button>(*i.button), Ref<engine::TextLabel>(i.after)};
    };
    offers._hp = offer(hp);
    offers._damage = offer(dmg);
    offers._reward = offer(rew);

    SceneObject& start =
        ui::ButtonWithCaption(canvas, "StartFight", "DUEL!", {0, -820}, {520, 150}, ui::BUTTON, "ui/button", 72.f);

    // What opens over the menu is built last, so it draws over the bar, the shop and the rest.
    // The settings panel slides on a rail running right to left from under the gear: its open
    // place (0) is below the gear and its closed place (-400) beyond the right edge.
    SceneObject& rail = ui::Group(canvas, "SettingsRail", {430, 660});
    // Mirrors the rail, so a local x lands at 430 - x on the canvas. Closed at -400 the panel's
    // middle is at 830 and its left edge at 730, past the canvas edge at 540. Open at 0 it spans
    // 330 to 530, just inside that edge.
    rail.SetLocalScale({-1.f, 1.f, 1.f});
    SceneObject& settingsPanel =
        ui::Picture(rail, "SettingsPanel", "ui/panel", {Settings::PANEL_CLOSED_X, 0}, {200, 330}, ui::PANEL);
    settingsPanel.SetLocalScale({-1.f, 1.f, 1.f});  // upright again on the reversed rail
    SceneObject& soundButton =
        ui::ButtonWithCaption(settingsPanel, "Music", "", {0, 95}, {120, 120}, ui::WHITE, "ui/music_on");
    SceneObject& vibroButton =
        ui::ButtonWithCaption(settingsPanel, "Vibration", "", {0, -40}, {120, 120}, ui::WHITE, "ui/vibro_on");
    SceneObject& resetButton =
        ui::ButtonWithCaption(settingsPanel, "Reset", "Reset", {0, -135}, {170, 56}, ui::RED, "ui/button", 34.f);

    // Holds the chooser pop-ups, the arena banner and the reset question. Later children are drawn
    // over earlier ones, so the reset question, which is built last, lies on top.
    SceneObject& popups = ui::Group(canvas, "Popups");
    std::vector<std::string> flagSprites{flags ? flags->NoFlag().name : "banner_none"};
    // Catalogue flag i ends up at place i + 1, the offset that BindChooser takes off again.
    // Leaving a flag out here or sorting the list would make a tap choose a different flag from
    // the one shown.
    for (int i = 0; flags && i < flags->GetNumberOfFlags(); ++i) flagSprites.push_back(flags->GetFlag(i).name);
    ChooserBoard flagBoard = BuildChooserPanel(popups, "FlagsPanel", "Your flag", flagSprites, {150, 100}, 4, {0, 330});
    // Completes the chooser created earlier beside its button. The marks are in the order of the
    // cells, so the first one belongs to the choice of no flag.
    flagChooser._flagsPanel = Ref<SceneObject>(flagBoard.panel);
    flagChooser._choiceMarks = flagBoard.marks;
    BindChooser(flagBoard, flagChooser, &FlagChooser::ClosePanel, &FlagChooser::ChangeFlag, FlagChooser::NO_FLAG);

    std::vector<std::string> charSprites{characters ? characters->GetStartCharacter().CharacterIcon.name
                                                    : "portrait_apprentice"};
    for (int i = 0; characters && i < characters->GetNumberOfCharacters(); ++i)
        charSprites.push_back(characters->GetCharacter(i).CharacterIcon.name);
    // The starting wizard takes the first cell, as "no flag" does above. Cells are 170 + 24 = 194
    // units square, so three columns make a board 194 * 3 + 80 = 662 wide.
    ChooserBoard charBoard =
        BuildChooserPanel(popups, "CharactersPanel", "Your wizard", charSprites, {170, 170}, 3, {0, 100});
    charChooser._iconPanel = Ref<SceneObject>(charBoard.panel);
    charChooser._choiceMarks = charBoard.marks;
    BindChooser(charBoard, charChooser, &CharacterChooser::ClosePanel, &CharacterChooser::ChangeCharacterModel,
                CharacterChooser::START_CHARACTER);

    // The banner that announces a new arena, under the progress bar.
    SceneObject& arenaBanner = ui::Picture(popups, "ArenaBanner", "ui/panel", {0, 520}, {760, 170}, ui::PANEL);
    ui::Label(arenaBanner, "Caption", "New arena!", {0, 40}, 40.f, ui::WHITE, {700, 56});
    SceneObject& arenaName = ui::Label(arenaBanner, "ArenaName", "", {0, -25}, 66.f, ui::GOLD, {700, 80});
    arenaBanner.SetActive(false);
    // Added to the group and not to the banner, because the banner starts inactive while the group
    // stays active.
    auto& banner = popups.AddComponent<ArenaBanner>();
    banner._banner = RefTo(arenaBanner);
    banner._arenaName = ComponentOf<engine::TextLabel>(arenaName);
    // A search by name whose result is used at once, so the progress bar must have been built by
    // now and its icon must keep this name.
    banner._currentArenaIcon = ComponentOf<engine::Image>(*canvas.FindInHierarchy("CurrentArena", false));
    banner._locationsData = LocationsData::Load();

    SceneObject& confirm =
        ui::Picture(popups, "ResetConfirm", "ui/panel", {0, 120}, {860, 520}, {0.16f, 0.1f, 0.3f, 0.97f});
    SceneObject& confirmText = ui::Label(confirm, "Question", "", {0, 110}, 46.f, ui::WHITE, {800, 200});
    SceneObject& yes = ui::ButtonWithCaption(confirm, "Erase", "Erase", {-190, -150}, {300, 110}, ui::RED);
    SceneObject& no = ui::ButtonWithCaption(confirm, "Keep", "Keep", {190, -150}, {300, 110}, ui::GREEN);
    // Escape answers the question with "Keep", so progress can be erased only by pressing "Erase"
    // itself.
    no.SetTag(engine::BACK_TAG);
    confirm.SetActive(false);
    // Lives on the gear, which stays in place while the panel slides away. It is added after the
    // panel, the buttons and the reset question, because it takes references to all of them.
    auto& settings = gear.AddComponent<Settings>();
    settings._gearButton = RefTo(gear);
    settings._buttonsPanel = RefTo(settingsPanel);
    // These sizes match the 120 by 120 buttons whose images the component is given, and the two
    // "on" pictures are the ones those buttons start with.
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

    return {&canvas, &start};
}

// Puts its two components straight into the controller instead of returning them. The search and
// the countdown have separate canvases, so each can be shown without the other, and the
// countdown's higher number puts it in front.
void BuildSearchAndCountdown(Scene& scene, GameController& controller) {
    SceneObject& canvas = ui::Canvas(scene, "SearchUI", 2);
    SceneObject& finding =
        ui::Label(canvas, "FindingText", "Finding an opponent...", {0, 560}, 64.f, ui::WHITE, {1000, 100});
    SceneObject& yours = ui::Label(canvas, "YourOpponentText", "Your opponent", {0, 560}, 64.f, ui::GOLD, {1000, 100});
    // Both texts stand at the same place, so they must not be shown together. They start hidden,
    // and the finder receives both in order to switch them.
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
        // All four captions lie on top of each other at (0, 200). A scale of zero keeps each one
        // invisible although its object is active, until the timer enlarges it.
        o.SetLocalScale({0.f, 0.f, 1.f});
        // The address is that of the scene's object, not of a local copy, so it stays valid after
        // the lambda returns.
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

// Builds the canvas for the end of a duel and the one for the flying coins. The flight canvas is
// never switched off here, so coins can still be seen after the result canvas has been hidden.
ResultGameScreen& BuildResult(Scene& scene) {
    // The coin flight lives on its own top canvas so it stays visible over the menu.
    SceneObject& flightCanvas = ui::Canvas(scene, "CoinFlightUI", 5);
    SceneObject& flightParent = ui::Group(flightCanvas, "Flights", {0, 0});
    SceneObject& spawnPos = ui::Group(flightParent, "CoinSpawn", {0, -200});
    // The coin icon's place in the menu's top bar: the coin strip at x = -360 plus the icon's
    // offset of -105 gives -465, at height 880. It has to be changed together with that strip, or
    // the coins will fly past their target.
    SceneObject& destination = ui::Group(flightParent, "CoinDestination", {-465, 880});
    SceneObject& tutorialStart = ui::Group(flightParent, "TutorialCoinsStart", {0, 100});

    SceneObject& canvas = ui::Canvas(scene, "ResultUI", 4);
    ui::Picture(canvas, "Shade", "ui/white", {0, 0}, {1080, 1920}, ui::SHADE);
    // A looping effect, so it does not end by itself. As a child of this canvas it is hidden along
    // with it, and the result screen holds the reference.
    SceneObject& winParticles = engine::Spawn(engine::TemplateLibrary::Find("WinConfetti"), scene, &canvas);
    winParticles.SetLocalPosition({0, 500, 0});
    SceneObject& board = ui::Picture(canvas, "Board", "ui/panel", {0, 150}, {860, 900}, ui::PANEL);
    // The winning and losing groups use the same places for title and button, so only one of them
    // can be shown at a time. The coin, the amount and its caption hang on the board itself and
    // serve both outcomes.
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

// Creates everything the main scene consists of and joins the parts. The calls depend on each
// other's results: the world needs the duel's shape panel, and the menu needs the world and the
// player's status. References that cross between parts are filled in at the end, when both sides
// exist.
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
    // BuildWorld was given only the shape panel, so the player's other two links to the duel
    // screen are made here.
    world.player->_characterStatus = Ref<CharacterStatus>(duel.playerStatus);
    world.player->_encourageMessage = Ref<engine::TextLabel>(duel.playerMessage);
    // The search covers the menu canvas's children by name and its result is used unchecked, so
    // "ProgressBar" must stay a child of that canvas.
    controller._progressBar = ComponentOf<ProgressBar>(*menu.root->FindChild("ProgressBar"));
    controller._audioController = Ref<AudioItemController>(world.audio);
    BindClick(*menu.startButton, controller, &GameController::StartFight);
    // Taken from the player's own constant, so the ring on the shape panel fills over the same
    // time as the cool-down. A separate number here would drift apart from it when the cool-down
    // is tuned.
    duel.shape.prompt->_pauseSeconds = newPlayerController::COOL_DOWN;
    // The prompt learns of the duel through the controller's two events. Both are needed: the
    // first tells it that casting has begun, the second that it is over.
    Bind(controller.StartGame, *duel.shape.prompt, &RunePrompt::OnDuelStarted);
    Bind(controller.EndGame, *duel.shape.prompt, &RunePrompt::OnDuelEnded);
}

}  // namespace content
