// The settings popup (SETTING_MENU): sound, graphics quality and the steering
// method. Every change takes effect at once and is saved in the record.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

#include <string>
#include <vector>

class SettingMenuManger : public engine::Behaviour {
public:
    engine::Toggle* toggleSound = nullptr;
    engine::Toggle* toggleQuality = nullptr;  // may be empty: no quality choice then
    // The pictures of the three steering choices.
    engine::Image* Tilt = nullptr;
    engine::Image* Steering = nullptr;
    engine::Image* buttons = nullptr;
    // Two pictures each: 1 marks the chosen method, 0 the others.
    std::vector<std::string> TiltSprite;
    std::vector<std::string> SteeringSprite;
    std::vector<std::string> buttonsSprite;
    // Shown while a quality change is applied; the warning when going to high quality.
    engine::GameObject* qualityDialog = nullptr;
    engine::GameObject* highQualityWarning = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ToggleSound();
    void ToggleQuality();
    void ChangeController(int index);
    engine::Routine DecrementCount();
    void changeQuality();

private:
    // A quality change waiting for its notice to end; applied at once if the
    // popup closes first, so the player's choice is never lost.
    bool qualityChangePending = false;
};
