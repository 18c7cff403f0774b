#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/JsonReader.h"
#include "platform/presentation/Sprite.h"

// The flags players show beside their names, by index, and the picture for a player without one.
//
// Data asset "Dataset/FlagsImagesData": { "Flags": [sprite...], "NoFlag": sprite }, a sprite
// being { "Name", "Size": [w, h] }.
class FlagsImagesData {
public:
    static constexpr std::string_view PATH = "Dataset/FlagsImagesData";

    FlagsImagesData() = default;
    FlagsImagesData(std::vector<engine::Sprite> flags, engine::Sprite noFlag)
        : _flags(std::move(flags)), _noFlag(std::move(noFlag)) {}

    // Clamped to [0, count - 1].
    const engine::Sprite& GetFlag(int flagNumber) const;
    // The no-flag picture in 21 draws of 99, otherwise a uniformly random flag.
    const engine::Sprite& GetRandomFlag() const;
    const engine::Sprite& NoFlag() const { return _noFlag; }
    // A saved choice: a negative number stands for no flag.
    const engine::Sprite& GetChosenFlag(int choice) const { return choice < 0 ? _noFlag : GetFlag(choice); }
    int GetNumberOfFlags() const { return static_cast<int>(_flags.size()); }
    const std::vector<engine::Sprite>& Flags() const { return _flags; }

    static std::shared_ptr<const FlagsImagesData> Load(std::string_view path = PATH);
    // For the start-up validation: at least one flag, every picture named with a positive
    // size, no name twice; otherwise engine::ContentError.
    static FlagsImagesData LoadStrict(std::string_view path = PATH);
    static FlagsImagesData FromJson(const engine::JsonReader& data, bool strict);

private:
    std::vector<engine::Sprite> _flags;
    engine::Sprite _noFlag;
};
