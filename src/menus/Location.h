#pragma once

#include <string>

#include "platform/core/Template.h"
#include "platform/presentation/Sprite.h"

// One arena: the scenery copied into the scene while it is the current arena, its icon on
// the progress bar and the name its arrival is announced with. A value record.
class Location {
public:
    Location() = default;
    Location(engine::Template locationModel, engine::Sprite locationIcon, std::string name = {})
        : _locationModel(std::move(locationModel)), _locationIcon(std::move(locationIcon)), _name(std::move(name)) {}

    const engine::Template& LocationModel() const { return _locationModel; }
    const engine::Sprite& LocationIcon() const { return _locationIcon; }
    const std::string& Name() const { return _name; }

private:
    engine::Template _locationModel;
    engine::Sprite _locationIcon;
    std::string _name;
};
