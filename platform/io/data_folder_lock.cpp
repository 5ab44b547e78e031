// The data folder lock: flock() on the folder itself, so no lock file is left
// behind and the lock dies with the process, however it ends (kill -9 too).
#include "platform/io/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

struct DataFolderLockAccess {
    static std::shared_ptr<DataFolderLock> Make(int fd) { return std::shared_ptr<DataFolderLock>(new DataFolderLock(fd)); }
};

namespace {

// Keyed by the folder's device and inode, not its spelling: a second flock
// on another descriptor of the same folder would fail against ourselves.
using FolderId = std::pair<dev_t, ino_t>;

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::map<FolderId, std::weak_ptr<DataFolderLock>>& Registry() {
    static std::map<FolderId, std::weak_ptr<DataFolderLock>> held;
    return held;
}

}  // namespace

DataFolderLock::~DataFolderLock() { ::close(fd_); }  // closing releases the flock

FolderLockResult LockDataFolder(const std::string& folder) {
    FolderLockResult result;
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = "cannot open data folder " + folder + ": " + std::strerror(errno);
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.error = "cannot stat data folder " + folder + ": " + std::strerror(errno);
        ::close(fd);
        return result;
    }
    std::lock_guard guard(RegistryMutex());
    const FolderId id{st.st_dev, st.st_ino};
    if (auto it = Registry().find(id); it != Registry().end()) {
        if (std::shared_ptr<DataFolderLock> shared = it->second.lock()) {
            ::close(fd);
            result.status = FolderLockResult::Status::Held;
            result.lock = std::move(shared);
            return result;
        }
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int code = errno;
        ::close(fd);
        result.status = code == EWOULDBLOCK ? FolderLockResult::Status::HeldElsewhere
                                            : FolderLockResult::Status::Unavailable;
        result.error = code == EWOULDBLOCK ? "another copy of the game or a tool is using the data folder " + folder
                                           : "cannot lock data folder " + folder + ": " + std::strerror(code);
        return result;
    }
    result.status = FolderLockResult::Status::Held;
    result.lock = DataFolderLockAccess::Make(fd);
    Registry()[id] = result.lock;
    return result;
}

}  // namespace engine
