// ScreenShotTaker: one key action per frame, P before R before S.
#include "vehicle/props/screen_shot_taker.h"

#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/render/screen_capture.h"
#include "platform/runtime/time.h"

#include <cstdio>

namespace {
// Frozen, but not zero: the engine still runs its frames.
constexpr float kFrozenTimeScale = 0.0001f;
}  // namespace

std::string ScreenShotTaker::FileName(const std::tm& t) {
    char name[40];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void ScreenShotTaker::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::P)) {
        engine::Time::timeScale = kFrozenTimeScale;
    } else if (Input::GetKeyDown(KeyCode::R)) {
        engine::Time::timeScale = 1;
    } else if (Input::GetKeyDown(KeyCode::S)) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        engine::ScreenCapture::CaptureScreenshot(engine::PersistentDataPath() + "/" + FileName(local));
    }
}
