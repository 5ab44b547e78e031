// Persistent data folder from SDL's preference path, with an override.
#include "platform/io/persistent_data.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kOrganisation = "StuntGame";
constexpr const char* kApplication = "MegaRampStunts";

std::string& Override() {
    static std::string path;
    return path;
}

std::string PlatformPath() {
    static const std::string path = [] {
        char* raw = SDL_GetPrefPath(kOrganisation, kApplication);
        if (!raw) {
            std::fprintf(stderr, "persistent data: no preference folder (%s); using the working folder\n", SDL_GetError());
            return std::string(".");
        }
        std::string p(raw);
        SDL_free(raw);
        while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
        return p;
    }();
    return path;
}

}  // namespace

std::string PersistentDataPath() {
    if (!Override().empty()) return Override();
    return PlatformPath();
}

void SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Like the platform folder, a folder given on the command line is made
    // when missing: otherwise the first save of a new player has nowhere to go.
    if (!path.empty()) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) std::fprintf(stderr, "persistent data: cannot make %s (%s)\n", path.c_str(), error.message().c_str());
    }
    Override() = std::move(path);
}

}  // namespace engine
