// Desktop share request: the subject and text on the clipboard.
#include "platform/io/device/share.h"

#include <SDL.h>

#include <mutex>

namespace engine {
namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}
ShareHandler& Handler() {
    static ShareHandler handler;
    return handler;
}

}  // namespace

bool Share(const ShareRequest& request) {
    ShareHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = Handler();
    }
    if (handler) return handler(request);
    // The clipboard belongs to the video subsystem; without a window there is none.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    std::string text = request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

ShareHandler SetShareHandler(ShareHandler handler) {
    std::lock_guard lock(HandlerMutex());
    ShareHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace engine
