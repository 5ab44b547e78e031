// OpenURL through SDL_OpenURL, behind a replaceable handler.
#include "platform/io/device/open_address.h"

#include <SDL.h>

#include <mutex>

namespace engine {
namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}
OpenUrlHandler& Handler() {
    static OpenUrlHandler handler;
    return handler;
}

// Addresses come from authored data and saved files; anything else (file:,
// javascript:, a command) is not handed to the desktop's opener.
bool IsOpenable(const std::string& address) {
    for (const char* scheme : {"https://", "http://", "market://"})
        if (address.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

bool OpenURL(const std::string& address) {
    if (!IsOpenable(address)) return false;
    OpenUrlHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = Handler();
    }
    if (handler) return handler(address);
    return SDL_OpenURL(address.c_str()) == 0;
}

OpenUrlHandler SetOpenUrlHandler(OpenUrlHandler handler) {
    std::lock_guard lock(HandlerMutex());
    OpenUrlHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace engine
