// X error handler of the render system; see x11_errors.h.
//
// The handler only records: Xlib forbids requests from inside it. The text is
// made in TakeError, where the extension's name can be asked of the server.
#include "platform/render/x11_errors.h"

#if GAME_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <mutex>
#endif


namespace engine::x11 {

#if GAME_HAVE_X11

namespace {

// The first error since the last TakeError. X errors are delivered on the
// thread whose request failed: the main thread for the window, but a GL
// driver may talk to the server from its own threads too.
struct Caught {
    bool any = false;
    Display* display = nullptr;
    unsigned char errorCode = 0;
    unsigned char requestCode = 0;
    unsigned char minorCode = 0;
    int later = 0;  // errors after the first, not described
};
Caught caught;
std::mutex caughtLock;  // held only to copy: Xlib is never called under it
bool installed = false;

int OnError(Display* display, XErrorEvent* event) {
    std::lock_guard lock(caughtLock);
    if (caught.any) {
        ++caught.later;
        return 0;
    }
    caught = {true, display, event->error_code, event->request_code, event->minor_code, 0};
    return 0;
}

// "GLX" for an extension's major opcode, or the core request's number.
std::string RequestName(Display* display, int major) {
    if (major < 128) return "core request " + std::to_string(major);
    int count = 0;
    char** names = XListExtensions(display, &count);
    std::string found;
    for (int i = 0; i < count && found.empty(); ++i) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, names[i], &opcode, &event, &error) && opcode == major) found = names[i];
    }
    if (names) XFreeExtensionList(names);
    return found.empty() ? "extension request " + std::to_string(major) : found;
}

}  // namespace

void CatchErrors() {
    if (installed) return;
    XSetErrorHandler(OnError);
    installed = true;
}

void Sync(void* sdlWindow) {
    if (!sdlWindow) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSync(info.info.x11.display, False);
}

std::string TakeError() {
    Caught c;
    {
        std::lock_guard lock(caughtLock);
        if (!caught.any) return {};
        c = caught;
        caught = {};
    }
    char text[256] = {};
    XGetErrorText(c.display, c.errorCode, text, sizeof text);
    std::string message = std::string(text) + " from " + RequestName(c.display, c.requestCode);
    if (c.requestCode >= 128) message += " (minor " + std::to_string(c.minorCode) + ")";
    if (c.later > 0) message += ", and " + std::to_string(c.later) + " more X error(s)";
    return message;
}

#else

void CatchErrors() {}
void Sync(void*) {}
std::string TakeError() { return {}; }

#endif

}  // namespace engine::x11
