// The default data file: the starting balances of a new player, the five
// vehicles with their prices and statistics, and the three environments with
// their prices. It becomes the progress store's default-data object
// (PlayerData with one DataContainerCar and PlayerEnvironmentDefaultData per
// entry), from which a first progress record is made.
#pragma once

#include "content/vehicles/vehicle_prefabs.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

struct VehicleDefaults {
    int ID = 0;
    std::string name;
    int UnlockPrice = 0;
    int UpgradePrice = 0;
    int UpgradeLevel = 0;
    VehicleStats stats;
    bool isLocked = true;
};

struct EnvironmentDefaults {
    int ID = 0;
    std::string name;
    int UnlockPrice = 0;
    bool isLocked = true;
};

struct DefaultData {
    int PlayerGold = 0;
    int PlayerCash = 0;
    int TotalLevels = 25;
    std::vector<VehicleDefaults> vehicles;
    std::vector<EnvironmentDefaults> environments;
};

bool ReadDefaultData(const std::string& path, DefaultData& out, std::string& error);
// The default-data object tree for PlayerDataController::defaultPlayerDataObject.
std::unique_ptr<engine::GameObject> BuildDefaultDataObject(const DefaultData& data);

}  // namespace content
