/*
 * Builds the environment for the flow tests: a temporary content folder with small JSON
 * catalogues, the templates those catalogues name, and a main scene wired by hand. SetUp resets
 * shared state, writes the files, points Assets at them and registers the templates, after which
 * LoadMainScene can build the scene through SceneManager. BuildMainScene records each piece in
 * _main, which the tests and the helpers read. PlayUntilDuel therefore needs a loaded scene.
 * TearDown clears the catalogue cache and asset root and deletes the folder.
 */
#include "FlowFixture.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "duel/CharacterAnimationStateController.h"
#include "duel/CharacterStatus.h"
#include "duel/EnemySpawner.h"
#include "duel/newPlayerController.h"
#include "flow/AudioItemController.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "flow/ResultGameScreen.h"
#include "flow/StartTimer.h"
#include "menus/CharModelsData.h"
#include "menus/OpponentFinder.h"
#include "menus/OpponentNames.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/UIRect.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressPointer.h"
#include "progression/RewardCalculator.h"
#include "spells/CatalogueCache.h"

namespace flow_test {

namespace {

constexpr int MAIN_SCENE = 2;

// Creates the parent folders as needed and replaces any earlier content. The stream is a temporary
// that closes at the end of the statement, so the text is on disk when the function returns.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The smallest body that can stand in for a character: the animator sits on a child, not on the
// root, and the two bones are found by name. The wand socket is attached to index_01_r, so that
// name has to stay.
engine::Template Wizard(const std::string& name) {
    return engine::Template::Build(name, [](engine::SceneObject& root) {
        root.AddComponent<CharacterAnimationStateController>();
        engine::SceneObject& armature = root.CreateChild("Armature");
        armature.AddComponent<engine::Animator>();
        armature.CreateChild("index_01_r").SetLocalPosition({0.3f, 1.2f, 0.f});
        armature.CreateChild("head").SetLocalPosition({0.f, 1.7f, 0.f});
    });
}

engine::Template Effect(const std::string& name, float duration) {
    // The duration is captured by value because the template may run this builder after Effect has
    // returned.
    return engine::Template::Build(
        name, [duration](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>("sparks", duration); });
}

engine::Template Empty(const std::string& name) {
    return engine::Template::Build(name, [](engine::SceneObject&) {});
}

// The registered names are the link to the JSON texts below, so a name changed in one place must
// be changed in the other. The name given to Build is separate: "FlowTestWandSocket" is the lookup
// key, while the object it creates is called "WandSocket".
void RegisterContent() {
    using engine::TemplateLibrary;
    TemplateLibrary::Register(WIZARD, Wizard(WIZARD));
    TemplateLibrary::Register("FlowTestWandSocket",
                              engine::Template::Build("WandSocket", [](engine::SceneObject& root) {
                                  root.CreateChild("WandGlowSocket").CreateChild("Glow");
                              }));
    TemplateLibrary::Register("FlowTestWand", Empty("Wand"));
    TemplateLibrary::Register("FlowTestCarrier", Empty("Carrier"));
    TemplateLibrary::Register("FlowTestNumber", engine::Template::Build("Number", [](engine::SceneObject& root) {
                                  root.AddComponent<engine::TextLabel>().worldSpace = true;
                              }));
    TemplateLibrary::Register("FlowTestEffect", Effect("Effect", 0.5f));
    TemplateLibrary::Register(COINS, Effect("CoinBurst", 1.f));
    // Registers Arena0 to Arena5, so WriteArenas can list up to six locations that each have a
    // matching template.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Arena" + std::to_string(i);
        TemplateLibrary::Register(name, Empty(name));
    }
    auto humanoid = std::make_shared<engine::AnimatorController>();
    humanoid->name = "FlowTestHumanoid";
    humanoid->states.push_back({"Idle", 0.f, ""});
    engine::AnimatorLibrary::RegisterController("FlowTestHumanoid", humanoid);
}

// The values are lookup names: HumanoidAnimator refers to the controller in AnimatorLibrary, the
// others to templates in TemplateLibrary.
const char* CONSTRUCTION_JSON = R"({
  "WandSocket": "FlowTestWandSocket",
  "MagicProjectilePrefab": "FlowTestCarrier",
  "EnemyDamageTextPrefab": "FlowTestNumber",
  "PlayerDamageTextPrefab": "FlowTestNumber",
  "HumanoidAnimator": "FlowTestHumanoid",
  "WandModels": ["FlowTestWand"]
})";

