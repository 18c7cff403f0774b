/*
 * Gets the engine ready before a scene starts, by registering templates and then the scene
 * builders under their ids. A separate check loads the data catalogues strictly, one after
 * another.
 */
#include "content/GameContent.h"

#include "content/Scenes.h"
#include "content/Templates.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterModelsData.h"
#include "menus/ConstructionElementsData.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "menus/OpponentNames.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneManager.h"
#include "spells/SpellPatternsData.h"

namespace content {

void RegisterGameScenes() {
#ifdef GLYPHCAST_SOURCE_ASSETS
    engine::Assets::SetFallbackRoot(GLYPHCAST_SOURCE_ASSETS);
#endif
    // Must happen before a scene is built: the scene builders look templates up by name while they
    // run.
    RegisterTemplates();
    engine::SceneManager::Register(BOOT_SCENE, "Boot", BuildBootScene);
    engine::SceneManager::Register(TUTORIAL_SCENE, "Tutorial", BuildTutorialScene);
    engine::SceneManager::Register(MAIN_SCENE, "Main", BuildMainScene);
}

void ValidateContent() {
    SpellPatternsData::LoadStrict();
    LocationsData::LoadStrict();
    CharacterModelsData::LoadStrict();
    CharModelsData::LoadStrict();
    FlagsImagesData::LoadStrict();
    ConstructionElementsData::LoadStrict();
    OpponentNames::LoadStrict();
}

}  // namespace content
