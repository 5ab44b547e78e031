// The progress store: owns the one progress record of the application run.
// Created from its template object by the menu navigator when Instance is
// empty; loads (or creates) the record at creation and survives scene loads.
// Screens change Instance->playerData in place and call Save() after.
#pragma once

#include "core/player_data.h"
#include "core/player_data_serializeable.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>

class PlayerDataController : public engine::Behaviour {
public:
    // The live store; set at creation, cleared if the store is ever destroyed.
    static inline PlayerDataController* Instance = nullptr;

    std::unique_ptr<PlayerDataSerializeable> playerData;
    // Authored: the object carrying PlayerData and its vehicle and environment templates.
    engine::GameObject* defaultPlayerDataObject = nullptr;
    // Appended to the persistent data folder; starts with the separator.
    std::string fileName = "/GameState.Gd";

    void Awake() override;
    void OnDestroy() override;

    // Start-up steps, called by the store itself.
    void Load();
    void LoadSaveDeafultData();
    void HandleIncreamentData();

    // Writes playerData to the save file. A failed write is logged, leaves the
    // old file as it was and keeps the record in memory; the next Save()
    // writes the whole record again. Returns whether the file was written.
    bool Save();

private:
    std::string SavePath() const;
    const PlayerData* Defaults() const;
};
