// Environment button: price and lock from the record.
#include "menus/environment_lock_controller.h"

#include "core/player_data_controller.h"
#include "menus/currency_text.h"

#include <string>

void EnvironmentLockController::OnEnable() {
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    const size_t entry = static_cast<size_t>(EnvironmentId - 1);
    if (priceText && EnvironmentId >= 1 && entry < r.envioronmentList.size())
        priceText->text = GoldText(r.envioronmentList[entry].UnlockPrice);
    // Never re-locked here: an unlocked environment stays unlocked.
    for (const PlayerEnvironment& env : r.envioronmentList)
        if (env.ID == EnvironmentId && !env.isLocked && lockOverLay) lockOverLay->SetActive(false);
}
