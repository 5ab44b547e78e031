// Checkpoints and the finish point.
#include "run/check_point.h"

#include "core/m_constants.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/time.h"
#include "run/check_point_controller.h"
#include "run/course_contacts.h"
#include "run/hud_menu_manager.h"
#include "run/objects.h"
#include "run/vehicle_camera.h"

namespace {

// A checkpoint's volume is its sphere collider, or else its box collider.
void ArmVolume(engine::GameObject* point) {
    if (!point) return;
    if (auto* sphere = point->GetComponent<engine::SphereCollider>())
        sphere->SetEnabled(true);
    else if (auto* box = point->GetComponent<engine::BoxCollider>())
        box->SetEnabled(true);
}

}  // namespace

void CheckPoint::Start() {
    isLevelComplete = false;
    // Counts opponents already at the finish; zero means nobody has beaten the player yet.
    MConstants::playerPosition = 0;
    // A finish point is skipped because its nextPoint is a win effect, not a checkpoint.
    if (nextPoint && !isFinishPoint) ArmVolume(nextPoint);
    if (isStartPoint && CheckPointController::instance) CheckPointController::instance->targetCheckPoint = target;
}

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
    if (engine::VehicleController* car = PlayerVehicleOf(other)) {
        if (isFinishPoint)
            ReachFinish(*car);
        else
            PassCheckPoint();
        // Set for the finish as well as for ordinary checkpoints, and still reached after
        // PassCheckPoint has switched this object off.
        if (CheckPointController::instance) CheckPointController::instance->resetPoint = target;
        return;
    }
    // Two opponents arriving before the player leave playerPosition at 2, which ReachFinish treats
    // as a loss; once isPlayerWin is set, later arrivals no longer count.
    if (isFinishPoint && OpponentOf(other) && !MConstants::isPlayerWin) MConstants::playerPosition += 1;
}

void CheckPoint::PassCheckPoint() {
    OnCheckPointGetEvent.Invoke();
    CheckPointController* course = CheckPointController::instance;
    if (nextPoint) {
        ArmVolume(nextPoint);
        CheckPoint* next = nextPoint->GetComponent<CheckPoint>();
        // The arrow's aim moves only when the next object carries a CheckPoint; otherwise the old
        // target stays.
        if (course && next) course->targetCheckPoint = next->target;
    }
    if (course) course->PlayPickSound();
    gameObject()->SetActive(false);
}

void CheckPoint::ReachFinish(engine::VehicleController& car) {
    StartCoroutine(Drift(&car));
    // In multiplayer, a player beaten to the line has the win effect hidden; other finishes
    // schedule it for one second later.
    if (MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER && MConstants::playerPosition != 0)
        SetActiveIfSet(nextPoint, false);
    else
        Invoke(&CheckPoint::ShowLevelCompleteWithDelay, 1.0f);
    if (MConstants::CurrentGameMode != GAME_MODES::LEVEL) SetVehicleCameraThirdPerson();
    HudMenuManager* hud = HudMenuManager::instance;
    if (!hud) return;
    if (MConstants::playerPosition != 0) {
        MConstants::isPlayerWin = false;
        hud->GameOver();  // lost the race
    } else {
        hud->GameComplete();
        if (hud->GameMusic) hud->GameMusic->SetEnabled(false);
    }
}

engine::Routine CheckPoint::Drift(engine::VehicleController* car) {
    // Held weakly because the car may be destroyed during the waits; each use after a wait tests
    // it again, and isLevelComplete is set either way.
    engine::Weak<engine::VehicleController> vehicle(car);
    while (vehicle && vehicle->isInAir) co_await engine::NextFrame();
    co_await engine::WaitSeconds(0.15f);
    if (vehicle && vehicle->rigid) vehicle->rigid->drag = 3;
    isLevelComplete = true;
    if (vehicle) vehicle->smoothedSteerInput = 0.5f;
    co_await engine::WaitSeconds(0.15f);
    StopVehicleCameraFollowing();
}

void CheckPoint::ShowLevelCompleteWithDelay() {
    SetActiveIfSet(nextPoint, true);
    // Shown 1 second after the finish and hidden 4 seconds later, the effect ends 5 seconds after
    // the line is crossed.
    Invoke(&CheckPoint::HideWinEffect, 4.0f);
}

void CheckPoint::HideWinEffect() { SetActiveIfSet(nextPoint, false); }

void CheckPoint::SlowMotion() { engine::Time::timeScale = 1; }
