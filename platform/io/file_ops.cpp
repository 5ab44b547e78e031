// POSIX implementation of the saved-file operations.
#include "platform/io/file_ops.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Errno(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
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

}  // namespace

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

FileRead ReadFileLimited(const std::string& path, size_t maxBytes) {
    FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = FileRead::Status::Missing;
        } else {
            result.error = Errno("cannot open", path);
        }
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.error = Errno("cannot stat", path);
    } else if (!S_ISREG(st.st_mode)) {
        result.error = path + " is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.error = path + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                       " a saved file may have";
    } else {
        result.bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < result.bytes.size()) {
            ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != result.bytes.size()) {
            result.error = "short read of " + path;
            result.bytes.clear();
        } else {
            result.status = FileRead::Status::Ok;
        }
    }
    ::close(fd);
    return result;
}

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Errno("cannot create", temp);
    std::string error;
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        error = Errno("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        error = Errno("cannot flush", temp);
    }
    if (::close(fd) != 0 && error.empty()) error = Errno("cannot close", temp);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = Errno("cannot replace", path);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here still leaves a whole file.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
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
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            error = Errno("cannot move aside", path);
            return {};
        }
        return candidate;
    }
    error = "no free name to move " + path + " aside";
    return {};
}

}  // namespace engine
