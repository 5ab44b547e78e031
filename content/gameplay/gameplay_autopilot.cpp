// Hands the player's vehicle and the run's course to the autopilot.
#include "content/gameplay/gameplay_autopilot.h"

#include "content/autopilot/autopilot.h"
#include "content/track/lazy_track.h"
#include "core/m_constants.h"
#include "run/check_point_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/player_vehicle_manager.h"

namespace gameplay {

namespace {

const content::LazyTrack* DrivenTrack() {
    LevelsManager* levels = LevelsManager::instance;
    if (!levels) return nullptr;
    engine::GameObject* object = nullptr;
    if (MConstants::CurrentGameMode == GAME_MODES::FREE) object = levels->freeModeLevel;
    else if (Level* level = levels->CurrentLevel()) object = level->gameObject();
    return object ? object->GetComponent<content::LazyTrack>() : nullptr;
}

}  // namespace

void AutopilotHookup::Update() {
    if (!pilot) return;
    pilot->driving = !MConstants::isGameOver;
    if (pilot->car) return;
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    const content::LazyTrack* track = DrivenTrack();
    if (!vehicles || !vehicles->PlayerVehicle || !track || !track->isBuilt()) return;
    driven_ = vehicles->PlayerVehicle;
    pilot->car = vehicles->PlayerVehicle->GetComponent<engine::VehicleController>();
    pilot->route = &track->track().driveLine;
    pilot->closedRoute = track->track().closedCourse;
    pilot->nextTarget = []() -> const engine::GameObject* {
        return CheckPointController::instance ? CheckPointController::instance->targetCheckPoint : nullptr;
    };
    pilot->resetCar = [] {
        if (PlayerVehicleManager::instance) PlayerVehicleManager::instance->ResetCar();
    };
}

}  // namespace gameplay

namespace gameplay {

// A switch zone replaced the vehicle during this frame's physics; the old one
// is freed at the end of the frame, so the pilot takes the new one now. Only
// the object's address is compared: the old vehicle may already be gone.
void AutopilotHookup::LateUpdate() {
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    if (!pilot || !pilot->car || !vehicles || !vehicles->PlayerVehicle || vehicles->PlayerVehicle == driven_) return;
    driven_ = vehicles->PlayerVehicle;
    pilot->car = driven_->GetComponent<engine::VehicleController>();
}

}  // namespace gameplay
