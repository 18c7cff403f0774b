#pragma once

#include <memory>
#include <string>

#include "platform/store/ProfileBackend.h"

namespace engine {

// The saved profile as the game sees it: one store for the whole run, reached from anywhere.
// Until the front end hands it a store with Use(), it keeps values in memory only.
class Profile {
public:
    // Replaces the store; a null store means a fresh in-memory one. The old store is closed.
    static void Use(std::unique_ptr<ProfileBackend> backend);
    static ProfileBackend& Backend();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteAll();
    // For the front end's background and terminate events; safe to call at any time.
    static void Flush();
};

}  // namespace engine
