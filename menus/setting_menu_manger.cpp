// Settings popup: showing the stored settings, and applying and saving each change.
#include "menus/setting_menu_manger.h"

#include "core/player_data_controller.h"
#include "menus/services_bridge.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/quality_settings.h"
#include "platform/runtime/time.h"

namespace {

// The vehicle kit's two steering inputs; both off means the on-screen buttons.
void SetSteering(bool accelerometer, bool steeringWheel) {
    engine::VehicleSettings::useAccelerometerForSteering = accelerometer;
    engine::VehicleSettings::useSteeringWheelForSteering = steeringWheel;
}

void Mark(engine::Image* image, const std::vector<std::string>& pictures, size_t picture) {
    if (image && picture < pictures.size()) image->sprite = pictures[picture];
}

}  // namespace

void SettingMenuManger::OnEnable() {
    if (!PlayerDataController::Instance) return;
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    // Re-applies, reports and saves the current choice.
    ChangeController(r.SelectedControl);
    // Showing the stored state is not a change: no listener runs.
    if (toggleSound) toggleSound->SetIsOnWithoutNotify(r.isSoundOn);
    if (toggleQuality) {
        toggleQuality->SetIsOnWithoutNotify(r.isHighQuality);
        if (qualityDialog) qualityDialog->SetActive(false);
    }
}

void SettingMenuManger::OnDisable() {
    if (qualityChangePending) changeQuality();
}

void SettingMenuManger::ChangeController(int index) {
    // Per steering method: its report text and its two steering switches.
    struct Choice {
        const char* type;
        bool accelerometer, steeringWheel;
    };
    static constexpr Choice kChoices[] = {{"Buttons", false, false}, {"Tilt", true, false}, {"Steering", false, true}};
    if (index >= 0 && index < 3) {
        const Choice& c = kChoices[index];
        SetSteering(c.accelerometer, c.steeringWheel);
        PlayerDataController::Instance->playerData->SelectedControl = index;
        Mark(Tilt, TiltSprite, index == 1 ? 1 : 0);
        Mark(Steering, SteeringSprite, index == 2 ? 1 : 0);
        Mark(buttons, buttonsSprite, index == 0 ? 1 : 0);
        MenuServices::Report("ChangeController", {{"ControllerType", c.type}});
    }
    PlayerDataController::Instance->Save();
}

void SettingMenuManger::ToggleSound() {
    const bool on = toggleSound && toggleSound->isOn();
    engine::AudioListener::volume = on ? 1.0f : 0.0f;
    PlayerDataController::Instance->playerData->isSoundOn = on;
    PlayerDataController::Instance->Save();
}

void SettingMenuManger::ToggleQuality() {
    if (!toggleQuality) return;
    if (qualityDialog) qualityDialog->SetActive(true);
    if (highQualityWarning) highQualityWarning->SetActive(toggleQuality->isOn());
    qualityChangePending = true;
    StartCoroutine(DecrementCount());
}

// Real time, so the notice also goes away while the game's time scale is 0.
engine::Routine SettingMenuManger::DecrementCount() {
    const float end = engine::Time::realtimeSinceStartup + 1.0f;
    while (engine::Time::realtimeSinceStartup < end) co_await engine::NextFrame();
    changeQuality();
}

void SettingMenuManger::changeQuality() {
    qualityChangePending = false;
    const bool high = toggleQuality && toggleQuality->isOn();
    engine::QualitySettings::SetQualityLevel(high ? 4 : 2, true);
    if (qualityDialog) qualityDialog->SetActive(false);
    PlayerDataController::Instance->playerData->isHighQuality = high;
    PlayerDataController::Instance->Save();
}
