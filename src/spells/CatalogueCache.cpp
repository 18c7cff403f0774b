/*
 * Keeps loaded catalogues in one map keyed by type and path, behind the template Get, which looks
 * up, reads, parses and then stores.
 */
#include "spells/CatalogueCache.h"

#include <map>
#include <utility>

#include "platform/assets/Assets.h"

namespace {
using Key = std::pair<std::type_index, std::string>;
// Built on first call, so it is ready even for callers that run during static initialisation.
std::map<Key, std::shared_ptr<const void>>& Loaded() {
    static std::map<Key, std::shared_ptr<const void>> loaded;
    return loaded;
}
}  // namespace

void CatalogueCache::Clear() { Loaded().clear(); }

// Get casts the untyped result back to T, which holds only because kind is part of the key.
std::shared_ptr<const void> CatalogueCache::Lookup(std::type_index kind, std::string_view path) {
    auto& loaded = Loaded();
    auto it = loaded.find(Key{kind, std::string(path)});
    return it == loaded.end() ? nullptr : it->second;
}

void CatalogueCache::Store(std::type_index kind, std::string_view path, std::shared_ptr<const void> catalogue) {
    Loaded()[Key{kind, std::string(path)}] = std::move(catalogue);
}

std::unique_ptr<engine::JsonReader> CatalogueCache::Read(std::string_view path) {
    try {
        if (!engine::Assets::HasData(path)) return nullptr;
        return std::make_unique<engine::JsonReader>(engine::Assets::LoadData(path));
    } catch (const std::exception&) {
        return nullptr;
    }
}
