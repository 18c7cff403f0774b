#include "platform/store/SqliteProfile.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// In a browser the folder is copied to IndexedDB between frames, all files in one
// transaction. A rollback journal exists only inside a transaction, so each copy holds the
// single database file as of its last commit (WAL would be three files copied apart).
constexpr const char* JOURNAL_PRAGMAS = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;";
#else
// WAL with synchronous=FULL: a commit returns after the log has been synced, and a torn
// write at a crash or power loss is rolled back at the next open. fullfsync matters on
// Apple systems only, where plain fsync does not reach the platters.
constexpr const char* JOURNAL_PRAGMAS = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA fullfsync = ON;";
#endif

// Marks a file as a Glyphcast profile in the SQLite header ("GCPF").
constexpr int APPLICATION_ID = 0x47435046;
constexpr int FORMAT_VERSION = 1;
constexpr int KIND_INT = 1;
constexpr int KIND_FLOAT = 2;
constexpr int KIND_STRING = 3;
constexpr int BUSY_TIMEOUT_MS = 2000;

// One row per key. kind 1: an integer in `number`; kind 2: a float's 32-bit pattern in
// `number`; kind 3: a string's bytes in `bytes`. Created in one transaction, so a file is
// either empty or a whole profile.
constexpr const char* CREATE_SCHEMA =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE profile ("
    "  key TEXT NOT NULL PRIMARY KEY,"
    "  kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),"
    "  number INTEGER,"
    "  bytes BLOB"
    ") STRICT;"
    "CREATE TABLE owner (id BLOB NOT NULL, saves INTEGER NOT NULL) STRICT;"
    "INSERT INTO owner VALUES (randomblob(16), 0);"
    "PRAGMA application_id = 1195593798;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The profile's random id and its count of saves, by which it knows its own log (see
// SetAsideForeignSideFiles); added to a profile saved before there were ids.
constexpr const char* ADD_OWNER =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS owner (id BLOB NOT NULL, saves INTEGER NOT NULL) STRICT;"
    "INSERT INTO owner SELECT randomblob(16), 0 WHERE NOT EXISTS (SELECT 1 FROM owner);"
    "COMMIT;";
static_assert(APPLICATION_ID == 1195593798 && FORMAT_VERSION == 1);

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};
constexpr Column COLUMNS[] = {
    {"key", "TEXT", true, true},
    {"kind", "INTEGER", true, false},
    {"number", "INTEGER", false, false},
    {"bytes", "BLOB", false, false},
};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

ProfileError Error(ProfileError::Kind kind, const std::filesystem::path& path, const std::string& what) {
    return ProfileError{kind, path.string() + ": " + what};
}

SaveProblem::Cause CauseOf(int rc, int systemErrno) {
    using Cause = SaveProblem::Cause;
    if (systemErrno == ENOSPC
#ifdef EDQUOT
        || systemErrno == EDQUOT
#endif
    )
        return Cause::DiskFull;
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM) return Cause::ReadOnly;
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return Cause::ReadOnly;
        case SQLITE_FULL:
            return Cause::DiskFull;
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Cause::DeviceError;
        default:
            return Cause::Other;
    }
}

ProfileError SqliteError(const std::filesystem::path& path, sqlite3* db, int rc, const std::string& doing) {
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsDamage(rc)) {
        if ((rc & 0xff) == SQLITE_NOTADB)
            return Error(ProfileError::Kind::Damaged, path, "is not a profile file (" + detail + ")");
        return Error(ProfileError::Kind::Damaged, path, "is damaged (" + detail + ")");
    }
    // SQLite says "disk I/O error" for a full disk too; the system's own error tells them apart.
    const SaveProblem::Cause cause = CauseOf(rc, db ? sqlite3_system_errno(db) : 0);
    const std::string why = cause == SaveProblem::Cause::Other ? "" : ": " + SaveProblem{cause, {}}.Reason();
    return Error(ProfileError::Kind::Unavailable, path, "could not " + doing + why + " (" + detail + ")");
}

// Runs a statement that yields one row of one column; the value is left in `out`.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(raw, 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

