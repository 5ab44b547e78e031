// VehicleSwitcher: the hand-over, the flash, and the zone goes.
#include "vehicle/switch/fixed_switch_zone.h"

#include "platform/runtime/game_object.h"
#include "run/hud_menu_manager.h"
#include "vehicle/player_vehicle_manager.h"

void VehicleSwitcher::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("PlayerCollider")) return;
    if (PlayerVehicleManager::instance && currentCarController)
        PlayerVehicleManager::instance->switchVehicle(currentCarController);
    // Off and on again restarts the curtain's flash.
    if (HudMenuManager* hud = HudMenuManager::instance; hud && hud->BlackCurtain) {
        hud->BlackCurtain->SetActive(false);
        hud->BlackCurtain->SetActive(true);
    }
    gameObject()->SetActive(false);
}
