// The progress store: owns the one progress record of the application run.
// Created from its template object by the menu navigator when Instance is
// empty; loads (or creates) the record at creation and survives scene loads.
// Screens change Instance->playerData in place and call Save() after.
#pragma once

// Everything that changes the record reaches it through this header; the
// guarded balance and level arithmetic comes with it.
#include "core/balance.h"
#include "core/mode_progress.h"
#include "core/player_data.h"
#include "core/player_data_serializeable.h"
#include "platform/io/data_folder_lock.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>

// What became of the progress saves of this process, kept past the store's
// life so a tool can report it after the run: the headless tool fails a run
// whose progress did not reach the file.
struct ProgressSaveReport {
    int written = 0;
    int failed = 0;
    bool lastFailed = false;  // the file does not hold the latest change
    std::string lastError;    // why the last failed save failed
};

// Texts the store shows the player (through the window's save notice).
inline constexpr const char* kProgressNotSavedNotice = "progress not saved";
inline constexpr const char* kProgressUnreadableNotice = "Saved progress could not be read: progress not saved";
inline constexpr const char* kProgressInUseNotice = "The game is open twice: progress not saved";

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
    // While savingOffReason is set nothing is written at all.
    bool Save();

    // Why this run does not save, said once at start: the file there could
    // not be read (it may be a good save, so it is not written over) or
    // another process holds the data folder. Empty while saves go to the file.
    std::string savingOffReason;
    // The latest text for the player about the save file; noticeCount grows
    // by one each time a text is posted, so a repeated text shows again.
    std::string notice;
    int noticeCount = 0;

    // Every save of this process (all stores), for tools.
    static inline ProgressSaveReport saveReport;

private:
    std::string SavePath() const;
    const PlayerData* Defaults() const;
    void PostNotice(const std::string& text);
    void SavedOrFailed(const std::string& error);

    // Shared with the promotion store while either lives; taken at creation.
    std::shared_ptr<engine::DataFolderLock> folderLock_;
};
