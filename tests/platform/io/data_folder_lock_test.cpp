// The data folder lock: shared inside a process, refused to another process
// (a forked child here, and a second open of the folder, which flock treats
// the same way), and free again once nobody holds it.
#include "platform/io/data_folder_lock.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

// What a fresh process sees when it asks for the folder: the child's exit code
// is the status it got.
FolderLockResult::Status StatusInAnotherProcess(const std::string& folder) {
    pid_t child = ::fork();
    if (child == 0) {
        // As another game would: a descriptor of its own on the folder.
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int rc = fd < 0 ? -1 : ::flock(fd, LOCK_EX | LOCK_NB);
        ::_exit(rc == 0 ? static_cast<int>(FolderLockResult::Status::Held)
                        : static_cast<int>(FolderLockResult::Status::HeldElsewhere));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<FolderLockResult::Status>(WEXITSTATUS(status));
}

TEST(DataFolderLock, OneProcessHoldsTheFolderAndSharesItWithin) {
    TempFolder dir;
    FolderLockResult first = LockDataFolder(dir.path());
    ASSERT_EQ(first.status, FolderLockResult::Status::Held) << first.error;
    // Another spelling of the same folder is the same lock, not a clash with ourselves.
    FolderLockResult second = LockDataFolder(dir.path() + "/.");
    ASSERT_EQ(second.status, FolderLockResult::Status::Held) << second.error;
    EXPECT_EQ(first.lock, second.lock);
    EXPECT_EQ(StatusInAnotherProcess(dir.path()), FolderLockResult::Status::HeldElsewhere);

    first.lock.reset();
    EXPECT_EQ(StatusInAnotherProcess(dir.path()), FolderLockResult::Status::HeldElsewhere);
    second.lock.reset();
    EXPECT_EQ(StatusInAnotherProcess(dir.path()), FolderLockResult::Status::Held);
}

TEST(DataFolderLock, AFolderHeldByAnotherWriterIsRefusedWithTheReason) {
    TempFolder dir;
    // Another process's lock, as flock sees it: a lock through a descriptor of
    // its own.
    int other = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    FolderLockResult refused = LockDataFolder(dir.path());
    EXPECT_EQ(refused.status, FolderLockResult::Status::HeldElsewhere);
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_NE(refused.error.find("another copy"), std::string::npos) << refused.error;
    ::close(other);
    EXPECT_EQ(LockDataFolder(dir.path()).status, FolderLockResult::Status::Held);

    EXPECT_EQ(LockDataFolder(dir.File("missing")).status, FolderLockResult::Status::Unavailable);
}

}  // namespace
