#pragma once

#include "platform/core/Template.h"
#include "platform/presentation/Sprite.h"

// One character the player can choose: the model copied under the player's duellist and its
// picture in the menu.
class CharacterModel {
public:
    engine::Template CharacterPrefab;
    engine::Sprite CharacterIcon;
};
