// Promotion store: load, defaults, save.
#include "services/promo/promo_data_controller.h"

#include "platform/io/record_file.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "services/promo/promo_codec.h"

void PromoDataController::Awake() {
    Instance = this;
    Load();
    engine::DontDestroyOnLoad(gameObject());
}

void PromoDataController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PromoDataController::Load() {
    auto state = std::make_unique<PromoDataSrialized>();
    engine::RecordFileLoad load = engine::LoadRecordFile(SavePath(), [&](std::span<const uint8_t> bytes, std::string& error) {
        return DecodePromo(bytes, *state, error);
    });
    switch (load.status) {
        case engine::RecordFileLoad::Status::Loaded:
            playerData = std::move(state);
            return;
        case engine::RecordFileLoad::Status::Damaged:
            engine::Log::Error("promotion file " + SavePath() + " cannot be read (" + load.error + "); " +
                               (load.keptAsidePath.empty() ? std::string("it could not be moved aside")
                                                           : "kept as " + load.keptAsidePath) +
                               "; rebuilding it from the defaults");
            [[fallthrough]];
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
    Save();
}

bool PromoDataController::Save() {
    if (!playerData) return false;
    std::string error = engine::SaveRecordFile(SavePath(), EncodePromo(*playerData));
    if (!error.empty()) {
        engine::Log::Error("promotion state not saved (" + error + "); the next save tries again");
        return false;
    }
    return true;
}
