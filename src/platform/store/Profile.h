#pragma once

#include <memory>
#include <string>

#include "platform/store/ProfileBackend.h"

namespace engine {

// The saved profile as the game sees it: one store for the whole run, reached from anywhere.
// Its verbs say what happens to the store: Has asks whether a key is stored, ReadInt, ReadFloat
// and ReadString read a value (0 or "" when the key is missing), WriteInt, WriteFloat and
// WriteString store one at once, and EraseAll empties the whole profile.
// One player action that changes several keys (a purchase, a claimed reward, a reset) writes
// them inside a Profile::Batch, so they are saved together or not at all.
// Until the front end hands it a store with Use(), it keeps values in memory only.
class Profile {
public:
    // While one is alive, writes are held and saved together when the outermost one ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ProfileBackend* _backend;
    };

    // Replaces the store; a null store means a fresh in-memory one. The old store is closed.
    static void Use(std::unique_ptr<ProfileBackend> backend);
    static ProfileBackend& Backend();

    static bool Has(const std::string& key);
    static int ReadInt(const std::string& key);
    static float ReadFloat(const std::string& key);
    static std::string ReadString(const std::string& key);
    static void WriteInt(const std::string& key, int value);
    static void WriteFloat(const std::string& key, float value);
    static void WriteString(const std::string& key, const std::string& value);
    static void EraseAll();
    // Why saving fails at the moment, or nothing when all is saved (see ProfileBackend).
    static std::optional<SaveProblem> LastSaveProblem();
    // For the front end's background and terminate events; safe to call at any time.
    static void Flush();
};

}  // namespace engine
