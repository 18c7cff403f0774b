#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/assets/JsonReader.h"

// The loaded catalogues of the run, one shared instance per kind and asset path. A catalogue
// is read the first time someone asks for it and then handed to every user. A catalogue that
// is missing or cannot be read gives none (the start-up validation is what reports faulty
// content, with the strict loaders). A catalogue naming templates that are not registered yet
// is handed out as it is but not kept, so a later request, after the content has registered
// its templates, reads it again.
class CatalogueCache {
public:
    // The catalogue of kind T at the asset path, built with `parse` on first use.
    template <class T>
    static std::shared_ptr<const T> Get(std::string_view path,
                                        const std::function<T(const engine::JsonReader&)>& parse) {
        if (auto found = Lookup(typeid(T), path)) return std::static_pointer_cast<const T>(found);
        auto reader = Read(path);
        if (!reader) return nullptr;
        const long unresolvedBefore = _unresolved;
        std::shared_ptr<const T> loaded;
        try {
            loaded = std::make_shared<const T>(parse(*reader));
        } catch (const std::exception&) {
            return nullptr;
        }
        if (_unresolved == unresolvedBefore) Store(typeid(T), path, loaded);
        return loaded;
    }

    // Forgets every loaded catalogue.
    static void Clear();
    // Called by the lenient readers for a name that nothing is registered under.
    static void NoteUnresolved() { ++_unresolved; }

private:
    static std::shared_ptr<const void> Lookup(std::type_index kind, std::string_view path);
    static void Store(std::type_index kind, std::string_view path, std::shared_ptr<const void> catalogue);
    // The asset's reader, or none when it is missing or unreadable.
    static std::unique_ptr<engine::JsonReader> Read(std::string_view path);

    static inline long _unresolved = 0;
};
