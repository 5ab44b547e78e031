// Reading the default data file and turning it into the authored objects.
#include "content/data/default_data.h"

#include "content/json_file.h"
#include "core/data_container_car.h"
#include "core/player_data.h"
#include "core/player_environment_default_data.h"

namespace content {

// Reads the default data file into a plain struct and turns that struct into the object tree of
// default player data. ReadDefaultData fills a local DefaultData and moves it to `out` only after
// the checks have passed, so a failed read leaves the caller's value as it was.
// BuildDefaultDataObject copies the values into components without checking them again, so it
// relies on data that meets the reader's rules.
bool ReadDefaultData(const std::string& path, DefaultData& out, std::string& error) {
    nlohmann::json j;
    if (!LoadJsonFile(path, j, error)) return false;
    std::string problem;
    FieldReader r(j, "", &problem);
    DefaultData d;
    r.Int("PlayerGold", d.PlayerGold, true, 0);
    r.Int("PlayerCash", d.PlayerCash, true, 0);
    r.Int("TotalLevels", d.TotalLevels, false, 1, 1000);
    size_t n = r.ArraySize("vehicles");
    for (size_t i = 0; i < n && r.ok(); ++i) {
        FieldReader v = r.Element("vehicles", i);
        VehicleDefaults car;
        v.Int("ID", car.ID, true, 1);
        v.String("name", car.name);
        v.Int("UnlockPrice", car.UnlockPrice, true, 0);
        v.Int("UpgradePrice", car.UpgradePrice, true, 0);
        v.Int("UpgradeLevel", car.UpgradeLevel, false, 0, 100);
        v.Float("Speed", car.stats.Speed, true, 1, 220);
        v.Float("Acceleration", car.stats.Acceleration, true, 1, 50);
        v.Float("Control", car.stats.Control, true, 1, 100);
        v.Float("N2O", car.stats.N2O, true, 1, 100);
        v.Bool("isLocked", car.isLocked, true);
        // IDs count from 1 in file order: the entry at index 2 must have ID 3. The test waits for
        // v.ok() so that it does not follow an earlier error in the same entry.
        if (v.ok() && car.ID != int(i) + 1) v.Fail("ID", "must be " + std::to_string(i + 1) + " (vehicles are listed in order)");
        d.vehicles.push_back(car);
    }
    size_t m = r.ArraySize("environments");
    for (size_t i = 0; i < m && r.ok(); ++i) {
        FieldReader e = r.Element("environments", i);
        EnvironmentDefaults env;
        e.Int("ID", env.ID, true, 1);
        e.String("name", env.name);
        e.Int("UnlockPrice", env.UnlockPrice, true, 0);
        e.Bool("isLocked", env.isLocked, true);
        d.environments.push_back(env);
    }
    // Checked only after a clean read, because a loop that stopped early on a bad entry would also
    // leave the list short.
    if (r.ok() && d.vehicles.size() != size_t(kVehicleCount))
        r.Fail("vehicles", "must list " + std::to_string(kVehicleCount) + " vehicles");
    if (r.ok() && d.environments.size() != 3) r.Fail("environments", "must list 3 environments");
    // Reading element 0 depends on the count check above: a wrong count has already made r.ok()
    // false.
    if (r.ok() && d.vehicles[0].isLocked) r.Fail("vehicles[0].isLocked", "must be false: vehicle 1 is owned at the start");
    if (!r.ok()) {
        error = path + ": " + problem;
        return false;
    }
    out = std::move(d);
    return true;
}

// The caller owns the returned tree. CarsList and envioronmentList hold plain pointers to
// components inside it, so they are good only while the tree lives. The display names from the
// file are not carried over; children are named by ID, such as Car1.
std::unique_ptr<engine::GameObject> BuildDefaultDataObject(const DefaultData& data) {
    auto root = std::make_unique<engine::GameObject>("DefaultPlayerData");
    auto* pd = root->AddComponent<PlayerData>();
    pd->PlayerGold = data.PlayerGold;
    pd->PlayerCash = data.PlayerCash;
    pd->TotalLevels = data.TotalLevels;
    for (const VehicleDefaults& v : data.vehicles) {
        auto* c = root->CreateChild("Car" + std::to_string(v.ID))->AddComponent<DataContainerCar>();
        c->ID = v.ID;
        c->UnlockPrice = v.UnlockPrice;
        c->UpgradePrice = v.UpgradePrice;
        c->UpgradeLevel = v.UpgradeLevel;
        c->Speed = v.stats.Speed;
        c->Acceleration = v.stats.Acceleration;
        c->Control = v.stats.Control;
        c->N2O = v.stats.N2O;
        c->isLocked = v.isLocked;
        pd->CarsList.push_back(c);
    }
    for (const EnvironmentDefaults& e : data.environments) {
        auto* env = root->CreateChild("Environment" + std::to_string(e.ID))->AddComponent<PlayerEnvironmentDefaultData>();
        env->ID = e.ID;
        env->UnlockPrice = e.UnlockPrice;
        env->isLocked = e.isLocked;
        pd->envioronmentList.push_back(env);
    }
    return root;
}

}  // namespace content
