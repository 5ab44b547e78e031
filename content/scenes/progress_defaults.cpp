// The progress store's template and the default data it carries.
#include "content/scenes/progress_defaults.h"

#include "core/player_data_controller.h"
#include "platform/runtime/log.h"

namespace scenes {

namespace {

// Supplies the progress store with its starting data. LoadDefaultData reads the file and falls
// back to the set built here, and ProgressStoreTemplate wraps whichever set it is given in a
// prefab that makes the store object.
content::DefaultData BuiltInDefaults() {
    content::DefaultData d;
    d.PlayerGold = 500;
    d.PlayerCash = 1000;
    for (int id = 1; id <= content::kVehicleCount; ++id) {
        content::VehicleDefaults v;
        v.ID = id;
        v.name = "Vehicle " + std::to_string(id);
        // Vehicle 1 is free and unlocked; vehicle 3, for example, costs 6000 to unlock and 1500 to
        // upgrade.
        v.UnlockPrice = id == 1 ? 0 : 2000 * id;
        v.UpgradePrice = 500 * id;
        v.stats = {90.0f + 10 * id, 18.0f + 2 * id, 40.0f + 4 * id, 30.0f + 5 * id};
        v.isLocked = id != 1;
        d.vehicles.push_back(v);
    }
    for (int id = 1; id <= 3; ++id)
        d.environments.push_back({id, "Environment " + std::to_string(id), 3000 * (id - 1), id != 1});
    return d;
}

}  // namespace

std::string DefaultDataFile() { return std::string(GAME_CONTENT_DIR) + "/data/default_data.json"; }

content::DefaultData LoadDefaultData(const std::string& path) {
    content::DefaultData data;
    std::string error;
    // A file that reads well but lists no vehicles or no environments also counts as a failure;
    // `error` is then empty, so the log message names the path instead.
    if (content::ReadDefaultData(path, data, error) && !data.vehicles.empty() && !data.environments.empty())
        return data;
    engine::Log::Error("default data: " + (error.empty() ? path + ": no vehicles or environments" : error) +
                       "; starting from the built-in set");
    return BuiltInDefaults();
}

engine::Prefab ProgressStoreTemplate(const content::DefaultData& data) {
    // The lambda keeps its own copy of the data, so the prefab can outlive the caller's object.
    return [data] {
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(data));
        return store;
    };
}

}  // namespace scenes
