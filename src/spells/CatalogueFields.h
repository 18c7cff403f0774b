#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/JsonReader.h"
#include "platform/core/Template.h"
#include "platform/presentation/Sprite.h"

// How the catalogues' data files name their content: templates by their name in the
// TemplateLibrary, pictures as { "Name", "Size": [w, h] } in pixels. Strict reading (the
// start-up validation) rejects a name that no template is registered under and a picture
// without a name or a positive size; otherwise an unknown template reads as unset.
class CatalogueFields {
public:
    static engine::Template Template(const engine::JsonReader& data, std::string_view field, bool strict);
    // Unset when the field is missing.
    static engine::Template OptionalTemplate(const engine::JsonReader& data, std::string_view field, bool strict);
    // An item of an array of template names.
    static engine::Template TemplateItem(const engine::JsonReader& item, bool strict);
    static engine::Sprite Sprite(const engine::JsonReader& data, std::string_view field, bool strict);
    static engine::Sprite SpriteItem(const engine::JsonReader& item, bool strict);
    // The items of an array field; strict reading wants at least `minimum`.
    static std::vector<engine::JsonReader> Items(const engine::JsonReader& data, std::string_view field,
                                                 std::size_t minimum, bool strict);
};
