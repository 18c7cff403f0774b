#pragma once

#include <memory>

#include "menus/CharModelsData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

class newEnemController;

// Places the opponent of each duel in the arena: a random model from the opponent catalogue,
// with a spawn effect, and the opponent's controller added to it.
class EnemySpawner : public engine::Component {
public:
    // Set in the scene
    std::shared_ptr<const CharModelsData> _charModelsData;
    engine::Ref<engine::SceneObject> _spawnPos;  // the model is placed as its child
    engine::Template _spawnEffect;              // removed 3 s after the placement

    // The new opponent is set up and subscribed to the match cycle before this returns.
    newEnemController* CreateNewEnemy();
};
