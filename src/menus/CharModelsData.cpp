/*
 * Reads the opponent models from a JSON catalogue and hands out one at random. Both loaders go
 * through FromJson: Load takes the lenient path by way of the catalogue cache, while LoadStrict
 * reads the asset itself and also checks each model's parts.
 */
#include "menus/CharModelsData.h"

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {
// What an opponent needs of its model: the wand's hand bone and the head its panel follows.
constexpr const char* REQUIRED_PARTS[] = {"index_01_r", "head"};
}  // namespace

const engine::Template& CharModelsData::GetRandomCharacter() const {
    // An empty list makes at() throw std::out_of_range, so a default-constructed object must not
    // be asked for a character.
    return _charModels.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_charModels.size()))));
}

CharModelsData CharModelsData::FromJson(const engine::JsonReader& data, bool strict) {
    std::vector<engine::Template> models;
    for (const engine::JsonReader& item : CatalogueFields::Items(data, "CharModels", 1, strict)) {
        engine::Template model = CatalogueFields::TemplateItem(item, strict);
        // Checked only in strict mode, so a model lacking a part is reported at validation, with
        // the template's name, while Load accepts it without this check.
        if (strict)
            for (const char* part : REQUIRED_PARTS)
                if (!model.MutableRoot()->FindInHierarchy(part))
                    item.Fail("names the template \"" + item.AsString() + "\", which has no active \"" + part +
                              "\" object");
        models.push_back(std::move(model));
    }
    return CharModelsData(std::move(models));
}

std::shared_ptr<const CharModelsData> CharModelsData::Load(std::string_view path) {
    return CatalogueCache::Get<CharModelsData>(path,
                                               [](const engine::JsonReader& data) { return FromJson(data, false); });
}

CharModelsData CharModelsData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
