// A progress store for level-run tests: a fresh data folder, a record built
// from small default data, and the saved file read back as the game would
// read it at the next start.
#pragma once

#include "core/player_data.h"
#include "core/player_data_controller.h"
#include "core/progress_file.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "tests/platform/io/temp_folder.h"

#include <memory>
#include <optional>
#include <string>

class RunStore {
public:
    RunStore() { engine::SetPersistentDataPath(folder_.path()); }
    ~RunStore() { engine::SetPersistentDataPath(""); }

    // Vehicle 1 is unlocked, the others locked; 25 levels per ladder.
    PlayerDataController* Create(int vehicles = 5, int gold = 0, int cash = 0) {
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        engine::GameObject* defaults = store->CreateChild("DefaultData");
        auto* data = defaults->AddComponent<PlayerData>();
        data->PlayerGold = gold;
        data->PlayerCash = cash;
        for (int i = 1; i <= vehicles; ++i) {
            auto* car = defaults->CreateChild("Car" + std::to_string(i))->AddComponent<DataContainerCar>();
            car->ID = i;
            car->isLocked = i > 1;
            data->CarsList.push_back(car);
        }
        controller->defaultPlayerDataObject = defaults;
        engine::Instantiate(std::move(store));
        return controller;
    }

    static PlayerDataSerializeable& Record() { return *PlayerDataController::Instance->playerData; }

    // The record as the save file holds it now.
    std::optional<PlayerDataSerializeable> Saved() const {
        ProgressFile file(folder_.File("GameState.Gd"));
        auto loaded = file.Load();
        if (loaded.status != engine::RecordFileLoad::Status::Loaded) return std::nullopt;
        return loaded.record;
    }

    // A file of the persistent data folder, such as the analytics event log.
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    TempFolder folder_;
};
