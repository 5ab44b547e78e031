// Progress store: first-start record, loading, migration of older saves, saving.
#include "core/player_data_controller.h"

#include "core/balance.h"
#include "core/m_constants.h"
#include "core/progress_file.h"
#include "platform/io/file_ops.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

namespace {

// A vehicle entry as the default data describes it; the fields the templates
// do not provide stay zero or false whatever the template says.
PlayerCar MakePlayerCar(const DataContainerCar& c) {
    PlayerCar car;
    car.ID = c.ID;
    car.isLocked = c.isLocked;
    car.N2O = c.N2O;
    car.Speed = c.Speed;
    car.UnlockPrice = c.UnlockPrice;
    car.UpgradeLevel = c.UpgradeLevel;
    car.UpgradePrice = c.UpgradePrice;
    car.Control = c.Control;
    car.Acceleration = c.Acceleration;
    return car;
}

void RaiseToOne(int& level) {
    if (level <= 0) level = 1;
}

}  // namespace

void PlayerDataController::Awake() {
    Instance = this;
    Load();
    engine::DontDestroyOnLoad(gameObject());
}

void PlayerDataController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string PlayerDataController::SavePath() const { return engine::PersistentDataPath() + fileName; }

const PlayerData* PlayerDataController::Defaults() const {
    const PlayerData* d = defaultPlayerDataObject ? defaultPlayerDataObject->GetComponent<PlayerData>() : nullptr;
    if (!d) engine::Log::Error("PlayerDataController: no PlayerData on defaultPlayerDataObject; using empty default data");
    return d;
}

void PlayerDataController::Load() {
    ProgressFile file(SavePath());
    // One writer per data folder: a second copy of the game (or a tool) on the
    // same folder reads the progress but never writes it.
    engine::FolderLockResult lock = engine::LockDataFolder(engine::PersistentDataPath());
    folderLock_ = lock.lock;
    if (lock.status == engine::FolderLockResult::Status::HeldElsewhere) {
        savingOffReason = lock.error;
        engine::Log::Error("progress: " + lock.error + "; this copy does not save");
        PostNotice(kProgressInUseNotice);
    } else {
        if (lock.status == engine::FolderLockResult::Status::Unavailable)
            engine::Log::Warning("progress: " + lock.error + "; saving without the folder lock");
        // A save cut short by the process dying leaves its temporary file.
        engine::RemoveLeftoverTemporaries(file.path());
    }
    const bool mayWrite = savingOffReason.empty();

    ProgressFile::LoadResult loaded = file.Load(mayWrite);
    switch (loaded.status) {
        case engine::RecordFileLoad::Status::Missing:
            LoadSaveDeafultData();
            return;
        case engine::RecordFileLoad::Status::Damaged:
            if (mayWrite && loaded.keptAsidePath.empty()) {
                // Still at its name: a default record saved now would destroy it.
                savingOffReason = "the damaged progress file " + file.path() + " could not be moved aside";
                PostNotice(kProgressUnreadableNotice);
            }
            engine::Log::Error("progress file " + file.path() + " cannot be read (" + loaded.error + "); " +
                               (loaded.keptAsidePath.empty() ? std::string("it stays where it is")
                                                             : "kept as " + loaded.keptAsidePath) +
                               "; starting from the default record");
            LoadSaveDeafultData();
            return;
        case engine::RecordFileLoad::Status::Unreadable:
            // Not read whole says nothing about the contents: it may be a good
            // save (a passing I/O error, too many open files). Keep it, play on
            // a default record in memory, and write nothing over it this run.
            if (mayWrite) {
                savingOffReason = "the progress file " + file.path() + " could not be read";
                PostNotice(kProgressUnreadableNotice);
            }
            engine::Log::Error("progress file " + file.path() + " could not be read (" + loaded.error +
                               "); it is left as it is, this run plays on the default record and does not save");
            LoadSaveDeafultData();
            return;
        case engine::RecordFileLoad::Status::Loaded:
            playerData = std::make_unique<PlayerDataSerializeable>(std::move(loaded.record));
            HandleIncreamentData();
            // The migrated record reaches the file with the next Save().
            return;
    }
}

