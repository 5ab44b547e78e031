// Player vehicle start-up.
#include "run/player_vehicle_spawn.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "run/check_point_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/try_vehicle_controller.h"
#include "services/ads/ads_manager.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/switch/player_follow_target.h"

#include <string>

namespace {

// The run's spawn marker: the level's, or the free-drive one.
engine::GameObject* SpawnMarker(LevelsManager& levels) {
    // Free drive has its own marker and does not need a current level.
    if (MConstants::CurrentGameMode == GAME_MODES::FREE) return levels.Freemodelastknownposition;
    Level* level = levels.CurrentLevel();
    return level ? level->LastKnownPosition : nullptr;
}

// The range test comes before the lookup, so -1 (a record holding 0) or an index past the end is
// refused without touching the list. An empty slot is refused too.
bool HasTemplate(const PlayerVehicleManager& manager, int v) {
    return v >= 0 && v < static_cast<int>(manager.selectableVehicles.size()) && manager.selectableVehicles[size_t(v)];
}

}  // namespace

// Works in a fixed order: choose the index, read the marker, check the template, then create the
// car and hand it to the camera, dashboard and controls. The hand-over needs the finished car, so
// it has to stay last.
void SpawnPlayerVehicle(PlayerVehicleManager& manager) {
    int v = 0;
    if (auto* store = PlayerDataController::Instance; store && store->playerData)
        v = store->playerData->CurrentSelectedVehicle - 1;
    // A trial lasts as many scene starts as its count, retries included.
    if (TryVehicleController::LevelsCount >= 1) {
        // With a count of 2, this start leaves 1 and the next leaves 0, both in the trial vehicle;
        // the third start uses the record's choice. Vehicle numbers start at 1 and list indices at
        // 0, so vehicle 3 is index 2.
        TryVehicleController::LevelsCount -= 1;
        v = TryVehicleController::SelectedVehicle - 1;
    }

    LevelsManager* levels = LevelsManager::instance;
    engine::GameObject* marker = levels ? SpawnMarker(*levels) : nullptr;
    engine::Vec3 position;
    engine::Quat rotation;
    if (marker) {
        position = marker->transform.position();
        rotation = marker->transform.rotation();
        // The marker doubles as the first reset point, and stays so after it is switched off
        // below; only its transform is wanted. The free-drive marker stays active.
        if (CheckPointController::instance) CheckPointController::instance->resetPoint = marker;
        if (MConstants::CurrentGameMode != GAME_MODES::FREE) marker->SetActive(false);
    }

    // A save from a newer content set (or a stale trial) may name a vehicle
    // this game has no template for: the run is driven in vehicle 1 rather
    // than spawning nothing and never ending. The record keeps its choice.
    if (!HasTemplate(manager, v)) {
        engine::Log::Warning("PlayerVehicleManager: no vehicle template " + std::to_string(v + 1) +
                             "; vehicle 1 is driven instead");
        v = 0;
    }
    // Index 0 can fail as well, when the list is empty or its first slot is null. Past this check
    // the index is valid for the lookup below.
    if (!HasTemplate(manager, v)) {
        engine::Log::Error("PlayerVehicleManager: no vehicle templates; no vehicle spawned");
        return;
    }
    manager.selectedCarIndex = v;
    engine::GameObject* car =
        engine::Instantiate(manager.selectableVehicles[size_t(v)], position + engine::Vec3(0, 1, 0), rotation);
    // Stored before the calls below, so whatever they run can already reach the car through the
    // manager.
    manager.PlayerVehicle = car;
    if (PlayerFollowTarget* follower = manager.PlayerFollower) {
        // Points into the car itself, so the target holds only as long as the car exists.
        follower->target = &car->transform;
        follower->SetEnabled(true);
    }
    if (!car->activeSelf()) car->SetActive(true);
    if (auto* controller = car->GetComponent<engine::VehicleController>()) {
        controller->canControl = true;
        // The dashboard is linked only when the car carries a VehicleController.
        if (auto* dashboard = engine::FindObjectOfType<engine::VehicleDashboard>()) dashboard->vehicle = controller;
    }
    if (auto* controls = engine::FindObjectOfType<DriveButtons>()) controls->GetVehicles();
    if (auto* chase = engine::FindObjectOfType<engine::ChaseCamera>()) chase->SetPlayerCar(car);

    if (AdsManager::instance) {
        AdsManager::instance->RequestBanner();
        AdsManager::instance->setPosition(true);
    }
}
