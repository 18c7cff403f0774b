/*
 * Turns the arena list of a data asset into Location records and answers index lookups on them.
 * The records keep the order in which the items are read, and that order gives each arena its
 * number.
 */
#include "menus/LocationsData.h"

#include "platform/assets/Assets.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {
// The game moves on to the next arena when the progress bar fills, so it needs two at least.
constexpr std::size_t MIN_LOCATIONS = 2;
}  // namespace

const engine::Template& LocationsData::GetLocationModel(int locNumber) const {
    // A negative number turns into a huge std::size_t, so at() throws std::out_of_range for it
    // just as for a number past the end.
    return _locations.at(static_cast<std::size_t>(locNumber)).LocationModel();
}

const std::string& LocationsData::GetLocationName(int locNumber) const {
    return _locations.at(static_cast<std::size_t>(locNumber)).Name();
}

const engine::Sprite& LocationsData::GetLocationSprite(int locNumber) const {
    return _locations.at(static_cast<std::size_t>(locNumber)).LocationIcon();
}

LocationsData LocationsData::FromJson(const engine::JsonReader& data, bool strict) {
    std::vector<Location> locations;
    // Name falls back to an empty string in both modes; the template and the icon are read under
    // the strict flag.
    for (const engine::JsonReader& item : CatalogueFields::Items(data, "Locations", MIN_LOCATIONS, strict))
        locations.emplace_back(CatalogueFields::Template(item, "LocationModel", strict),
                               CatalogueFields::Sprite(item, "LocationIcon", strict), item.String("Name", ""));
    return LocationsData(std::move(locations));
}

std::shared_ptr<const LocationsData> LocationsData::Load(std::string_view path) {
    return CatalogueCache::Get<LocationsData>(path,
                                              [](const engine::JsonReader& data) { return FromJson(data, false); });
}

LocationsData LocationsData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
