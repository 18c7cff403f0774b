#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "menus/Location.h"
#include "platform/assets/JsonReader.h"

// The arenas in unlock order; index 0 is the first arena.
//
// Data asset "Dataset/LocationsData": { "Locations": [ { "Name", "LocationModel": template,
//   "LocationIcon": { "Name": sprite, "Size": [w, h] } }... ] }.
class LocationsData {
public:
    static constexpr std::string_view PATH = "Dataset/LocationsData";

    LocationsData() = default;
    explicit LocationsData(std::vector<Location> locations) : _locations(std::move(locations)) {}

    int GetNumberOfLocations() const { return static_cast<int>(_locations.size()); }
    // The caller keeps locNumber in [0, count).
    const engine::Template& GetLocationModel(int locNumber) const;
    const engine::Sprite& GetLocationSprite(int locNumber) const;
    // The arena's name as the content gives it (may be empty).
    const std::string& GetLocationName(int locNumber) const;
    const std::vector<Location>& Locations() const { return _locations; }

    // The shared catalogue at the path, loaded once; none when the asset is missing or faulty.
    static std::shared_ptr<const LocationsData> Load(std::string_view path = PATH);
    // For the start-up validation: at least two arenas, every template registered, every
    // icon named with a positive size; otherwise engine::ContentError naming file and field.
    static LocationsData LoadStrict(std::string_view path = PATH);
    static LocationsData FromJson(const engine::JsonReader& data, bool strict);

private:
    std::vector<Location> _locations;
};
