#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/JsonReader.h"
#include "platform/core/Template.h"
#include "platform/presentation/AnimatorController.h"

// The pieces every duellist is assembled from: the wand holder fitted to the hand, the wands,
// the carrier of every projectile, the floating damage numbers and the humanoid state machine.
//
// Data asset "Dataset/ConstructionElementsData": { "WandSocket", "MagicProjectilePrefab",
//   "EnemyDamageTextPrefab", "PlayerDamageTextPrefab": templates, "HumanoidAnimator": name of a
//   registered animator controller, "WandModels": [template...] }.
class ConstructionElementsData {
public:
    static constexpr std::string_view PATH = "Dataset/ConstructionElementsData";

    struct Definition {
        engine::Template wandSocket;
        engine::Template magicProjectilePrefab;
        engine::Template enemyDamageTextPrefab;
        engine::Template playerDamageTextPrefab;
        engine::AnimatorControllerRef humanoidAnimator;
        std::vector<engine::Template> wandModels;
    };

    ConstructionElementsData() = default;
    explicit ConstructionElementsData(Definition definition);

    // Holds a direct child "WandGlowSocket" where the wand's glow sits.
    const engine::Template& WandSocket() const { return _wandSocket; }
    const engine::Template& MagicProjectilePrefab() const { return _magicProjectilePrefab; }
    const engine::AnimatorControllerRef& HumanoidAnimator() const { return _humanoidAnimator; }
    // The damage number of any duellist that is not the player.
    const engine::Template& DamageTextPrefab() const { return _enemyDamageTextPrefab; }
    // Uniform over the wands; needs at least one.
    const engine::Template& GetRandomWand() const;
    // The player's damage number for the tag "Player" exactly (letter case counts), the
    // opponent's for any other tag.
    const engine::Template& GetTextPrefab(std::string_view tag) const;
    const std::vector<engine::Template>& WandModels() const { return _wandModels; }

    static std::shared_ptr<const ConstructionElementsData> Load(std::string_view path = PATH);
    // For the start-up validation: every template and the animator registered, the wand
    // socket holding "WandGlowSocket", at least one wand; otherwise engine::ContentError.
    static ConstructionElementsData LoadStrict(std::string_view path = PATH);
    static ConstructionElementsData FromJson(const engine::JsonReader& data, bool strict);

private:
    engine::Template _wandSocket;
    engine::Template _magicProjectilePrefab;
    engine::Template _enemyDamageTextPrefab;
    engine::Template _playerDamageTextPrefab;
    engine::AnimatorControllerRef _humanoidAnimator;
    std::vector<engine::Template> _wandModels;
};
