// Authored starting values of a new progress record: balances, star-list
// length, and the vehicle and environment templates in game order. The lists
// refer to behaviours on the same default-data object tree.
#pragma once

#include "core/data_container_car.h"
#include "core/player_environment_default_data.h"
#include "platform/runtime/behaviour.h"

#include <vector>

class PlayerData : public engine::Behaviour {
public:
    int PlayerGold = 100;
    int PlayerCash = 100;
    int CurrentPlayerLevel = 1;  // not used
    int CurrentMode = 1;         // not used
    int TotalLevels = 25;        // length of each star list of a new record
    std::vector<DataContainerCar*> CarsList;
    std::vector<PlayerEnvironmentDefaultData*> envioronmentList;
};
