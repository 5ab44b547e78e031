// Promotion store: load, defaults, save.
#include "services/promo/promo_data_controller.h"

#include "platform/io/file_ops.h"
#include "platform/io/record_file.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "services/promo/promo_codec.h"

// Fills playerData at creation, from the file or from the authored defaults, and writes it back
// through Save. Load settles savingOffReason before it falls back to LoadDefaults, since
// LoadDefaults ends with a Save and that reason is what keeps it from replacing a file that must
// stay. Instance is set before loading and cleared only by the object it still points to.
void PromoDataController::Awake() {
    Instance = this;
    Load();
    engine::DontDestroyOnLoad(gameObject());
}

void PromoDataController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PromoDataController::Load() {
    // Same rule as the progress store: only the process holding the data
    // folder writes to it.
    engine::FolderLockResult lock = engine::LockDataFolder(engine::PersistentDataPath());
    // Held in a member so that the lock object lives on after Load returns.
    folderLock_ = lock.lock;
    if (lock.status == engine::FolderLockResult::Status::HeldElsewhere) {
        savingOffReason = lock.error;
        engine::Log::Error("promotion: " + lock.error + "; this copy does not save");
    } else {
        // Skipped when another process holds the folder, since a temporary found there could
        // belong to a save it is still writing.
        engine::RemoveLeftoverTemporaries(SavePath());
    }
    // Taken before the switch, so a lock held elsewhere keeps its own reason and the cases below
    // do not replace it.
    const bool mayWrite = savingOffReason.empty();

    auto state = std::make_unique<PromoDataSrialized>();
    engine::RecordFileLoad load = engine::LoadRecordFile(
        SavePath(), [&](std::span<const uint8_t> bytes, std::string& error) { return DecodePromo(bytes, *state, error); },
        mayWrite);
    switch (load.status) {
        case engine::RecordFileLoad::Status::Loaded:
            playerData = std::move(state);
            return;
        case engine::RecordFileLoad::Status::Damaged:
            // With the damaged file still at SavePath(), the Save inside LoadDefaults would
            // overwrite it, so saving is turned off first.
            if (mayWrite && load.keptAsidePath.empty())
                savingOffReason = "the damaged promotion file could not be moved aside";
            engine::Log::Error("promotion file " + SavePath() + " cannot be read (" + load.error + "); " +
                               (load.keptAsidePath.empty() ? std::string("it stays where it is")
                                                           : "kept as " + load.keptAsidePath) +
                               "; rebuilding it from the defaults");
            LoadDefaults();
            return;
        case engine::RecordFileLoad::Status::Unreadable:
            // It may hold good state: keep it and do not write over it this run.
            if (mayWrite) savingOffReason = "the promotion file could not be read";
            engine::Log::Error("promotion file " + SavePath() + " could not be read (" + load.error +
                               "); it is left as it is and this run uses the defaults without saving");
            LoadDefaults();
            return;
        case engine::RecordFileLoad::Status::Missing:
            LoadDefaults();
            return;
    }
}

void PromoDataController::LoadDefaults() {
    playerData = std::make_unique<PromoDataSrialized>();
    const PromoData* d = defaultPlayerDataObject ? defaultPlayerDataObject->GetComponent<PromoData>() : nullptr;
    if (d) {
        for (const PromoDataScript* s : d->PromoListList) {
            if (!s) continue;
            PromoDataSerializeableScript e;
            e.gameLink = s->gameLink;
            e.Id = s->Id;
            e.isPromoClicked = s->isPromoClicked;
            playerData->PromoListList.push_back(std::move(e));
        }
    } else {
        engine::Log::Error("PromoDataController: no PromoData on defaultPlayerDataObject; starting with no promoted games");
    }
    // On a first run this creates the file; after a damaged one was moved aside it writes a fresh
    // one. With savingOffReason set it writes nothing.
    Save();
}

bool PromoDataController::Save() {
    if (!playerData || !savingOffReason.empty()) return false;
    std::string error = engine::SaveRecordFile(SavePath(), EncodePromo(*playerData));
    if (!error.empty()) {
        engine::Log::Error("promotion state not saved (" + error + "); the next save tries again");
        return false;
    }
    return true;
}
