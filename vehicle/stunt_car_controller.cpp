// StuntCarController: the 360° volumes, then the guided run in the order it
// happens (enter, every frame, exit).
#include "vehicle/stunt_car_controller.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/chase_camera.h"

using namespace engine;

void StuntCarController::Start() { controllerV3 = gameObject()->GetComponent<VehicleController>(); }

void StuntCarController::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("StuntEnter_360")) StuntHelper(false);
    if (other.gameObject()->CompareTag("StuntExit_360")) StuntHelper(true);
}

void StuntCarController::StuntHelper(bool canSteer) {
    if (!controllerV3) return;
    controllerV3->steeringHelper = canSteer;
    controllerV3->tractionHelper = canSteer;
    controllerV3->ABS = canSteer;
    controllerV3->TCS = canSteer;
    controllerV3->ESP = canSteer;
}

void StuntCarController::OnEnter(WaypointPath* path, bool applyForce) {
    pathScript = path;
    wayIndex = 0;
    player = &transform();
    // A path without waypoints leaves the car under normal control.
    if (!pathScript || pathScript->waypoints.empty() || !pathScript->waypoints[0]) return;
    targetVector = pathScript->waypoints[0];
    StartMoving = true;
    // The body's rotation stays free. Round a loop the car turns end over end
    // through every attitude; a lock on the world's vertical axis then throws
    // away part of the road's push on it, and on the way down the car slews
    // round and slides off the road sideways. The guided turn alone sets the
    // heading.
    if (controllerV3) controllerV3->nitroAmount = 100;
    ApplyForce = applyForce;
    RideAlong(true);
}

void StuntCarController::RideAlong(bool on) {
    ChaseCamera* chase = FindObjectOfType<ChaseCamera>(true);
    if (chase && chase->playerCar() == &transform()) chase->rideAlong = on;
}

void StuntCarController::OnDisable() {
    if (StartMoving) RideAlong(false);
}

void StuntCarController::OnExit() {
    if (StartMoving) RideAlong(false);
    StartMoving = false;
    if (!controllerV3) return;
    if (controllerV3->rigid) controllerV3->rigid->constraints = None;
    controllerV3->secondarySteerInput = 0;
}

void StuntCarController::Update() {
    if (!StartMoving || !controllerV3 || !pathScript) return;
    const auto& points = pathScript->waypoints;
    if (wayIndex <= int(points.size()) - 1 &&
        Vec3::Distance(player->position(), targetVector->position()) < advanceDistance && points[wayIndex]) {
        targetVector = points[wayIndex];
        ++wayIndex;
    }
    if (controllerV3->speed > guidedSpeed) FollowTargetWithRotation(targetVector);
}

void StuntCarController::FollowTargetWithRotation(Transform* target, float) {
    if (controllerV3->isInAir || !target) return;
    Rigidbody* rb = controllerV3->rigid;
    if (!rb) return;
    Vec3 local = transform().InverseTransformPoint(target->position());
    float yaw = std::atan2(local.x, local.z) * 57.29578f;
    rb->MoveRotation(rb->rotation() * Quat::AngleAxis(yaw * Time::deltaTime, Vec3::up()));
    if (ApplyForce) rb->AddForce(transform().forward() * pushForce, ForceMode::Force);
}
