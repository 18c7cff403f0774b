/*
 * Spawns the effect and a random model under the same spawn point, then turns the model into an
 * opponent by adding its controller.
 */
#include "duel/EnemySpawner.h"

#include "duel/newEnemController.h"

namespace {
constexpr float SPAWN_EFFECT_LIFETIME = 3.f;
}

newEnemController* EnemySpawner::CreateNewEnemy() {
    engine::SceneObject* spawnPos = _spawnPos.Get();
    engine::SceneObject* effect = _spawnEffect ? &engine::Spawn(_spawnEffect, spawnPos) : nullptr;

    engine::SceneObject& model = engine::Spawn(_charModelsData->GetRandomCharacter(), spawnPos);
    // Enabled at once: its set-up and subscriptions run before this returns.
    newEnemController& enemy = model.AddComponent<newEnemController>();

    // The effect is optional, and its delayed removal does not hold up the return.
    if (effect != nullptr) engine::Destroy(effect, SPAWN_EFFECT_LIFETIME);
    return &enemy;
}
