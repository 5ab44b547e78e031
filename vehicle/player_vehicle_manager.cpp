// PlayerVehicleManager: the vehicle reset, in the order the game does it.
#include "vehicle/player_vehicle_manager.h"

#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween_animation.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_settings.h"
#include "vehicle/vehicle_run_links.h"

using namespace engine;

// Publishes itself as the shared instance, runs the installed spawn rule on the first frame, and
// puts the car back on request. A reset raises a global flag, restores time and camera, then moves
// the car that the chase camera follows; a delayed call lowers the flag. Level-specific work goes
// through optional function links, each tested before it is called.
void PlayerVehicleManager::Awake() { instance = this; }

void PlayerVehicleManager::OnDestroy() {
    // A newer manager may already have replaced this one, and its pointer must survive.
    if (instance == this) instance = nullptr;
}

void PlayerVehicleManager::ResetCar() {
    ++resetCount;
    AnimateResetButton(false);
    VehicleSettings::isResetting = true;
    Invoke(&PlayerVehicleManager::isReset, 0.1f);
    Transform* car = nullptr;
    ChaseCamera* chase = FindObjectOfType<ChaseCamera>(true);
    if (chase) {
        car = chase->playerCar();
        chase->gameObject()->SetActive(true);
    }
    // Delayed calls run on scaled time, so with time stopped the resetting flag would stay up.
    Time::timeScale = 1;
    // The stunt camera is stopped even without a chase camera; only switching the view back on
    // needs one.
    if (PlayerVehicle && VehicleRunLinks::stopStuntCamera && VehicleRunLinks::stopStuntCamera(*PlayerVehicle) &&
        chase && chase->cameraObject)
        chase->cameraObject->SetActive(true);
    GameObject* point = VehicleRunLinks::resetPoint ? VehicleRunLinks::resetPoint() : nullptr;
    if (point && car) {
        Rigidbody* rb = car->gameObject()->GetComponent<Rigidbody>();
        if (rb) rb->SetVelocity(Vec3::zero());
        car->SetRotation(point->transform.rotation());
        // Raised by 1: a point at height 5 puts the car at 6.
        car->SetPosition(point->transform.position() + Vec3(0, 1, 0));
        if (rb) {
            rb->SetVelocity(Vec3::zero());
            // Without this the car would go on spinning at the reset point.
            rb->SetAngularVelocity(Vec3::zero());
        }
    }
}

void PlayerVehicleManager::AnimateResetButton(bool show) {
    if (!resetButton) return;
    if (GameObject* highlight = resetButton->GetChild(0)) highlight->SetActive(show);
    if (auto* tween = resetButton->GetComponent<TweenAnimation>()) {
        if (show)
            tween->DOPlay();
        else
            tween->DOPause();
    }
}

void PlayerVehicleManager::isReset() { VehicleSettings::isResetting = false; }

// ---- Start-up: the player's vehicle at the level's spawn marker -------------

void PlayerVehicleManager::Start() {
    if (spawnAtLevelStart) spawnAtLevelStart(*this);
}
