// The system calls the saved-file layer makes, behind one replaceable table,
// so tests can make a real file operation fail the way a phone's storage
// does (EIO, EMFILE, ENOSPC, EINTR) where the real condition cannot be
// arranged (tests may run as root, where permissions do not deny reads).
// The game never changes the table; it always holds the real calls.
#pragma once

#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

struct FileSyscalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* data, size_t size)> read;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd, struct stat* st)> fstat;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(char* pattern)> mkstemp;  // O_CLOEXEC; pattern ends in XXXXXX
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};

// The real POSIX calls.
FileSyscalls RealFileSyscalls();

// The table the file layer uses (main thread and the analytics writer; tests
// change it before the code under test runs).
FileSyscalls& Syscalls();

// Replaces entries of the table for one scope and puts the real calls back
// at its end.
class ScopedFileSyscalls {
public:
    ScopedFileSyscalls() = default;
    ~ScopedFileSyscalls() { Syscalls() = RealFileSyscalls(); }
    ScopedFileSyscalls(const ScopedFileSyscalls&) = delete;
    ScopedFileSyscalls& operator=(const ScopedFileSyscalls&) = delete;
    FileSyscalls& operator*() { return Syscalls(); }
    FileSyscalls* operator->() { return &Syscalls(); }
};

}  // namespace engine
