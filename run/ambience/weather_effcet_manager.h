// WeatherEffcetManager: the weather roll of a run. On the first frame it
// draws a clear day (three runs in four) or a rainy one with its own sky,
// rain effect and darker ambient light. `isRainMode` forces a clear day.
#pragma once

#include "platform/render/material.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class WeatherEffcetManager : public engine::Behaviour {
public:
    engine::MaterialPtr clearDaySkyBox;
    engine::MaterialPtr rainyDaySkyBox;
    engine::GameObject* rainEffect = nullptr;
    engine::GameObject* clearDayEffect = nullptr;
    bool isRainMode = false;

    // Runs after the level set-up has dressed the sky, so the weather's sky stays.
    void Start() override;
};
