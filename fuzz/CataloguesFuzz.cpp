// Fuzzes the content catalogues' loaders (FromJson, strict and not) with any JSON document.
// Input: a byte choosing the catalogue, a byte whose lowest bit asks for the strict checks,
// then the document's text. A loader may refuse a document only with a ContentError; what it
// accepts must be usable through the catalogue's own accessors, and a strict load must hold
// what the strict checks promise.
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "menus/CharModelsData.h"
#include "menus/CharacterModelsData.h"
#include "menus/ConstructionElementsData.h"
#include "menus/FlagsImagesData.h"
#include "menus/LocationsData.h"
#include "platform/assets/ContentError.h"
#include "platform/core/Random.h"
#include "spells/SpellPatternsData.h"

namespace {

// Handed unclamped to the accessors that take a number, so negative values, zero, numbers past the
// end and both ends of int must all be answered. The two extremes also reach any arithmetic done
// on the number, where INT_MIN - 1 or INT_MAX + 1 would overflow.
constexpr int PROBES[] = {INT_MIN, -1, 0, 1, 2, 3, 1000, INT_MAX};

// Only level 1 has to be filled under the strict checks; level 2 may be empty even then, which is
// why the two levels are guarded separately below.
void UseSpells(const SpellPatternsData& data, bool strict) {
    if (strict) fuzzing::Require(!data.Level1().empty(), "a strict spell catalogue has spells in level 1");
    for (const auto* level : {&data.Level1(), &data.Level2()})
        for (const SpellPattern& spell : *level) {
            // The catalogue hands its spells out as const, so the duration is asked of a copy. It
            // is asked in both modes, so a spell from a lenient load must be able to answer too.
            SpellPattern copy = spell;
            const float explosion = copy.GetExplosionDuration();
            if (strict) {
                fuzzing::Require(spell.PatternPoints().size() >= 2, "a strict spell has two points or more");
                // A NaN timing fails here as well, since every comparison with NaN is false.
                fuzzing::Require(spell.DelayBeforeProjectileLaunch() >= 0.f && spell.ProjectileFloatingTime() >= 0.f,
                                 "strict timings are not negative");
                fuzzing::Require(explosion > spell.DelayBeforeProjectileLaunch(),
                                 "a strict spell lands before it is removed");
                fuzzing::Require(spell.SpellDamage() > 0.f, "a strict spell does damage");
            }
        }
    // Drawing or picking from an empty level is not part of the contract, so both calls wait for
    // at least one spell.
    if (!data.Level1().empty()) {
        (void)data.GetRandomSpell();
        for (int n : PROBES) (void)data.GetSpell(1, n);
    }
    if (!data.Level2().empty())
        for (int n : PROBES) (void)data.GetSpell(2, n);
}

void UseLocations(const LocationsData& data, bool strict) {
    if (strict) fuzzing::Require(data.GetNumberOfLocations() >= 2, "a strict arena list has two arenas or more");
    // Indices stay within 0 to count - 1; unlike the numbered accessors elsewhere, these two are
    // not probed outside their range.
    for (int i = 0; i < data.GetNumberOfLocations(); ++i) {
        (void)data.GetLocationModel(i);
        const engine::Sprite& icon = data.GetLocationSprite(i);
        if (strict) fuzzing::Require(!icon.name.empty(), "a strict arena icon has a name");
    }
}

// The start character is asked for before the list is known to hold anything, so that call has to
// work on an empty catalogue too.
void UseCharacters(const CharacterModelsData& data, bool strict) {
    (void)data.GetStartCharacter();
    if (strict) fuzzing::Require(!data.Models().empty(), "a strict character list has characters");
    if (!data.Models().empty())
        for (int n : PROBES) (void)data.GetCharacter(n);
}

// Takes no strict flag because no strict promise is checked for flags: an empty list is accepted
// in either mode.
void UseFlags(const FlagsImagesData& data) {
    if (data.Flags().empty()) return;
    for (int n : PROBES) (void)data.GetFlag(n);
    for (int i = 0; i < 4; ++i) (void)data.GetRandomFlag();
}

void UseOpponents(const CharModelsData& data, bool strict) {
    if (strict) fuzzing::Require(!data.CharModels().empty(), "a strict opponent list has models");
    if (!data.CharModels().empty()) (void)data.GetRandomCharacter();
}

void UseConstruction(const ConstructionElementsData& data, bool strict) {
    if (strict) fuzzing::Require(!data.WandModels().empty(), "strict construction pieces have a wand");
    if (!data.WandModels().empty()) (void)data.GetRandomWand();
    (void)data.GetTextPrefab("Player");
    (void)data.GetTextPrefab("Enemy");
}

}  // namespace

// libFuzzer calls this once, before the first input. The generator is seeded here and not per
// input, so the random picks an input gets depend on the inputs run before it in the same process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::RegisterStandInContent();
    engine::Random::InitState(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Bytes in(data, size);
    // The two control bytes must be read before Rest() takes what remains. For example, bytes 7
    // and 3 followed by {} give catalogue 1 (7 % 6), strict (3 & 1), and the document {}.
    const int catalogue = in.Byte() % 6;
    const bool strict = in.Byte() & 1;
    // With exceptions off, malformed text comes back as a discarded value, and the input ends
    // there. An empty input takes the same way out.
    nlohmann::json document = nlohmann::json::parse(in.Rest(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    const engine::JsonReader reader(std::move(document), "fuzz.json");
    // The accessors run inside the try as well, so a ContentError from one of them is held to the
    // same rule as one from the loader. Any other exception escapes and ends the run.
    try {
        switch (catalogue) {
            case 0:
                UseSpells(SpellPatternsData::FromJson(reader, strict), strict);
                break;
            case 1:
                UseLocations(LocationsData::FromJson(reader, strict), strict);
                break;
            case 2:
                UseCharacters(CharacterModelsData::FromJson(reader, strict), strict);
                break;
            case 3:
                UseOpponents(CharModelsData::FromJson(reader, strict), strict);
                break;
            case 4:
                UseFlags(FlagsImagesData::FromJson(reader, strict));
                break;
            default:
                UseConstruction(ConstructionElementsData::FromJson(reader, strict), strict);
                break;
        }
    } catch (const engine::ContentError& e) {
        // The name looked for is the one given to the reader above; the two must stay the same.
        fuzzing::Require(std::string(e.what()).find("fuzz.json") != std::string::npos, "a content error names the file");
    }
    return 0;
}