const char* CHARACTERS_JSON = R"({
  "Models": [ { "Name": "A", "CharacterPrefab": "FlowTestWizard", "CharacterIcon": { "Name": "icon_a", "Size": [64, 64] } } ],
  "StartModel": { "Name": "A", "CharacterPrefab": "FlowTestWizard", "CharacterIcon": { "Name": "icon_a", "Size": [64, 64] } }
})";

// A single spell on level 1 and none on level 2 leaves nothing to chance when a level 1 spell is
// picked: it has to be the three-point Bolt.
const char* SPELLS_JSON = R"({ "EmptyParticlePrefab": "FlowTestEffect", "SpellPatternsLevel1": [
  { "Name": "Bolt", "SpellIndex": 1, "PatternPoints": [[0, 0], [1, 0], [1, 1]], "SpellCastParticle": "FlowTestEffect",
    "TrailMagicParticle": "FlowTestEffect", "HitExplosionParticle": "FlowTestEffect", "DelayBeforeStartSpell": 0.25,
    "DelayBeforeProjectileLaunch": 0.5, "ProjectileFloatingTime": 1, "SpellDamage": 1 } ], "SpellPatternsLevel2": [] })";

const char* FLAGS_JSON =
    R"({ "Flags": [ { "Name": "flag_a", "Size": [192, 128] } ], "NoFlag": { "Name": "no_flag", "Size": [192, 128] } })";

// The two label fields are connected inside the builder, so each card made from the template
// points at its own children and not at labels shared between cards.
engine::Template StatusCard() {
    return engine::Template::Build("StatusCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIRect>(glm::vec2{600.f, 120.f});
        CharacterStatus& status = root.AddComponent<CharacterStatus>();
        status._nameField = &root.CreateChild("Name").AddComponent<engine::TextLabel>();
        status._hpField = &root.CreateChild("Hp").AddComponent<engine::TextLabel>();
    });
}

engine::Template Pointer() {
    return engine::Template::Build("Pointer", [](engine::SceneObject& root) {
        ProgressPointer& pointer = root.AddComponent<ProgressPointer>();
        engine::SceneObject& check = root.CreateChild("Check");
        // The check mark starts hidden, so a test that finds it active knows that the pointer was
        // marked during the run.
        check.SetActive(false);
        pointer._pointerCheckSlot = &check;
    });
}

}  // namespace

// The order matters: the static progress, coin and reward state is reset before anything uses it,
// the files exist before the asset root points at them, and the catalogue cache is cleared last so
// that no data from an earlier test is served.
void FlowTest::SetUp() {
    GameFrameTest::SetUp();
    PlayerCoins::ResetForTests();
    RewardCalculator::ResetForTests();
    LevelProgress::ResetForTests();
    // A fixed seed makes the random picks repeat from run to run.
    engine::Random::InitState(424242);
    // The process id keeps test processes running at the same time out of each other's folders.
    // Any remains under the same name are removed before writing.
    _root = std::filesystem::temp_directory_path() / ("glyphcast_flow_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    WriteFile(_root / "Dataset" / "ConstructionElementsData.json", CONSTRUCTION_JSON);
    WriteFile(_root / "Dataset" / "CharacterModelsData.json", CHARACTERS_JSON);
    WriteFile(_root / "Dataset" / "SpellPatternsData.json", SPELLS_JSON);
    WriteFile(_root / "Dataset" / "FlagsImagesData.json", FLAGS_JSON);
    WriteFile(_root / "Texts" / "names.txt", "Mag,Zor");
    WriteFile(_root / "Texts" / "add.txt", "ix,on");
    WriteArenas(3);
    engine::Assets::SetRoot(_root);
    RegisterContent();
    CatalogueCache::Clear();
}

// The base teardown runs first, while the catalogues and files still exist, and only then are they
// taken away. The error_code form of remove_all keeps a failed deletion from throwing out of the
// teardown.
void FlowTest::TearDown() {
    GameFrameTest::TearDown();
    CatalogueCache::Clear();
    engine::Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

// Writes count locations, numbered from 0, with a comma before each one but the first; a count of
// 0 gives a valid empty list. The cache is cleared afterwards so that a test can change the number
// of arenas after SetUp and have the new file read.
void FlowTest::WriteArenas(int count) {
    std::string json = R"({ "Locations": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ",";
        // For i = 2 the entry is named A2, its model is Arena2 and its icon is icon2.
        json += R"({ "Name": "A)" + std::to_string(i) + R"(", "LocationModel": "Arena)" + std::to_string(i) +
                R"(", "LocationIcon": { "Name": "icon)" + std::to_string(i) + R"(", "Size": [256, 256] } })";
    }
    json += "] }";
    WriteFile(_root / "Dataset" / "LocationsData.json", json);
    CatalogueCache::Clear();
}

