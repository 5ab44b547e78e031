// The promotion store: loads the promotion links' state at creation (or builds
// it from the authored defaults), survives scene loads, and saves after a link
// is opened. The file is the persistent data folder + fileName.
#pragma once

#include "platform/io/data_folder_lock.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "services/promo/promo_data.h"
#include "services/promo/promo_data_srialized.h"

#include <memory>
#include <string>

class PromoDataController : public engine::Behaviour {
public:
    static inline PromoDataController* Instance = nullptr;

    std::unique_ptr<PromoDataSrialized> playerData;
    // Authored: the object carrying the PromoData defaults.
    engine::GameObject* defaultPlayerDataObject = nullptr;
    std::string fileName = "/Promodata.Gd";

    void Awake() override;
    void OnDestroy() override;

    // Reads the file into playerData, or builds it from the defaults (also when
    // the file is damaged: it is kept aside under a new name). A file that
    // could not be read is left where it is and not saved over this run.
    void Load();
    // Writes playerData atomically; a failure is logged and leaves the old file.
    // Writes nothing while savingOffReason is set.
    bool Save();

    // Why this run does not write the promotion file (unreadable file, or
    // another process holds the data folder); empty while it does.
    std::string savingOffReason;

private:
    std::shared_ptr<engine::DataFolderLock> folderLock_;
    void LoadDefaults();
    std::string SavePath() const { return engine::PersistentDataPath() + fileName; }
};
