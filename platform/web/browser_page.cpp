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
};

void OneFrame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    const double now = emscripten_get_now();
    const float seconds = FrameSeconds(loop.lastMs, now);
    loop.lastMs = now;
    loop.frame(seconds);
}

}  // namespace

void RunFrames(std::function<void(float seconds)> frame) {
    auto* loop = new Loop{std::move(frame), emscripten_get_now()};  // lives as long as the page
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
        return (host === 'localhost' || host === '[::1]' || host === '::1' || /^127\./.test(host)) ? 1 : 0;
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
