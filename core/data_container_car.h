// Authored default data of one vehicle, on the progress store's default-data
// object. Only ID, isLocked, N2O, Speed, UnlockPrice, UpgradeLevel,
// UpgradePrice, Control and Acceleration reach a new PlayerCar.
#pragma once

#include "platform/runtime/behaviour.h"

class DataContainerCar : public engine::Behaviour {
public:
    int ID = 0;
    int UnlockPrice = 0;
    int UpgradePrice = 0;
    int UpgradeLevel = 0;
    float Speed = 0;
    float Acceleration = 0;
    float Control = 0;
    float N2O = 0;
    bool isLocked = false;
    bool isFullyUpgraded = false;
    float BreakDefault = 0;
    float SpeedLevel = 0;
    float handlingLevel = 0;
    float brakinglevel = 0;
    int WheelIndex = 0;
};
