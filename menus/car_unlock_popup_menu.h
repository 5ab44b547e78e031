// The buy and upgrade confirmations (CAR_UNLOCK_POPUP, CAR_UPGRADE_POPUP):
// each shows the selected vehicle's price; its confirm button calls the
// garage's Unlock() or upgrade().
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/text.h"

class CarUnlockPopupMenu : public engine::Behaviour {
public:
    engine::Text* requiredCoins = nullptr;
    bool isUpgrade = false;  // authored: true on the upgrade popup

    void OnEnable() override;
};
