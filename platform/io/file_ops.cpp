// POSIX implementation of the saved-file operations.
#include "platform/io/file_ops.h"

#include "platform/io/file_syscalls.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Errno(const char* what, const std::string& path, int code) {
    return std::string(what) + " " + path + ": " + std::strerror(code);
}

// open() that retries when a signal interrupts it.
int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    for (;;) {
        int fd = Syscalls().open(path.c_str(), flags, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// Writes everything or fails with errno set; a write that takes nothing is a
// full device, not a reason to spin.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = Syscalls().write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

FileRead ReadFileLimited(const std::string& path, size_t maxBytes) {
    FileRead result;
    auto fail = [&](const char* what) {
        result.errorCode = errno;
        result.error = Errno(what, path, result.errorCode);
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer forever. It changes nothing for a regular file's reads.
    int fd = OpenRetrying(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = FileRead::Status::Missing;
        } else {
            fail("cannot open");
        }
        return result;
    }
    struct stat st;
    if (Syscalls().fstat(fd, &st) != 0) {
        fail("cannot stat");
    } else if (!S_ISREG(st.st_mode)) {
        result.error = path + " is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.status = FileRead::Status::TooLarge;
        result.error = path + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                       " a saved file may have";
    } else {
        result.bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        bool failed = false;
        while (got < result.bytes.size()) {
            ssize_t n = Syscalls().read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fail("cannot read");
                failed = true;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (!failed && got != result.bytes.size()) result.error = "short read of " + path;
        if (failed || got != result.bytes.size()) {
            result.bytes.clear();
        } else {
            result.status = FileRead::Status::Ok;
        }
    }
    Syscalls().close(fd);
    return result;
}

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    // A name of this save's own: two writers never share (and truncate) one
    // temporary file, and whatever sits at an old temporary name is no obstacle.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = Syscalls().mkstemp(temp.data());
    if (fd < 0) return Errno("cannot create", path + ".tmp-*", errno);
    ::fchmod(fd, 0644);  // mkstemp makes 0600; the save was always readable like any other file
    std::string error;
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        error = Errno("cannot write", temp, errno);
    } else if (Syscalls().fsync(fd) != 0) {
        error = Errno("cannot flush", temp, errno);
    }
    if (Syscalls().close(fd) != 0 && error.empty()) error = Errno("cannot close", temp, errno);
    if (error.empty() && Syscalls().rename(temp.c_str(), path.c_str()) != 0) error = Errno("cannot replace", path, errno);
    if (!error.empty()) {
        Syscalls().unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here still leaves a whole file.
    int dir = OpenRetrying(FolderOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        Syscalls().fsync(dir);
        Syscalls().close(dir);
    }
    return {};
}

int RemoveLeftoverTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = NameOf(path) + ".tmp-";
    const std::string older = NameOf(path) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0 && name != older) continue;
        struct stat st;
        const std::string full = folder + "/" + name;
        // Folders at these names are someone else's; saves no longer need the names.
        if (::lstat(full.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) leftovers.push_back(full);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& full : leftovers) removed += Syscalls().unlink(full.c_str()) == 0 ? 1 : 0;
    return removed;
}

std::string MoveAside(const std::string& path, std::string_view tag, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (PathExists(candidate)) continue;
        if (Syscalls().rename(path.c_str(), candidate.c_str()) != 0) {
            error = Errno("cannot move aside", path, errno);
            return {};
        }
        return candidate;
    }
    error = "no free name to move " + path + " aside";
    return {};
}

}  // namespace engine
