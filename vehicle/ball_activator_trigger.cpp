// BallActivatorTrigger: release on a vehicle's entry.
#include "vehicle/ball_activator_trigger.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace engine;

// The vehicle is looked for on the root above whatever collider entered, so a child part sets off
// the release too; null list entries are skipped.
void BallActivatorTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->root()->GetComponent<VehicleController>()) return;
    for (Rigidbody* ball : ballsContainers)
        if (ball) ball->isKinematic = false;
}
