#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "menus/CharacterModel.h"
#include "platform/assets/JsonReader.h"

// The characters the player can choose, by index, and the one used until the player chooses.
//
// Data asset "Dataset/CharacterModelsData": { "Models": [character...], "StartModel":
//   character }, a character being { "Name", "CharacterPrefab": template,
//   "CharacterIcon": { "Name": sprite, "Size": [w, h] } }.
class CharacterModelsData {
public:
    static constexpr std::string_view PATH = "Dataset/CharacterModelsData";

    CharacterModelsData() = default;
    CharacterModelsData(std::vector<CharacterModel> models, CharacterModel startModel)
        : _models(std::move(models)), _startModel(std::move(startModel)) {}

    // Any number yields a character: it is clamped to [0, count - 1].
    CharacterModel GetCharacter(int characterModelNumber) const;
    CharacterModel GetStartCharacter() const { return _startModel; }
    // A saved choice: a negative number stands for the wizard every player starts with.
    CharacterModel GetChosenCharacter(int choice) const { return choice < 0 ? _startModel : GetCharacter(choice); }
    int GetNumberOfCharacters() const { return static_cast<int>(_models.size()); }
    const std::vector<CharacterModel>& Models() const { return _models; }

    static std::shared_ptr<const CharacterModelsData> Load(std::string_view path = PATH);
    // For the start-up validation: at least one character, every template registered and
    // holding the hand bone "index_01_r", every icon named; otherwise engine::ContentError.
    static CharacterModelsData LoadStrict(std::string_view path = PATH);
    static CharacterModelsData FromJson(const engine::JsonReader& data, bool strict);

private:
    std::vector<CharacterModel> _models;
    CharacterModel _startModel;
};