bool SameName(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

// Checks that the profile table has exactly the columns this version writes.
std::optional<ProfileError> CheckTable(sqlite3* db, const std::filesystem::path& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return SqliteError(path, db, rc, "read its tables");
    std::size_t count = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (count < std::size(COLUMNS)) {
            const Column& want = COLUMNS[count];
            shapeOk = shapeOk && SameName(ColumnText(raw, 1), want.name) && SameName(ColumnText(raw, 2), want.type) &&
                      (sqlite3_column_int(raw, 3) != 0) == want.notNull &&
                      (sqlite3_column_int(raw, 5) != 0) == want.primaryKey;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) return SqliteError(path, db, rc, "read its tables");
    if (count == 0) return Error(ProfileError::Kind::Damaged, path, "has no profile table");
    if (!shapeOk || count != std::size(COLUMNS))
        return Error(ProfileError::Kind::Damaged, path, "has a profile table with the wrong columns");
    return std::nullopt;
}

std::optional<ProfileError> CheckIntegrity(sqlite3* db, const std::filesystem::path& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return SqliteError(path, db, rc, "check it");
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) return SqliteError(path, db, rc, "check it");
    const std::string verdict = ColumnText(raw, 0);
    if (verdict != "ok") {
        // SQLite's report spans lines; the message is one.
        std::string line = verdict;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        return Error(ProfileError::Kind::Damaged, path, "is damaged (" + line + ")");
    }
    return std::nullopt;
}

// Looks at an existing file without writing to it. Returns whether it is an empty database
// that still needs the profile table, or the reason it cannot be used.
std::optional<ProfileError> Inspect(sqlite3* db, const std::filesystem::path& path, bool& needsSchema) {
    std::int64_t appId = 0, version = 0, objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", appId);
    if (rc != SQLITE_OK) return SqliteError(path, db, rc, "read it");
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return SqliteError(path, db, rc, "read it");
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return SqliteError(path, db, rc, "read it");

    needsSchema = appId == 0 && objects == 0;
    if (needsSchema) return std::nullopt;
    if (appId != APPLICATION_ID)
        return Error(ProfileError::Kind::Damaged, path, "is an SQLite database of another program, not a profile");
    if (version > FORMAT_VERSION)
        return Error(ProfileError::Kind::Unavailable, path,
                     "was saved by a newer version of the game (profile format " + std::to_string(version) +
                         "; this version reads format " + std::to_string(FORMAT_VERSION) + ")");
    if (version != FORMAT_VERSION)
        return Error(ProfileError::Kind::Damaged, path, "has an unknown profile format " + std::to_string(version));
    if (auto err = CheckTable(db, path)) return err;
    return CheckIntegrity(db, path);
}

struct Owner {
    std::string id;
    std::int64_t saves = 0;
};

// The profile's own random id and save count, or nothing when it has none (a file from
// before ids).
std::optional<Owner> ReadOwner(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, saves FROM owner LIMIT 1", -1, &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    StmtHandle stmt(raw);
    if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 0) != SQLITE_BLOB) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(raw, 0));
    return Owner{std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                 sqlite3_column_int64(raw, 1)};
}

std::optional<Owner> OwnerSeenWith(const std::filesystem::path& path, bool withLog) {
    // immutable=1 reads the main file alone, as if no log were beside it.
    std::string uri = "file:";
    for (const char c : path.string()) {
        // The characters a URI path cannot hold as they are.
        if (c == '%' || c == '?' || c == '#') {
            constexpr char HEX[] = "0123456789ABCDEF";
            uri += {'%', HEX[static_cast<unsigned char>(c) >> 4], HEX[c & 0xf]};
        } else {
            uri += c;
        }
    }
    uri += withLog ? "?mode=ro" : "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) return std::nullopt;
    return ReadOwner(raw);
}

// Renames a side file that is not the profile's own to the first unused <side>.foreign-<n>;
// returns the notice, or nothing when it could not be moved (the integrity check then judges
// the profile with it).
std::optional<std::string> MoveAside(const std::filesystem::path& side, const std::string& whose) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n)
        if (aside = side.string() + ".foreign-" + std::to_string(n); !std::filesystem::exists(aside, ec)) break;
    std::filesystem::rename(side, aside, ec);
    if (ec) return std::nullopt;
    return "the file " + side.string() + " belongs to " + whose + "; it was not applied and was kept as " +
           aside.string();
}

