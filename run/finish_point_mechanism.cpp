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

void FinishPointMechanism::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("PlayerCollider"))
        PlayerCrossed();
    else if (other.gameObject()->CompareTag("AICarCollider") && !isfinishLineCorectChecker)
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
    auto* car = other.gameObject()->GetComponentInParent<engine::ScriptedCar>();
    LevelsManager* levels = LevelsManager::instance;
    if (!car || !levels) return;
    car->lapCount += 1;
    if (car->lapCount > levels->currentLevelsNumbersOfLaps) {
        levels->totalVehicleReachedBeforePlayer += 1;
        car->EnterBrakeZone();
        car->endTime = engine::Time::time;
    }
}