void PlayerDataController::LoadSaveDeafultData() {
    playerData = std::make_unique<PlayerDataSerializeable>();
    PlayerDataSerializeable& r = *playerData;
    const PlayerData* d = Defaults();
    if (d) {
        r.PlayerCash = d->PlayerCash;
        r.PlayerGold = d->PlayerGold;
    }
    r.CarsList.clear();
    const int totalLevels = d ? d->TotalLevels : MConstants::MAX_LEVELS;
    for (std::vector<int>* stars : {&r.StarsList, &r.StarListStunt, &r.StarListChallenge, &r.StarListmegaRamp,
                                    &r.StarListMultiPlayer}) {
        stars->assign(totalLevels > 0 ? static_cast<size_t>(totalLevels) : 0, 0);
    }
    r.envioronmentList.clear();
    if (d) {
        for (const DataContainerCar* c : d->CarsList) {
            if (c) r.CarsList.push_back(MakePlayerCar(*c));
        }
        for (const PlayerEnvironmentDefaultData* e : d->envioronmentList) {
            if (e) r.envioronmentList.push_back(PlayerEnvironment{e->ID, e->UnlockPrice, e->isLocked});
        }
    }
    Save();
}

void PlayerDataController::HandleIncreamentData() {
    PlayerDataSerializeable& r = *playerData;
    RaiseToOne(r.LastUnlockedLevelStuntMode);
    RaiseToOne(r.LastUnlockedLevelMultiPlayer);
    RaiseToOne(r.LastUnlockedChalllengeLevel);
    RaiseToOne(r.LastUnlockedLevelMegaRamp);

    // Vehicles added to the game since the save was written.
    if (const PlayerData* d = Defaults()) {
        for (size_t i = r.CarsList.size(); i < d->CarsList.size(); ++i) {
            if (d->CarsList[i]) r.CarsList.push_back(MakePlayerCar(*d->CarsList[i]));
        }
    }

    // Star lists shorter than the ladder (an absent list loads as empty).
    for (std::vector<int>* stars : {&r.StarsList, &r.StarListStunt, &r.StarListChallenge, &r.StarListmegaRamp,
                                    &r.StarListMultiPlayer}) {
        if (stars->size() < static_cast<size_t>(MConstants::MAX_LEVELS)) stars->resize(MConstants::MAX_LEVELS, 0);
    }
    // Environments are deliberately not migrated.

    // Selections outside what exists (a member missing from the file reads as
    // 0) would index past the lists; the game itself never writes such values.
    if (r.CurrentSelectedVehicle < 1 || static_cast<size_t>(r.CurrentSelectedVehicle) > r.CarsList.size()) {
        r.CurrentSelectedVehicle = 1;
    }
    if (r.CurrentEnvironment < 1 || r.CurrentEnvironment > 3) r.CurrentEnvironment = 1;
}

bool PlayerDataController::Save() {
    if (!playerData) return false;
    if (!savingOffReason.empty()) {
        // Said once at start; a tool still learns that this change is not on disk.
        SavedOrFailed(savingOffReason);
        return false;
    }
    KeepBalancesAtOrAboveZero(*playerData);
    std::string error = ProgressFile(SavePath()).Save(*playerData);
    SavedOrFailed(error);
    if (!error.empty()) {
        engine::Log::Error("progress not saved (" + error + "); the change is kept and the next save tries again");
        PostNotice(kProgressNotSavedNotice);
        return false;
    }
    return true;
}

void PlayerDataController::SavedOrFailed(const std::string& error) {
    ProgressSaveReport& report = saveReport;
    report.lastFailed = !error.empty();
    if (error.empty()) {
        ++report.written;
    } else {
        ++report.failed;
        report.lastError = error;
    }
}

void PlayerDataController::PostNotice(const std::string& text) {
    notice = text;
    ++noticeCount;
}
