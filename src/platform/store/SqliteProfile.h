#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/MemoryProfile.h"
#include "platform/store/ProfileBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteProfile;

// Why a profile file could not be opened. A damaged file (not a database, truncated, another
// program's database, tables of the wrong shape) can be set aside and replaced; an unavailable
// one (no permission, locked, a folder in the way, saved by a newer version) must be left alone.
struct ProfileError {
    enum class Kind { Damaged, Unavailable };
    Kind kind;
    std::string message;  // names the file and what is wrong with it
};

struct SqliteOpenResult {
    std::unique_ptr<SqliteProfile> profile;  // set on success
    std::optional<ProfileError> error;       // set on failure
};

// The persistent profile: one SQLite file holding one table of keys. Every write is its own
// transaction, committed to a write-ahead log with synchronous=FULL, so it has been synced to
// the disk when the setter returns and survives the process being killed or the power failing
// at any moment. Floats are kept as their 32-bit pattern (NaN and infinities come back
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
    // Folds the write-ahead log back into the main file; the writes were durable already.
    void Flush() override;

    // Makes a file created or renamed in `folder` survive a power loss (fsync of the folder).
    static void SyncFolder(const std::filesystem::path& folder);

    const std::filesystem::path& Path() const { return _path; }
    // The last write that could not be saved (disk full, I/O error), or empty. A failed write
    // still changes the values read in this run, so the game carries on consistently.
    const std::string& LastError() const { return _lastError; }

private:
    SqliteProfile(sqlite3* db, std::filesystem::path path);
    void Write(const std::string& key, const MemoryProfile::Value& value);
    void Fail(const std::string& what);

    sqlite3* _db;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    MemoryProfile _values;
    std::string _lastError;
};

}  // namespace engine
