// PlayerVehicleManager: the win sequence, a timed routine on the manager.
#include "vehicle/player_vehicle_manager.h"

#include "core/m_constants.h"
#include "platform/runtime/routine.h"
#include "vehicle/dance_fx.h"
#include "vehicle/vehicle_run_links.h"

using namespace engine;

namespace {
constexpr float danceDelay = 2;  // scaled seconds after the win

Routine DanceAfterWin(PlayerVehicleManager* manager) {
    co_await WaitSeconds(danceDelay);
    // The level array of the level mode, whatever mode was played.
    GameObject* dancingPoint =
        VehicleRunLinks::levelDancingPoint ? VehicleRunLinks::levelDancingPoint(MConstants::CurrentLevelNumber) : nullptr;
    if (manager->PlayerVehicle) manager->PlayerVehicle->SetActive(false);
    if (::DanceFx* fx = manager->DanceFx) {
        fx->SetData(manager->selectedCarIndex, dancingPoint);
        fx->ShowFx();
    }
}
}  // namespace

void PlayerVehicleManager::SpawnDancingPlayer() { StartCoroutine(DanceAfterWin(this)); }
