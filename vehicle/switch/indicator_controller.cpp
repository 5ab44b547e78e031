// IndicatorController: the first-frame check.
#include "vehicle/switch/indicator_controller.h"

#include "core/player_data_controller.h"
#include "platform/runtime/game_object.h"

void IndicatorController::Start() {
    PlayerDataController* store = PlayerDataController::Instance;
    // Checked once, so a later mode change has no effect here. Without a store or record the
    // indicator stays.
    if (store && store->playerData && store->playerData->CurrentMode == 1) gameObject()->SetActive(false);
}