bool NonEmpty(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

// SQLite applies whatever log or journal lies beside a database; only the profile's own may be.
// On the desktop a profile keeps a write-ahead log, so a rollback journal beside it is never
// its own.
// Every commit counts itself in the owner row, so a log written for this file shows the main
// file's id and at least its count of saves; a log copied from another profile shows that
// profile's id, and an old log of this one (saved before the main file was last brought up to
// date) a smaller count. Such files are renamed beside the profile, never applied.
std::optional<std::string> SetAsideForeignSideFiles(const std::filesystem::path& path) {
    std::vector<std::string> notices;
    const std::filesystem::path log = path.string() + "-wal";
#ifndef __EMSCRIPTEN__  // the browser's profile keeps a rollback journal (see JOURNAL_PRAGMAS)
    if (const std::filesystem::path journal = path.string() + "-journal"; NonEmpty(journal))
        if (auto notice = MoveAside(journal, "another database (this profile keeps no such journal)"))
            notices.push_back(*notice);
#endif
    if (NonEmpty(log))
        if (const auto own = OwnerSeenWith(path, false)) {
            const auto logged = OwnerSeenWith(path, true);
            if (!(logged && logged->id == own->id && logged->saves >= own->saves)) {
                const bool older = logged && logged->id == own->id;
                if (auto notice = MoveAside(log, older ? "an older state of this profile" : "another profile")) {
                    notices.push_back(*notice);
                    std::error_code ec;
                    std::filesystem::remove(path.string() + "-shm", ec);  // built from that log
                }
            }
        }
    if (notices.empty()) return std::nullopt;
    std::string all;
    for (const std::string& n : notices) all += (all.empty() ? "" : "; ") + n;
    return all;
}

// Rows a hand edit has made unreadable are skipped, so those keys read as missing.
std::optional<ProfileError> LoadValues(sqlite3* db, const std::filesystem::path& path, MemoryProfile& into) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, number, bytes FROM profile", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) return SqliteError(path, db, rc, "read it");
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string key = ColumnText(raw, 0);
        const int kind = sqlite3_column_int(raw, 1);
        const bool hasNumber = sqlite3_column_type(raw, 2) == SQLITE_INTEGER;
        const std::int64_t number = sqlite3_column_int64(raw, 2);
        if (kind == KIND_INT && hasNumber) {
            // Integers edited beyond 32 bits saturate.
            constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            into.Set(key, static_cast<int>(number < lo ? lo : (number > hi ? hi : number)));
        } else if (kind == KIND_FLOAT && hasNumber && number >= 0 && number <= 0xFFFFFFFFll) {
            into.Set(key, std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (kind == KIND_STRING && sqlite3_column_type(raw, 3) != SQLITE_NULL) {
            const void* bytes = sqlite3_column_blob(raw, 3);
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(raw, 3));
            into.Set(key, bytes ? std::string(static_cast<const char*>(bytes), size) : std::string());
        }
    }
    if (rc != SQLITE_DONE) return SqliteError(path, db, rc, "read it");
    return std::nullopt;
}

}  // namespace

