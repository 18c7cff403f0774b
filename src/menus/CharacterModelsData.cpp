/*
 * Builds the list of selectable characters and the separate starting one from JSON, then answers
 * lookups by index. Load and LoadStrict share FromJson and differ in its strict flag; only Load
 * goes through the catalogue cache.
 */
#include "menus/CharacterModelsData.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {

constexpr const char* HAND_BONE = "index_01_r";

CharacterModel ReadCharacter(const engine::JsonReader& item, bool strict) {
    CharacterModel model{CatalogueFields::Template(item, "CharacterPrefab", strict),
                         CatalogueFields::Sprite(item, "CharacterIcon", strict)};
    // The wand needs this bone, so strict reading rejects a model without it; the starting
    // character passes through the same check.
    if (strict && !model.CharacterPrefab.MutableRoot()->FindInHierarchy(HAND_BONE))
        item.Fail("CharacterPrefab", "names the template \"" + item.String("CharacterPrefab") +
                                         "\", which has no active hand bone \"" + HAND_BONE + "\" for the wand");
    return model;
}

}  // namespace

CharacterModel CharacterModelsData::GetCharacter(int characterModelNumber) const {
    // With 3 models, 7 becomes 2 and -4 becomes 0. For an empty list last is -1; raising it to 0
    // keeps the bounds valid for std::clamp, and at(0) then throws std::out_of_range.
    const int last = static_cast<int>(_models.size()) - 1;
    return _models.at(static_cast<std::size_t>(std::clamp(characterModelNumber, 0, std::max(last, 0))));
}

CharacterModelsData CharacterModelsData::FromJson(const engine::JsonReader& data, bool strict) {
    std::vector<CharacterModel> models;
    for (const engine::JsonReader& item : CatalogueFields::Items(data, "Models", 1, strict))
        models.push_back(ReadCharacter(item, strict));
    CharacterModel start = ReadCharacter(data.Object("StartModel"), strict);
    return CharacterModelsData(std::move(models), std::move(start));
}

std::shared_ptr<const CharacterModelsData> CharacterModelsData::Load(std::string_view path) {
    return CatalogueCache::Get<CharacterModelsData>(
        path, [](const engine::JsonReader& data) { return FromJson(data, false); });
}

CharacterModelsData CharacterModelsData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
