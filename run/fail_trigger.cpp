// Fail zones: the reset offered, then made.
#include "run/fail_trigger.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "vehicle/player_vehicle_manager.h"

void FailTrigger::OnTriggerEnter(engine::Collider& other) {
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    if (!other.gameObject()->CompareTag("FailTrigger") || !vehicles) return;
    vehicles->AnimateResetButton(true);
    // Several colliders of the vehicle entering one after the other time the same fall.
    if (falling_) return;
    falling_ = true;
    fellAt_ = engine::Time::time;
    resetsAtFall_ = vehicles->resetCount;
}

void FailTrigger::Update() {
    if (!falling_) return;
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    // The player reset first, or the run ended meanwhile (its screens leave
    // the vehicle where it is).
    if (!vehicles || vehicles->resetCount != resetsAtFall_ || MConstants::isGameOver) {
        falling_ = false;
        return;
    }
    // A switched vehicle's fall is not this one's.
    if (vehicles->PlayerVehicle != gameObject()) {
        falling_ = false;
        return;
    }
    if (engine::Time::time < fellAt_ + resetDelay) return;
    falling_ = false;
    vehicles->ResetCar();
}
