// StuntLoopController: the hand-over, then follow mode's side rays (physics
// step) and steering (frame).
#include "vehicle/stunt_loop_controller.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/game_object.h"
#include "vehicle/stunt_car_controller.h"

using namespace engine;

// The search goes up through the parents, so a collider on a vehicle's child object also counts.
// Runs started here always push the car forward.
void StuntLoopController::OnTriggerEnter(Collider& other) {
    if (auto* stunt = other.gameObject()->GetComponentInParent<StuntCarController>()) stunt->OnEnter(pathScript, true);
}

void StuntLoopController::OnTriggerExit(Collider& other) {
    if (auto* stunt = other.gameObject()->GetComponentInParent<StuntCarController>()) stunt->OnExit();
}

// All hits are gathered, not just the first, so triggers and the vehicle's own colliders can be
// passed over to reach a wall behind them. `distance` is written only when the result is true.
bool StuntLoopController::SideRay(Vec3 origin, Vec3 direction, float& distance) const {
    GameObject* own = player->gameObject()->root();
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, float(sideRayLength), obstacleLayers)) {
        if (!hit.collider || hit.collider->isTrigger) continue;
        if (hit.collider->gameObject()->root() == own) continue;
        distance = hit.distance;
        return true;
    }
    return false;
}

void StuntLoopController::FixedUpdate() {
    if (!Following()) return;
    float wheelHeight = controllerV3->frontLeftWheel ? controllerV3->frontLeftWheel->transform().position().y
                                                     : player->position().y;
    // The authored set-up puts the vehicle at the scene root, so its local
    // position is its world position.
    Vec3 origin{player->localPosition().x, wheelHeight, player->localPosition().z};
    Vec3 forward = player->forward();
    // Turned about the vehicle's own up axis, so the rays tilt with it.
    Vec3 rightDir = Quat::AngleAxis(90, player->up()) * forward;
    Vec3 leftDir = Quat::AngleAxis(-90, player->up()) * forward;
    float length = float(sideRayLength);
    float r = 0, l = 0, d = 0;
    bool rightHit = SideRay(origin, rightDir, d);
    // The nearer the wall, the stronger the push away: at 1.2 of 3 units the right ray gives -0.6,
    // and the left one would give +0.6.
    if (rightHit) r = Mathf::Lerp(-1, 0, d / length);
    bool leftHit = SideRay(origin, leftDir, d);
    if (leftHit) l = Mathf::Lerp(1, 0, d / length);
    raycasting = rightHit || leftHit;
    if (raycasting) {
        rayInput = r + l;
        // A lone ray overrides the waypoints once its wall is nearer than half the ray length.
        // Walls equally far on both sides cancel to 0, and the waypoints keep steering.
        ignoreWaypointNow = std::fabs(rayInput) > 0.5f;
    } else {
        rayInput = 0;
        ignoreWaypointNow = false;
    }
}

void StuntLoopController::Update() {
    if (!Following() || !pathScript || !targetVector) return;
    const auto& points = pathScript->waypoints;
    // Past the last waypoint the index equals the size, so the target stays on the last one.
    if (wayIndex <= int(points.size()) - 1 && points[wayIndex] &&
        Vec3::Distance(player->position(), targetVector->position()) < advanceDistance) {
        targetVector = points[wayIndex];
        ++wayIndex;
    }
    Vec3 aim = targetVector->position();
    // The aim point is levelled to the vehicle's height. A local offset of (3, 0, 4) then gives 2
    // x 3 / 5 = 1.2, clamped to 1.
    Vec3 local = player->InverseTransformPoint({aim.x, player->position().y, aim.z});
    float s = rayInput;
    // Standing on the target gives no waypoint direction; only the rays steer then.
    if (!ignoreWaypointNow && local.Magnitude() > 1e-6f) s = 2 * local.x / local.Magnitude() + rayInput;
    float steer = Mathf::Clamp(s, -1.0f, 1.0f);
    Rigidbody* rb = controllerV3->rigid;
    // Too slow to guide: the rotation lock is lifted and the input zeroed, so the last steering
    // value does not linger.
    if (controllerV3->speed < minimumSpeed) {
        if (rb) rb->constraints = None;
        controllerV3->secondarySteerInput = 0;
        return;
    }
    if (rb) rb->constraints = FreezeRotationY;
    // The ray term counts twice (after the clamp), so the input can reach +-2.
    controllerV3->secondarySteerInput = steer + rayInput;
}
