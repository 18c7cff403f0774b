// Fuzzes the profile loader with any file. Input: a mode byte, then
//   mode 0: the profile file's bytes;
//   mode 1: a two-byte length, the profile file's bytes, then the bytes of its write-ahead log;
//   mode 2: a profile database edited by hand: its format marks, then rows of any key, kind,
//           number (integer, real, text, blob or null) and bytes, in a table of the right shape.
// OpenProfileOrRecover must always give a usable profile. When it reports the file damaged and
// set aside, the kept files hold exactly the bytes that were there; when it keeps the profile in
// memory, the files are left as they were; when it opens the file, the values read back and a
// write survives reopening. SqliteProfile::Open on the same bytes agrees on success or failure.
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "FuzzSupport.h"
#include "platform/store/ProfileRecovery.h"
#include "platform/store/SqliteProfile.h"

namespace {

namespace fs = std::filesystem;

constexpr int GLYPHCAST_ID = 1195593798;
constexpr std::size_t MAX_ROWS = 24;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path Beside(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

void Exec(sqlite3* db, const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// Builds a hand-edited profile database at the path from the input.
void WriteEditedProfile(const fs::path& path, fuzzing::Bytes& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const std::uint8_t marks = in.Byte();
    const int appId = marks & 1 ? GLYPHCAST_ID : static_cast<int>(in.U32());
    const int version = marks & 2 ? 1 : static_cast<int>(static_cast<std::int8_t>(in.Byte()));
    Exec(db, "PRAGMA application_id = " + std::to_string(appId) + "; PRAGMA user_version = " +
                 std::to_string(version) + ";");
    if (marks & 4) Exec(db, "PRAGMA journal_mode = WAL;");
    // The shape the loader checks (names, types, not-null, key), without the kind check a
    // hand edit would drop first.
    Exec(db, "CREATE TABLE profile (key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, number INTEGER, bytes BLOB)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO profile VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    for (std::size_t row = 0; row < MAX_ROWS && !in.Empty(); ++row) {
        const std::string key = in.Text(in.Byte() % 12);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, static_cast<std::int8_t>(in.Byte()));
        const std::uint8_t form = in.Byte();
        switch (form % 5) {
            case 0: sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(in.U64())); break;
            case 1: sqlite3_bind_double(insert, 3, static_cast<double>(in.RawFloat())); break;
            case 2: {
                const std::string text = in.Text(in.Byte() % 16);
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case 3: sqlite3_bind_blob(insert, 3, "\x01\x02", 2, SQLITE_STATIC); break;
            default: sqlite3_bind_null(insert, 3); break;
        }
        if (form & 8) {
            const std::string bytes = in.Text(in.Byte());
            sqlite3_bind_blob(insert, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else if (form & 16) {
            sqlite3_bind_text(insert, 4, "text", 4, SQLITE_STATIC);
        } else {
            sqlite3_bind_null(insert, 4);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void ClearFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzzing::ScratchFolder();
    ClearFolder(folder);
    const fs::path path = folder / "profile.db";
    fuzzing::Bytes in(data, size);
    const int mode = in.Byte() % 3;
    if (mode == 0) {
        WriteFile(path, in.Rest());
    } else if (mode == 1) {
        WriteFile(path, in.Text(in.U16()));
        WriteFile(Beside(path, "-wal"), in.Rest());
    } else {
        WriteEditedProfile(path, in);
    }
    const std::string fileBefore = ReadFile(path);
    const bool hadLog = Exists(Beside(path, "-wal"));
    const std::string logBefore = hadLog ? ReadFile(Beside(path, "-wal")) : std::string();

    // The plain open decides the same way as the recovery after it, and leaves a damaged file
    // as it was.
    bool plainOpened = false;
    {
        engine::SqliteOpenResult plain = engine::SqliteProfile::Open(path);
        plainOpened = plain.profile != nullptr;
        fuzzing::Require(plainOpened != plain.error.has_value(), "an open gives a profile or an error");
        if (plain.error) fuzzing::Require(!plain.error->message.empty(), "an open error says what is wrong");
    }

    engine::RecoveredProfile recovered = engine::OpenProfileOrRecover(path);
    fuzzing::Require(recovered.backend != nullptr, "the recovery always gives a profile");
    const fs::path kept = Beside(path, ".damaged-1");
    if (recovered.notice && recovered.persistent) {
        // Set aside: the old bytes are all in the kept files.
        fuzzing::Require(!plainOpened, "a file that opened is never set aside");
        fuzzing::Require(ReadFile(kept) == fileBefore, "the damaged file is kept byte for byte");
        if (hadLog)
            fuzzing::Require(ReadFile(Beside(kept, "-wal")) == logBefore, "the damaged file's log is kept byte for byte");
    } else if (!recovered.persistent) {
        // Kept in memory: the files were left alone.
        fuzzing::Require(ReadFile(path) == fileBefore, "a profile that cannot be used is left as it was");
        if (hadLog) fuzzing::Require(ReadFile(Beside(path, "-wal")) == logBefore, "its log is left as it was");
    } else {
        fuzzing::Require(plainOpened, "the recovery opens what the plain open opened");
    }

    engine::ProfileBackend& profile = *recovered.backend;
    for (const char* key : {"", "PlayerCoins", "PlayerName", "PlayerReward", "k"}) {
        (void)profile.Has(key);
        (void)profile.ReadInt(key);
        (void)profile.ReadFloat(key);
        (void)profile.ReadString(key);
    }
    profile.WriteInt("FuzzWrite", 12345);
    profile.WriteString("FuzzText", std::string("\0\xff", 2));
    fuzzing::Require(profile.ReadInt("FuzzWrite") == 12345, "a write reads back at once");
    if (recovered.persistent) {
        recovered.backend.reset();
        engine::SqliteOpenResult again = engine::SqliteProfile::Open(path);
        fuzzing::Require(again.profile != nullptr, "a profile the game wrote opens again");
        fuzzing::Require(again.profile->ReadInt("FuzzWrite") == 12345, "a write survives reopening");
        fuzzing::Require(again.profile->ReadString("FuzzText") == std::string("\0\xff", 2), "bytes survive reopening");
    }
    return 0;
}
