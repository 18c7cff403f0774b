/*
 * Reads the fields of catalogue data into templates, sprites and lists of items. The three
 * template readers end in Resolve, and both sprite readers end in SpriteItem, so each strict rule
 * is written once. Lenient reading tells CatalogueCache about unknown templates, which decides
 * whether the catalogue being parsed is kept.
 */
#include "spells/CatalogueFields.h"

#include <string>

#include "platform/core/TemplateLibrary.h"
#include "spells/CatalogueCache.h"

namespace {
engine::Template Resolve(const std::string& name, bool strict, const auto& fail) {
    // An empty name is reported in both modes, unlike an unknown one.
    if (name.empty()) fail("must name a template (found an empty name)");
    engine::Template found = engine::TemplateLibrary::Find(name);
    if (strict && !found) fail("names the template \"" + name + "\", which is not registered");
    // CatalogueCache::Get compares this count before and after parsing, and does not store a
    // catalogue that raised it.
    if (!found) CatalogueCache::NoteUnresolved();
    return found;
}
}  // namespace

engine::Template CatalogueFields::TemplateItem(const engine::JsonReader& item, bool strict) {
    // The callback ties the message to the array item itself; Template ties it to the named field
    // instead.
    return Resolve(item.AsString(), strict, [&](const std::string& what) { item.Fail(what); });
}

engine::Template CatalogueFields::Template(const engine::JsonReader& data, std::string_view field, bool strict) {
    return Resolve(data.String(field), strict, [&](const std::string& what) { data.Fail(field, what); });
}

engine::Template CatalogueFields::OptionalTemplate(const engine::JsonReader& data, std::string_view field,
                                                   bool strict) {
    // A missing field does not count as unresolved, so it does not keep a catalogue out of the
    // cache.
    if (!data.Has(field)) return {};
    return Template(data, field, strict);
}

engine::Sprite CatalogueFields::SpriteItem(const engine::JsonReader& item, bool strict) {
    engine::Sprite sprite{item.String("Name"), item.Point("Size")};
    if (strict) {
        if (sprite.name.empty()) item.Fail("Name", "must name a picture (found an empty name)");
        // Written as a negated "greater than" so that NaN is rejected along with zero and negative
        // sizes.
        if (!(sprite.size.x > 0.f && sprite.size.y > 0.f)) item.Fail("Size", "must be a positive width and height");
    }
    return sprite;
}

engine::Sprite CatalogueFields::Sprite(const engine::JsonReader& data, std::string_view field, bool strict) {
    return SpriteItem(data.Object(field), strict);
}

std::vector<engine::JsonReader> CatalogueFields::Items(const engine::JsonReader& data, std::string_view field,
                                                       std::size_t minimum, bool strict) {
    std::vector<engine::JsonReader> items = data.Array(field).Items();
    if (strict && items.size() < minimum)
        data.Fail(field, "must hold at least " + std::to_string(minimum) + (minimum == 1 ? " entry" : " entries") +
                             " (found " + std::to_string(items.size()) + ")");
    return items;
}