void FlowTest::BuildMainScene(engine::Scene& scene) {
    MainScene& m = _main;
    // Starts from an empty record on each build, so no pointer from a previously loaded scene
    // survives in it.
    m = MainScene{};
    auto make = [&scene](const std::string& name, engine::SceneObject* parent = nullptr) -> engine::SceneObject& {
        return scene.CreateObject(name, parent);
    };

    m.mainMenuUI = &make("MainMenuUI");
    m.gameUI = &make("GameUI");

    engine::SceneObject& coinHolder = make("Coins");
    coinHolder.SetTag(PlayerCoins::PLAYER_COINS);
    m.coinLabel = &coinHolder.AddComponent<engine::TextLabel>();

    // The coin flights' frame: placed away from the origin, so local and world positions differ.
    m.coinParent = &make("CoinParent");
    // With only offsets in play, the world positions are sums: the spawn point's local (0,-200)
    // becomes (500,-500) and the destination's (300,800) becomes (800,500). Code that mixes up the
    // two spaces is off by (500,-300).
    m.coinParent->SetLocalPosition({500.f, -300.f, 0.f});
    m.coinSpawnPos = &make("CoinSpawnPos", m.coinParent);
    m.coinSpawnPos->SetLocalPosition({0.f, -200.f, 0.f});
    m.destination = &make("Destination", m.coinParent);
    m.destination->SetLocalPosition({300.f, 800.f, 0.f});
    m.winParticlesPosition = &make("WinParticlesPosition", m.coinParent);
    m.winParticlesPosition->SetLocalPosition({-100.f, 50.f, 0.f});

    engine::SceneObject& screen = make("ResultScreen");
    m.result = &screen.AddComponent<ResultGameScreen>();
    m.winUI = &make("WinUI", &screen);
    m.loseUI = &make("LoseUI", &screen);
    m.rewardAmount = &make("RewardAmount", &screen).AddComponent<engine::TextLabel>();
    m.winParticles = &make("WinParticles");
    m.result->_rewardAmount = m.rewardAmount;
    m.result->_winUI = m.winUI;
    m.result->_loseUI = m.loseUI;
    m.result->_coinsParticle = engine::TemplateLibrary::Find(COINS);
    m.result->_destination = m.destination;
    m.result->_parent = m.coinParent;
    m.result->_coinSpawnPos = m.coinSpawnPos;
    m.result->_winParticles = m.winParticles;
    m.result->_winParticlesPosition = m.winParticlesPosition;

    engine::SceneObject& cameras = make("Cameras");
    m.menuCamera = &make("MenuCamera", &cameras).AddComponent<engine::VirtualCamera>(1);
    engine::SceneObject& gameCamera = make("GameCamera", &cameras);
    gameCamera.SetTag("GameCamera");
    m.gameCamera = &gameCamera.AddComponent<engine::VirtualCamera>(0);
    m.cameras = &cameras.AddComponent<CameraController>();
    m.cameras->_mainMenuCamera = m.menuCamera;
    m.cameras->_gameCamera = m.gameCamera;

    engine::SceneObject& countdown = make("Countdown");
    m.timer = &countdown.AddComponent<StartTimer>();
    auto digit = [&](const char* name) {
        engine::SceneObject& d = make(name, &countdown);
        // The digits start at zero scale, so they take up no visible space until something scales
        // them up.
        d.SetLocalScale(glm::vec3(0.f));
        return &d;
    };
    m.timer->_number3 = digit("Three");
    m.timer->_number2 = digit("Two");
    m.timer->_number1 = digit("One");
    m.timer->_battle = digit("Battle");
    m.timer->_plumParticle = Effect("Plum", 1.f);

    engine::SceneObject& music = make("Music");
    m.output = &music.AddComponent<engine::AudioSource>();
    m.music = &music.AddComponent<AudioItemController>();
    m.music->_menu = engine::AudioClip{"Music/menu"};
    m.music->_battle = engine::AudioClip{"Music/battle"};
    m.music->_tutorial = engine::AudioClip{"Music/tutorial"};
    // The music controller plays through the very source kept in m.output, which lets a test read
    // there what is playing.
    m.music->_playerSound = m.output;

    engine::SceneObject& player = make("Player");
    player.SetTag("Player");
    player.AddComponent<CharacterAnimationStateController>();
    m.player = &player.AddComponent<newPlayerController>();

    engine::SceneObject& bar = make("ProgressBar", m.mainMenuUI);
    m.bar = &bar.AddComponent<ProgressBar>();
    // Each image of the bar, icons included, gets the horizontal fill method. Only the fill line
    // is given a sprite with a size, 800 by 20; the others keep a default one.
    auto image = [&](const char* name, engine::Sprite sprite = {}) {
        engine::Image& i = make(name, &bar).AddComponent<engine::Image>(sprite);
        i.fillMethod = engine::FillMethod::Horizontal;
        return &i;
    };
    m.bar->_fillLine = image("FillLine", engine::Sprite{"line", {800.f, 20.f}});
    m.bar->_fillEnd = image("FillEnd");
    m.bar->curLocIcon = image("CurIcon");
    m.bar->nextLocIcon = image("NextIcon");
    m.bar->_pointersSocket = &make("Pointers", &bar);
    m.bar->_pointerPrefab = Pointer();
    m.bar->_plumParticle = Effect("BarPlum", 1.f);
    m.bar->_baseFillingSpeed = BAR_FILL;
    m.bar->_baseRotationSpeed = BAR_ROTATION;

    engine::SceneObject& arena = make("Arena");
    engine::SceneObject& spawnPos = make("EnemySpawnPos", &arena);
    spawnPos.SetLocalPosition({0.f, 0.f, 6.f});
    m.spawner = &arena.AddComponent<EnemySpawner>();
    // The list holds just the one wizard, so the choice of enemy model cannot vary between runs.
    m.spawner->_charModelsData =
        std::make_shared<const CharModelsData>(std::vector<engine::Template>{engine::TemplateLibrary::Find(WIZARD)});
    m.spawner->_spawnPos = &spawnPos;

    engine::SceneObject& search = make("OpponentSearch");
    m.findingText = &make("FindingText", &search);
    m.findingText->SetActive(false);
    m.yourOpponentText = &make("YourOpponentText", &search);
    m.yourOpponentText->SetActive(false);
    m.finder = &search.AddComponent<OpponentFinder>();
    m.finder->_parent = &search;
    m.finder->_characterStatusPrefab = StatusCard();
    m.finder->_findingText = m.findingText;
    m.finder->_yourOpponentText = m.yourOpponentText;

    // Created last: the controller must still wake before everything above.
    GameController& controller = make("GameController").AddComponent<GameController>();
    // These links can be set only after AddComponent has returned, and they rely on every piece
    // above having been created already.
    controller._resultGameScreen = m.result;
    controller._mainMenuUI = m.mainMenuUI;
    controller._gameUI = m.gameUI;
    controller._cameraController = m.cameras;
    controller._startTimer = m.timer;
    controller._opponentFinder = m.finder;
    controller._enemySpawner = m.spawner;
    controller._player = m.player;
    controller._progressBar = m.bar;
    controller._audioController = m.music;
    m.controller = &controller;
}

