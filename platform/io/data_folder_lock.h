// One writer per data folder. The game, the headless tool and the save tool
// each take an advisory lock on the data folder before they write to it; a
// second process on the same folder finds it taken and must not write (it
// may still read). The lock is shared by everything in this process that
// asks for the same folder, and held for as long as any of them keeps its
// handle (the progress store keeps its handle for the whole application run).
#pragma once

#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    friend struct DataFolderLockAccess;
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

struct FolderLockResult {
    enum class Status {
        Held,             // this process may write; keep `lock` alive while it does
        HeldElsewhere,    // another process writes to this folder: do not write
        Unavailable,      // no lock could be taken (folder unreadable, no lock support)
    };
    Status status = Status::Unavailable;
    std::shared_ptr<DataFolderLock> lock;  // set when Held
    std::string error;                     // why, when not Held
};

// Takes (or shares this process's) lock on folder without waiting.
FolderLockResult LockDataFolder(const std::string& folder);

}  // namespace engine
