// Lap race gates.
#include "run/finish_point_mechanism.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/waypoints.h"
#include "run/finish_line_controller.h"
#include "run/hud_menu_manager.h"
#include "run/levels_manager.h"
#include "run/objects.h"
#include "run/opponents/car_ai_control.h"

namespace {

// Most of a circuit further along its route than at its last counted lap
// (the route's length is the car's own circuit, beside the player's line).
constexpr float kLapShare = 0.75f;

bool CameRound(CarAIControl& driver) {
    auto* tracker = driver.gameObject()->GetComponent<engine::WaypointProgressTracker>();
    if (!tracker || !tracker->circuit || tracker->circuit->Length() <= 0) return true;
    if (tracker->progressDistance - driver.lapProgress < kLapShare * tracker->circuit->Length()) return false;
    driver.lapProgress = tracker->progressDistance;
    return true;
}

}  // namespace

void FinishPointMechanism::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("PlayerCollider"))
        PlayerCrossed();
    else if (other.gameObject()->CompareTag("AICarCollider"))
        OpponentCrossed(other);
}

void FinishPointMechanism::PlayerCrossed() {
    FinishLineController* line = FinishLineController::instance;
    if (isfinishLineCorectChecker) {
        if (line) line->isValidFinishLineCrossing = true;
        SetActiveIfSet(hurdle, false);
        return;
    }
    if (!line || !line->isValidFinishLineCrossing) return;
    line->isValidFinishLineCrossing = false;
    LevelsManager* levels = LevelsManager::instance;
    if (!levels) return;
    levels->PlayerLaps += 1;
    if (levels->PlayerLaps > levels->currentLevelsNumbersOfLaps) {
        levels->PlayerPosition = levels->totalVehicleReachedBeforePlayer + 1;
        levels->SetEndTime();
        // The results screen reads the race's outcome from the run-wide
        // place and win flag; without them every finished lap race would be
        // shown as a crash, the winner's included.
        MConstants::playerPosition = levels->totalVehicleReachedBeforePlayer;
        MConstants::isPlayerWin = levels->totalVehicleReachedBeforePlayer == 0;
        if (HudMenuManager::instance) HudMenuManager::instance->GameOver();
    }
}

void FinishPointMechanism::OpponentCrossed(engine::Collider& other) {
    LevelsManager* levels = LevelsManager::instance;
    // The race opponents: their laps count as the player's do, a counting
    // gate crossing after the checker, and only once they have come round.
    if (auto* driver = other.gameObject()->GetComponentInParent<CarAIControl>()) {
        if (isfinishLineCorectChecker) {
            driver->lapChecked = true;
            return;
        }
        if (!driver->lapChecked || !levels || !CameRound(*driver)) return;
        driver->lapChecked = false;
        driver->lapCount += 1;
        if (driver->lapCount > levels->currentLevelsNumbersOfLaps && !driver->isInBrakeZone) {
            levels->totalVehicleReachedBeforePlayer += 1;
            driver->EnterBrakeZone();
            driver->endTime = engine::Time::time;
        }
        return;
    }
    // The level's scripted cars are counted at every crossing of the counting gate.
    auto* car = other.gameObject()->GetComponentInParent<engine::ScriptedCar>();
    if (isfinishLineCorectChecker || !car || !levels) return;
    car->lapCount += 1;
    if (car->lapCount > levels->currentLevelsNumbersOfLaps) {
        levels->totalVehicleReachedBeforePlayer += 1;
        car->EnterBrakeZone();
        car->endTime = engine::Time::time;
    }
}
