#pragma once
// An SQLite file-system layer over the system's own whose writes fail with an I/O error while
// it is armed, as a failing disk's would. Installed as the default for as long as it lives.

#include <sqlite3.h>

namespace reltest {

class FailingWritesVfs {
public:
    FailingWritesVfs();
    ~FailingWritesVfs();
    FailingWritesVfs(const FailingWritesVfs&) = delete;
    FailingWritesVfs& operator=(const FailingWritesVfs&) = delete;

    static void Arm(bool failing);
};

}  // namespace reltest
