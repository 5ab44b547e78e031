// JSON-lines writer shared by the engine analytics and the service stand-in.
// Plain POSIX calls through the file layer's table, so a full disk is seen
// (and tests can make one).
#include "platform/analytics/event_log_file.h"

#include "platform/io/file_syscalls.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

uint64_t dropped = 0;  // under the file mutex

int OpenForAppend(const std::string& path) {
    for (;;) {
        int fd = Syscalls().open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// Empty on success, else the reason.
std::string WriteLine(const std::string& path, const std::string& text) {
    int fd = OpenForAppend(path);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    struct stat st;
    const bool known = Syscalls().fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (known && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) + text.size() > kMaxEventFileBytes) {
        // Full: the older half goes to ".1", replacing the one before it.
        Syscalls().close(fd);
        const std::string older = path + ".1";
        if (Syscalls().rename(path.c_str(), older.c_str()) != 0)
            return "cannot rotate " + path + ": " + std::strerror(errno);
        fd = OpenForAppend(path);
        if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
        st.st_size = 0;
    }
    // One write per line: O_APPEND keeps lines whole, and a partly written
    // line counts as dropped.
    std::string error;
    for (;;) {
        ssize_t n = Syscalls().write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = "cannot write " + path + ": " + std::strerror(errno);
        else if (static_cast<size_t>(n) != text.size()) {
            error = "short write to " + path;
            // Cut the half line off, or the next line would be glued to it.
            if (known && ::ftruncate(fd, st.st_size) != 0) error += " (and the half line stays)";
        }
        break;
    }
    Syscalls().close(fd);
    return error;
}

}  // namespace

void AppendEventLine(const std::string& fileName, const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::json line;
    line["name"] = name;
    line["parameters"] = nlohmann::json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    line["time"] = Time::realtimeSinceStartup;
    // Replace, not throw, on text that is not UTF-8: names come from game data.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    static std::mutex fileMutex;
    std::lock_guard lock(fileMutex);
    const std::string error = WriteLine(PersistentDataPath() + fileName, text);
    if (error.empty()) return;
    if (dropped++ == 0) Log::Warning("analytics: events are being dropped (" + error + "); later drops are only counted");
}

uint64_t DroppedEventLines() {
    // The count is only written under the file mutex; a torn read is harmless here.
    return dropped;
}

}  // namespace engine
