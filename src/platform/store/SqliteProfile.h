#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/store/MemoryProfile.h"
#include "platform/store/ProfileBackend.h"
#include "platform/store/ProfileLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteProfile;

// Why a profile file could not be opened. A damaged file (not a database, truncated, another
// program's database, tables of the wrong shape) can be set aside and replaced; an unavailable
// one (no permission, locked, a folder in the way, saved by a newer version) must be left alone,
// and so must one in use by another running game.
struct ProfileError {
    enum class Kind { Damaged, Unavailable, InUse };
    Kind kind;
    std::string message;  // names the file and what is wrong with it
};

struct SqliteOpenResult {
    std::unique_ptr<SqliteProfile> profile;  // set on success
    std::optional<ProfileError> error;       // set on failure
    std::optional<std::string> notice = {};  // something set aside on the way, for the player
};

// The persistent profile: one SQLite file holding one table of keys, and the profile's random
// id with its count of saves, by which it knows its own log: a log or journal beside it that
// is not its own is set aside at open, never applied. Every write outside a
// batch, and every batch, is one transaction, committed to a write-ahead log with
// synchronous=FULL, so it has been synced to the disk when the call returns and survives the
// process being killed or the power failing at any moment. A save that fails (read-only file,
// full disk, I/O error) is rolled back whole; its keys stay pending in memory and are saved
// again, with the next write, in that write's transaction. While it is open the profile holds
// its lock file, so a second game process cannot open it. Floats are kept as their 32-bit pattern (NaN and infinities come back
// exactly) and strings as blobs (any bytes, any size SQLite allows). Reads come from an
// in-memory copy loaded when the file is opened.
class SqliteProfile final : public ProfileBackend {
public:
    // Opens the profile at `path`, creating it (and its folder) when there is no file yet.
    static SqliteOpenResult Open(const std::filesystem::path& path);

    SqliteProfile(const SqliteProfile&) = delete;
    SqliteProfile& operator=(const SqliteProfile&) = delete;
    ~SqliteProfile() override;

    bool Has(const std::string& key) const override;
    int ReadInt(const std::string& key) const override;
    float ReadFloat(const std::string& key) const override;
    std::string ReadString(const std::string& key) const override;
    void WriteInt(const std::string& key, int value) override;
    void WriteFloat(const std::string& key, float value) override;
    void WriteString(const std::string& key, const std::string& value) override;
    void EraseAll() override;
    void BeginBatch() override;
    void EndBatch() override;
    std::optional<SaveProblem> LastSaveProblem() const override { return _problem; }
    // Saves what is pending, then folds the write-ahead log back into the main file; the writes were durable already.
    void Flush() override;

    // Makes a file created or renamed in `folder` survive a power loss (fsync of the folder).
    static void SyncFolder(const std::filesystem::path& folder);

    const std::filesystem::path& Path() const { return _path; }
    // The detail of the latest failed save, or empty once a save has succeeded again. A failed
    // write still changes the values read in this run, so the game carries on consistently.
    std::string LastError() const { return _problem ? _problem->detail : std::string(); }

private:
    SqliteProfile(sqlite3* db, std::filesystem::path path, ProfileLock lock);
    void Write(const std::string& key, const MemoryProfile::Value& value);
    // Writes every pending change in one transaction; on failure keeps them pending.
    void Save();
    int SaveKey(const std::string& key);

    sqlite3* _db;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _touchOwner = nullptr;  // null for a profile without an id
    std::filesystem::path _path;
    ProfileLock _lock;
    MemoryProfile _values;
    std::set<std::string> _pending;  // keys changed in memory and not yet on disk
    bool _erasePending = false;      // an EraseAll not yet on disk (it comes before _pending)
    int _batchDepth = 0;
    std::optional<SaveProblem> _problem;
};

}  // namespace engine
