#include "platform/web/browser_page.h"

#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/web/frame_delta.h"
#include "platform/web/orientation_tilt.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

namespace engine::web {
namespace {

struct Loop {
    std::function<void(float)> frame;
    double lastMs = 0;
    double pixelRatio = 0;
};

// The canvas's drawing buffer is sized from the screen's device pixels per
// CSS pixel when the window is resized, but a new ratio at the same page size
// (the page dragged to another screen, or zoomed) fires no resize, and the
// browser's media query for it does not always report the change: the ratio
// is read every frame, and a change is passed on to the page as a resize.
void FollowPixelRatio(Loop& loop) {
    const double ratio = emscripten_get_device_pixel_ratio();
    if (ratio == loop.pixelRatio) return;
    loop.pixelRatio = ratio;
    EM_ASM({
        console.log('page: ' + $0 + ' device pixels to the CSS pixel');
        window.dispatchEvent(new Event('resize'));
    }, ratio);
}

void OneFrame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    FollowPixelRatio(loop);
    const double now = emscripten_get_now();
    const float seconds = FrameSeconds(loop.lastMs, now);
    loop.lastMs = now;
    loop.frame(seconds);
}

}  // namespace

void RunFrames(std::function<void(float seconds)> frame) {
    auto* loop = new Loop{std::move(frame), emscripten_get_now(), emscripten_get_device_pixel_ratio()};  // lives as long as the page
    // 0: the browser's own pace (requestAnimationFrame), as the display refreshes.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
    std::abort();  // not reached: the call above leaves main for good
}

int PageWidth() { return EM_ASM_INT({ return window.innerWidth | 0; }); }
int PageHeight() { return EM_ASM_INT({ return window.innerHeight | 0; }); }

bool PageIsLocal() {
    return EM_ASM_INT({
        var where = window.location;
        if (where.protocol === 'file:') return 1;
        var host = where.hostname;
        return (host === 'localhost' || host === '[::1]' || host === '::1' || /^127[.]/.test(host)) ? 1 : 0;
    }) != 0;
}

void TellPageFirstFrame() {
    EM_ASM({
        if (Module['onFirstFrame']) Module['onFirstFrame']();
    });
}

}  // namespace engine::web

// Called by the page's script on every deviceorientation event.
extern "C" EMSCRIPTEN_KEEPALIVE void game_web_tilt(double beta, double gamma, double screenAngle) {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>())
        input->InjectAcceleration(engine::web::TiltFromOrientation(beta, gamma, screenAngle));
}

// Called by the page when the browser's back button or gesture is used: the
// phone's back key, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void game_web_back() {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) {
        input->InjectKey(engine::KeyCode::Escape, true);
        input->InjectKey(engine::KeyCode::Escape, false);
    }
}