SqliteOpenResult SqliteProfile::Open(const std::filesystem::path& path) {
    using Kind = ProfileError::Kind;
    if (path.empty()) return {nullptr, ProfileError{Kind::Unavailable, "no profile path was given"}};

    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        return {nullptr, Error(Kind::Unavailable, path, "is a folder, not a profile file")};
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {nullptr, Error(Kind::Unavailable, path, "is not a regular file")};
    if (!std::filesystem::exists(status) && path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return {nullptr, Error(Kind::Unavailable, path,
                                   "cannot be created: the folder " + path.parent_path().string() +
                                       " could not be made (" + ec.message() + ")")};
    }

    // Taken before SQLite touches the files: a second game must not even fold in the first
    // one's log, let alone set its file aside as damaged.
    ProfileLock::Result locked = ProfileLock::Take(path);
    if (locked.inUse)
        return {nullptr, Error(Kind::InUse, path, "is in use by another Glyphcast that is running")};
    if (!locked.lock) return {nullptr, Error(Kind::Unavailable, path, "could not be locked (" + locked.error + ")")};
    std::optional<std::string> notice = SetAsideForeignSideFiles(path);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) return {nullptr, SqliteError(path, raw, rc, "be opened or created")};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Until the file has been found sound, closing must not fold a log into it or delete the
    // log: a file that is set aside or left alone keeps exactly the bytes it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsSchema = false;
    if (auto err = Inspect(raw, path, needsSchema)) return {nullptr, std::move(err), std::move(notice)};
    const bool needsOwner = !needsSchema && !ReadOwner(raw);

    rc = sqlite3_exec(raw, JOURNAL_PRAGMAS, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return {nullptr, SqliteError(path, raw, rc, "be prepared for writing")};
    if (needsSchema && (rc = sqlite3_exec(raw, CREATE_SCHEMA, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        auto err = SqliteError(path, raw, rc, "be set up as a new profile");
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return {nullptr, std::move(err)};
    }
    // A file that cannot take an id (a read-only one) is used without: its log goes unchecked.
    if (needsOwner && sqlite3_exec(raw, ADD_OWNER, nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    if (needsSchema) SyncFolder(path.parent_path());

    std::unique_ptr<SqliteProfile> profile(new SqliteProfile(db.release(), path, std::move(*locked.lock)));
    if (auto err = LoadValues(profile->_db, path, profile->_values)) return {nullptr, std::move(err)};
    rc = sqlite3_prepare_v3(profile->_db,
                            "INSERT INTO profile (key, kind, number, bytes) VALUES (?1, ?2, ?3, ?4) "
                            "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, number = excluded.number, "
                            "bytes = excluded.bytes",
                            -1, SQLITE_PREPARE_PERSISTENT, &profile->_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(profile->_db, "DELETE FROM profile", -1, SQLITE_PREPARE_PERSISTENT,
                                &profile->_deleteAll, nullptr);
    if (rc != SQLITE_OK) return {nullptr, SqliteError(path, profile->_db, rc, "be prepared for writing")};
    sqlite3_prepare_v3(profile->_db, "UPDATE owner SET saves = saves + 1", -1, SQLITE_PREPARE_PERSISTENT, &profile->_touchOwner,
                       nullptr);
    sqlite3_db_config(profile->_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(profile), std::nullopt, std::move(notice)};
}

void SqliteProfile::SyncFolder(const std::filesystem::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

SqliteProfile::SqliteProfile(sqlite3* db, std::filesystem::path path, ProfileLock lock)
    : _db(db), _path(std::move(path)), _lock(std::move(lock)) {}

SqliteProfile::~SqliteProfile() {
    Save();  // one last try for what a failed save left pending
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_deleteAll);
    sqlite3_finalize(_touchOwner);
    sqlite3_close_v2(_db);
}

bool SqliteProfile::Has(const std::string& key) const { return _values.Has(key); }
int SqliteProfile::ReadInt(const std::string& key) const { return _values.ReadInt(key); }
float SqliteProfile::ReadFloat(const std::string& key) const { return _values.ReadFloat(key); }
std::string SqliteProfile::ReadString(const std::string& key) const { return _values.ReadString(key); }

void SqliteProfile::WriteInt(const std::string& key, int value) { Write(key, value); }
void SqliteProfile::WriteFloat(const std::string& key, float value) { Write(key, value); }
void SqliteProfile::WriteString(const std::string& key, const std::string& value) { Write(key, value); }

void SqliteProfile::Write(const std::string& key, const MemoryProfile::Value& value) {
    _values.Set(key, value);
    _pending.insert(key);
    if (_batchDepth == 0) Save();
}

int SqliteProfile::SaveKey(const std::string& key) {
    const MemoryProfile::Value* value = _values.Find(key);
    if (!value) return SQLITE_DONE;  // erased after it was written
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_int(_upsert, 2, KIND_INT);
        sqlite3_bind_int64(_upsert, 3, *i);
        sqlite3_bind_null(_upsert, 4);
    } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_int(_upsert, 2, KIND_FLOAT);
        sqlite3_bind_int64(_upsert, 3, std::bit_cast<std::uint32_t>(*f));
        sqlite3_bind_null(_upsert, 4);
    } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_int(_upsert, 2, KIND_STRING);
        sqlite3_bind_null(_upsert, 3);
        sqlite3_bind_blob64(_upsert, 4, s.data(), s.size(), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    return rc;
}

void SqliteProfile::Save() {
    if (_pending.empty() && !_erasePending) return;
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::string doing = "start saving";
    if (rc == SQLITE_OK && _touchOwner) {
        // Marks the log as this profile's (see SetAsideForeignSideFiles).
        rc = sqlite3_step(_touchOwner);
        sqlite3_reset(_touchOwner);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_OK && _erasePending) {
        rc = sqlite3_step(_deleteAll);
        sqlite3_reset(_deleteAll);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        doing = "delete the profile's keys";
    }
    for (auto key = _pending.begin(); rc == SQLITE_OK && key != _pending.end(); ++key) {
        rc = SaveKey(*key);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        doing = "save \"" + *key + "\"";
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        doing = "save its changes";
    }
    if (rc == SQLITE_OK) {
        _pending.clear();
        _erasePending = false;
        _problem.reset();
        return;
    }
    const int systemErrno = sqlite3_system_errno(_db);
    _problem = SaveProblem{CauseOf(rc, systemErrno),
                           _path.string() + ": could not " + doing + " (" + sqlite3_errmsg(_db) + ")"};
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteProfile::EraseAll() {
    _values.EraseAll();
    _pending.clear();
    _erasePending = true;
    if (_batchDepth == 0) Save();
}

void SqliteProfile::BeginBatch() { ++_batchDepth; }

void SqliteProfile::EndBatch() {
    if (_batchDepth > 0 && --_batchDepth == 0) Save();
}

void SqliteProfile::Flush() {
    if (_batchDepth == 0) Save();
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
