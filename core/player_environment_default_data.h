// Authored default data of one environment, copied whole into a new
// PlayerEnvironment.
#pragma once

#include "platform/runtime/behaviour.h"

class PlayerEnvironmentDefaultData : public engine::Behaviour {
public:
    int ID = 0;
    int UnlockPrice = 0;
    bool isLocked = false;
};
