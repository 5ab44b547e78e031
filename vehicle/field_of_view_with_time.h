// FieldOfViewWithTime: a camera that zooms in from its starting view at 20°
// per second of step time, down to 20°, every time it is switched on.
#pragma once

#include "platform/render/camera.h"
#include "platform/runtime/behaviour.h"

class FieldOfViewWithTime : public engine::Behaviour {
public:
    engine::Camera* camera = nullptr;
    float StartFielOfView = 60;
    float currentFieldOfView = 60;

    static constexpr float narrowingPerSecond = 20;
    static constexpr float narrowest = 20;

    void OnEnable() override;
    void FixedUpdate() override;
};
