// One environment button's price label and lock overlay: the overlay goes
// once the record holds the environment unlocked.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

class EnvironmentLockController : public engine::Behaviour {
public:
    int EnvironmentId = 1;  // 1-based, authored
    engine::GameObject* lockOverLay = nullptr;  // active as authored
    engine::Text* priceText = nullptr;

    void OnEnable() override;
};
