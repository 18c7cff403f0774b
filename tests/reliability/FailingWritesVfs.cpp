/*
 * Puts a thin layer between SQLite and the system's file access. The constructor registers a table
 * of functions as the default; a database opened after that gets its files through Open, which
 * pairs each with the system's own file object. Calls on such a file go to its partner, except
 * that writes, truncations and syncs first look at a shared flag and return an error while it is
 * set. The state is global to the process, because SQLite calls plain functions that carry no
 * object of this class.
 */
#include "FailingWritesVfs.h"

#include <atomic>

namespace reltest {
namespace {

// Read on every call, so arming also affects files that are already open. Atomic, so one thread
// may arm while another is writing.
std::atomic<bool> failing{false};
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};

// Our file: the system's file follows it in the same allocation.
struct File {
    // Must stay first: SQLite only sees a sqlite3_file pointer, and the cast back to File relies
    // on both having the same address.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Inner(f)->pMethods->xRead(Inner(f), p, n, at); }
// An armed write returns before the system's file is touched, so nothing of it lands, not even a
// part.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (failing) return SQLITE_IOERR_WRITE;
    return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (failing) return SQLITE_IOERR_TRUNCATE;
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (failing) return SQLITE_IOERR_FSYNC;
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

// Version 2: no memory-mapped reads, so every write goes through Write.
const sqlite3_io_methods METHODS = {2,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    nullptr,
                                    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Points just past our own struct: if File takes 16 bytes, the system's object begins at byte
    // 16 of the block SQLite allocated.
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours is set only
    // if the system's file has methods to forward to.
    file->base.pMethods = file->inner->pMethods ? &METHODS : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

}  // namespace

FailingWritesVfs::FailingWritesVfs() {
    // Must come before the registration below: afterwards the default would be the shim itself,
    // and every call would recurse without end.
    real = sqlite3_vfs_find(nullptr);
    shim = sqlite3_vfs{};
    shim.iVersion = 2;
    // SQLite allocates this many bytes per file, so it has to cover both objects; otherwise the
    // system's part would overrun the block.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "glyphcast-failing-writes";
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    shim.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&shim, 1);
}

FailingWritesVfs::~FailingWritesVfs() {
    // The flag outlives the object, so it is cleared here to let the next instance start with
    // working writes.
    failing = false;
    sqlite3_vfs_unregister(&shim);
}

void FailingWritesVfs::Arm(bool on) { failing = on; }

}  // namespace reltest
