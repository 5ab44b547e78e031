// The catalogue's lifetime and the store page.
#include "services/promo/promo_controller.h"

#include "platform/io/device/open_address.h"
#include "platform/runtime/engine.h"

// Keeps one global pointer to the newest catalogue; the check in OnDestroy lets an older object go
// without clearing the pointer of its successor.
void PromoController::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void PromoController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PromoController::OpenStorePage(const std::string& bundleId) const {
    engine::OpenURL(AppStoreDetailsAddress(storeDetailsAddress, bundleId));
}
