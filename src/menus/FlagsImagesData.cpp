/*
 * Parses a list of flag sprites plus one no-flag picture, and picks from them by index or at
 * random. Load shares a leniently read catalogue through CatalogueCache; LoadStrict reads the
 * asset itself with the checks on.
 */
#include "menus/FlagsImagesData.h"

#include <algorithm>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "spells/CatalogueCache.h"
#include "spells/CatalogueFields.h"

namespace {
// r is drawn from 0 to 98; 0 to 20 show no flag, 21 chances in 99.
constexpr int FLAG_ROLL_END = 99;
constexpr int NO_FLAG_UP_TO = 20;
}  // namespace

const engine::Sprite& FlagsImagesData::GetFlag(int flagNumber) const {
    const int last = static_cast<int>(_flags.size()) - 1;
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs its low bound not
    // to exceed the high one. With 5 flags, 9 gives index 4; with none, index 0 makes at() throw.
    return _flags.at(static_cast<std::size_t>(std::clamp(flagNumber, 0, std::max(last, 0))));
}

const engine::Sprite& FlagsImagesData::GetRandomFlag() const {
    if (engine::Random::Range(0, FLAG_ROLL_END) <= NO_FLAG_UP_TO) return _noFlag;
    return _flags.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_flags.size()))));
}

FlagsImagesData FlagsImagesData::FromJson(const engine::JsonReader& data, bool strict) {
    std::vector<engine::Sprite> flags;
    std::set<std::string> seen;
    for (const engine::JsonReader& item : CatalogueFields::Items(data, "Flags", 1, strict)) {
        engine::Sprite flag = CatalogueFields::SpriteItem(item, strict);
        // Names are gathered in strict mode only, and before the flag is moved from; the no-flag
        // check below needs the full set.
        if (strict && !seen.insert(flag.name).second) item.Fail("Name", "repeats the flag \"" + flag.name + "\"");
        flags.push_back(std::move(flag));
    }
    engine::Sprite noFlag = CatalogueFields::Sprite(data, "NoFlag", strict);
    if (strict && seen.count(noFlag.name)) data.Fail("NoFlag", "must be a picture of its own, not one of the flags");
    return FlagsImagesData(std::move(flags), std::move(noFlag));
}

std::shared_ptr<const FlagsImagesData> FlagsImagesData::Load(std::string_view path) {
    return CatalogueCache::Get<FlagsImagesData>(path,
                                                [](const engine::JsonReader& data) { return FromJson(data, false); });
}

FlagsImagesData FlagsImagesData::LoadStrict(std::string_view path) {
    return FromJson(engine::Assets::LoadData(path), true);
}
