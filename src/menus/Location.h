#pragma once

#include "platform/core/Template.h"
#include "platform/presentation/Sprite.h"

// One arena: the scenery copied into the scene while it is the current arena, and its icon on
// the progress bar. A value record.
class Location {
public:
    Location() = default;
    Location(engine::Template locationModel, engine::Sprite locationIcon)
        : _locationModel(std::move(locationModel)), _locationIcon(std::move(locationIcon)) {}

    const engine::Template& LocationModel() const { return _locationModel; }
    const engine::Sprite& LocationIcon() const { return _locationIcon; }

private:
    engine::Template _locationModel;
    engine::Sprite _locationIcon;
};
