// The real system calls of the saved-file layer.
#include "platform/io/file_syscalls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

// Each call builds a fresh table of plain forwarders, so assigning its result over the shared
// table undoes every replaced entry at once.
FileSyscalls RealFileSyscalls() {
    FileSyscalls s;
    s.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    s.read = [](int fd, void* data, size_t size) { return ::read(fd, data, size); };
    s.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    s.fstat = [](int fd, struct stat* st) { return ::fstat(fd, st); };
    s.fsync = [](int fd) { return ::fsync(fd); };
    s.close = [](int fd) { return ::close(fd); };
    // mkostemp sets close-on-exec as it creates the file, leaving no gap for another thread's exec
    // to inherit the descriptor.
    s.mkstemp = [](char* pattern) { return ::mkostemp(pattern, O_CLOEXEC); };
    s.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    s.unlink = [](const char* path) { return ::unlink(path); };
    return s;
}

FileSyscalls& Syscalls() {
    // Built once on first use, even when threads race; later replacements take no lock.
    static FileSyscalls table = RealFileSyscalls();
    return table;
}

}  // namespace engine
