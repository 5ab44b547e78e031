// WeatherEffcetManager: the roll and the two kinds of day.
#include "run/ambience/weather_effcet_manager.h"

#include "platform/render/render_settings.h"
#include "platform/runtime/random.h"

namespace {

// Rolls of [0, 20) below this are clear days.
constexpr int kRolls = 20;
constexpr int kClearRolls = 15;
// The overcast ambient light of a rainy day.
constexpr engine::Color kRainyAmbient{0.3088235f, 0.2997405f, 0.2997405f, 1};

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void WeatherEffcetManager::Start() {
    const int r = engine::Random::Range(0, kRolls);
    engine::RenderSettings* render = engine::RenderSettings::Current();
    if (r < kClearRolls || isRainMode) {
        if (render) render->skybox = clearDaySkyBox;
        SetActive(clearDayEffect, true);
        SetActive(rainEffect, false);
        return;
    }
    if (render) {
        render->skybox = rainyDaySkyBox;
        render->ambientLight = kRainyAmbient;
    }
    SetActive(clearDayEffect, false);
    SetActive(rainEffect, true);
}
