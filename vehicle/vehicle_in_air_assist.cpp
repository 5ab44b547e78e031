// VehicleInAirAssist: the steps of the assist in their order.
#include "vehicle/vehicle_in_air_assist.h"

#include "core/m_constants.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "vehicle/vehicle_run_links.h"

using namespace engine;

void VehicleInAirAssist::OnEnable() {
    controller = gameObject()->GetComponent<VehicleController>();
    if (controller) controller->AddStepHooks(this);
}

void VehicleInAirAssist::OnDisable() {
    if (controller) controller->RemoveStepHooks(this);
}

void VehicleInAirAssist::RayCastDown(VehicleController& c, bool& cushioned) {
    int32_t mask = 0;
    // Without a mask there is no ray, so levelling, the cushion and the arming of the landing lock
    // are all skipped.
    if (!VehicleRunLinks::hudLayerMask || !VehicleRunLinks::hudLayerMask(mask)) return;
    Rigidbody* rb = c.rigid;
    Transform& t = c.transform();
    RaycastHit hit;
    // The origin is one unit lower in world space while the ray follows the vehicle's own down
    // axis. Hit distances therefore start at that lowered point: upright, a reading of 0.6 means
    // about 1.6 below the position.
    if (!Physics::Raycast(t.position() + Vec3(0, -1, 0), -t.up(), hit, 100, mask)) return;
    float dt = Time::deltaTime;
    // Multiplying on the left applies the tilt in world space on top of the current rotation, so
    // the heading is largely kept.
    Quat target = Quat::FromToRotation(t.up(), hit.normal) * rb->rotation();
    // Scaling by dt caps the turn per step; a 0.02 s step allows 0.4.
    rb->MoveRotation(Quat::RotateTowards(rb->rotation(), target, 20 * dt));
    if (hit.distance > 0.5f && hit.distance < 1.0f) {
        rb->AddForce(Vec3::up() * 3, ForceMode::Acceleration);
        cushioned = true;
    } else if (hit.distance < 0.25f && c.airTime > 1.5f) {
        c.isToUnFreez = true;
        // Restamped on each qualifying step, so the lock window runs from the last one.
        c.UnFreezTime = Time::time;
    }
}

void VehicleInAirAssist::AfterDriveStep(VehicleController& c) {
    Rigidbody* rb = c.rigid;
    if (!rb) return;
    float dt = Time::deltaTime;
    bool assist = !MConstants::isAutoAssistDisabled;

    // 1. Air detection.
    if (c.groundedWheelCount() == 0) {
        c.isInAir = true;
        c.airTime += dt;
    } else {
        c.isInAir = false;
        c.airTime = 0;
    }
    // 2. Ground alignment while airborne.
    bool cushioned = false;
    if (c.isInAir && c.airTime > 0 && assist) RayCastDown(c, cushioned);
    // 3. Landing lock: hold yaw and roll for half a second after a long jump.
    if (c.isToUnFreez && !c.isInAir) {
        // Stamped at 12.0, the lock holds through 12.5; the first later grounded step clears every
        // constraint and disarms it.
        if (Time::time <= c.UnFreezTime + 0.5f) {
            rb->constraints = FreezeRotationY | FreezeRotationZ;
        } else {
            rb->constraints = None;
            c.isToUnFreez = false;
        }
    }
    // 4. Nothing more once the finish has been reached.
    if (VehicleRunLinks::isLevelComplete && VehicleRunLinks::isLevelComplete()) return;
    // 5. Brake drag.
    rb->drag = (c.brakeInput > 0.2f && c.direction == 1 && assist) ? 1.0f : 0.05f;
    // 6. Air steering.
    if (c.isInAir && assist && c.airTime > 2 && c.steerInput != 0)
        rb->AddForce(c.transform().right() * (c.steerInput * 20), ForceMode::Acceleration);
}
