// ChaseCar: steering and speed towards the chase target.
#include "platform/vehicle/chase_car.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/math.h"
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

namespace engine {

void ChaseCar::Awake() {
    if (!carController) carController = gameObject()->GetComponent<VehicleController>();
}

void ChaseCar::FixedUpdate() {
    VehicleController* c = carController;
    if (!c) return;
    if (!raceStarted || !chaseTarget) {
        // Held on the handbrake: the foot brake at a standstill would select reverse.
        c->gasInput = c->steerInput = 0;
        c->brakeInput = c->forwardSpeed() > 5 ? 1.0f : 0.0f;
        c->handbrakeInput = 1;
        return;
    }
    c->handbrakeInput = 0;
    Vec3 local = transform().InverseTransformPoint(chaseTarget->position());
    float heading = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    c->steerInput = Mathf::Clamp(heading * steerSensitivity, -1.0f, 1.0f);
    float gap = chaseSpeed - c->speed;
    c->gasInput = gap > 0 ? Mathf::Clamp(gap * 0.1f, 0.0f, 1.0f) : 0.0f;
    c->brakeInput = 0;
}

}  // namespace engine
