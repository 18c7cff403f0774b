/*
 * Builds the set of duellist parts from a JSON data asset and hands them out read-only. Both
 * loaders end in FromJson: Load goes through CatalogueCache in lenient mode, while LoadStrict
 * reads the asset itself and turns the strict checks on. The finished object has no setters, so
 * callers can share one copy.
 */
#include "menus/ConstructionElementsData.h"

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr const char* GLOW_SOCKET = "WandGlowSocket";

// An empty name is reported in both modes, an unregistered one only in strict mode. In lenient
// mode the cache is told of the unresolved name and the empty reference is returned, so users of
// HumanoidAnimator must expect it.
engine::AnimatorControllerRef ReadAnimator(const engine::JsonReader& data, bool strict) {
    const std::string name = data.String("HumanoidAnimator");
    if (name.empty()) data.Fail("HumanoidAnimator", "must name an animator controller (found an empty name)");
    engine::AnimatorControllerRef controller = engine::AnimatorLibrary::FindController(name);
    if (strict && !controller)
        data.Fail("HumanoidAnimator", "names the animator controller \"" + name + "\", which is not registered");
    if (!controller) CatalogueCache::NoteUnresolved();
    return controller;
}

}  // namespace

ConstructionElementsData::ConstructionElementsData(Definition d)
    : _wandSocket(std::move(d.wandSocket)),
      _magicProjectilePrefab(std::move(d.magicProjectilePrefab)),
      _enemyDamageTextPrefab(std::move(d.enemyDamageTextPrefab)),
      _playerDamageTextPrefab(std::move(d.playerDamageTextPrefab)),
      _humanoidAnimator(std::move(d.humanoidAnimator)),
      _wandModels(std::move(d.wandModels)) {}

const engine::Template& ConstructionElementsData::GetRandomWand() const {
    // Range leaves out its upper end: with 3 wands it draws 0, 1 or 2. On an empty list at()
    // throws std::out_of_range.
    return _wandModels.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_wandModels.size()))));
}

const engine::Template& ConstructionElementsData::GetTextPrefab(std::string_view tag) const {
    return tag == PLAYER_TAG ? _playerDamageTextPrefab : _enemyDamageTextPrefab;
}

ConstructionElementsData ConstructionElementsData::FromJson(const engine::JsonReader& data, bool strict) {
    Definition d;
    d.wandSocket = CatalogueFields::Template(data, "WandSocket", strict);
    // The strict test comes first, so a lenient load never looks into a template that may not have
    // been resolved.
    if (strict && !d.wandSocket.Root()->FindChild(GLOW_SOCKET))
        data.Fail("WandSocket", "names the template \"" + data.String("WandSocket") +
                                    "\", which has no direct child \"" + GLOW_SOCKET + "\" for the wand's glow");
    d.magicProjectilePrefab = CatalogueFields::Template(data, "MagicProjectilePrefab", strict);
    d.enemyDamageTextPrefab = CatalogueFields::Template(data, "EnemyDamageTextPrefab", strict);
    d.playerDamageTextPrefab = CatalogueFields::Template(data, "PlayerDamageTextPrefab", strict);
    d.humanoidAnimator = ReadAnimator(data, strict);
    // The 1 is the smallest number of wands asked for; GetRandomWand relies on it.
    for (const engine::JsonReader& item : CatalogueFields::Items(data, "WandModels", 1, strict))
        d.wandModels.push_back(CatalogueFields::TemplateItem(item, strict));
    return ConstructionElementsData(std::move(d));
}

std::shared_ptr<const ConstructionElementsData> ConstructionElementsData::Load(std::string_view path) {
    return CatalogueCache::Get<ConstructionElementsData>(
        path, [](const engine::JsonReader& data) { return FromJson(data, false); });
}

ConstructionElementsData ConstructionElementsData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
