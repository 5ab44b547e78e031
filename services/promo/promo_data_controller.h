// The promotion store: loads the promotion links' state at creation (or builds
// it from the authored defaults), survives scene loads, and saves after a link
// is opened. The file is the persistent data folder + fileName.
#pragma once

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
    // the file is damaged: it is kept aside under a new name).
    void Load();
    // Writes playerData atomically; a failure is logged and leaves the old file.
    bool Save();

private:
    void LoadDefaults();
    std::string SavePath() const { return engine::PersistentDataPath() + fileName; }
};