// The builder passed to Register fills _main while the scene loads, so the returned reference is
// complete. It refers to the fixture's own record, which the next load overwrites.
MainScene& FlowTest::LoadMainScene() {
    engine::SceneManager::Register(MAIN_SCENE, "Main", [this](engine::Scene& scene) { BuildMainScene(scene); });
    engine::SceneManager::LoadNow(MAIN_SCENE);
    return _main;
}

// Starts a fight and returns the game time at which StartGame was raised, or -1 if that did not
// happen within 64 * 20 = 1280 frames. Callers should check for the negative value before
// calculating with the result.
double FlowTest::PlayUntilDuel() {
    double started = -1.0;
    // Subscribed before StartFight so that an immediate start would be caught too; the loop would
    // then run no frames. The callback writes to a local variable, so the subscription must not
    // outlive this function.
    engine::Subscription sub =
        _main.controller->StartGame.Subscribe([&started] { started = engine::Time::GameTime(); });
    _main.controller->StartFight();
    for (int guard = 0; started < 0.0 && guard < 64 * 20; ++guard) Frames(1);
    return started;
}

// Looks only at the root objects of the active scene, not at their children. Objects already
// marked for destruction are skipped, so an arena being replaced is not counted beside its
// successor.
int FlowTest::CountArenaModels(const std::string& name) const {
    int n = 0;
    for (const auto& root : engine::SceneManager::Active()->Roots())
        if (root->Name() == name && !root->IsDestroying()) ++n;
    return n;
}

}  // namespace flow_test
