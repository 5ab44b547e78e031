// The environment unlock popup (ENV_UNLOCK_POPUP): shows the gold price of
// the environment it acts on, the record's CurrentEnvironment.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class PlayerDataSerializeable;

class EnvironmentPopupManager : public engine::Behaviour {
public:
    engine::Text* requiredCoins = nullptr;
    PlayerDataSerializeable* playerData = nullptr;

    void OnEnable() override;
};
