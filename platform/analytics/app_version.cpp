// Application version text.
#include "platform/analytics/app_version.h"

#include <mutex>

#ifndef GAME_VERSION
// Used only when the build does not define the version.
#define GAME_VERSION "1.0"
#endif

namespace engine {
namespace {
std::mutex& VersionMutex() {
    static std::mutex m;
    return m;
}
// Callers must hold VersionMutex() while they use the reference; AppVersion() therefore returns a
// copy made under the lock.
std::string& Version() {
    static std::string v = GAME_VERSION;
    return v;
}
}  // namespace

std::string AppVersion() {
    std::lock_guard lock(VersionMutex());
    return Version();
}

void SetAppVersion(std::string version) {
    std::lock_guard lock(VersionMutex());
    Version() = std::move(version);
}

}  // namespace engine
