#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/JsonReader.h"
#include "platform/core/Template.h"

// The models an opponent may wear; each new opponent takes one at random.
//
// Data asset "Dataset/CharModelsData": { "CharModels": [template...] }.
class CharModelsData {
public:
    static constexpr std::string_view PATH = "Dataset/CharModelsData";

    CharModelsData() = default;
    explicit CharModelsData(std::vector<engine::Template> charModels) : _charModels(std::move(charModels)) {}

    // Uniform over the models; needs at least one.
    const engine::Template& GetRandomCharacter() const;
    const std::vector<engine::Template>& CharModels() const { return _charModels; }

    static std::shared_ptr<const CharModelsData> Load(std::string_view path = PATH);
    // For the start-up validation: at least one model, every template registered and holding
    // active objects "index_01_r" and "head"; otherwise engine::ContentError.
    static CharModelsData LoadStrict(std::string_view path = PATH);
    static CharModelsData FromJson(const engine::JsonReader& data, bool strict);

private:
    std::vector<engine::Template> _charModels;
};
