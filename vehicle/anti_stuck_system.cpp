// AntiStuckSystem: the ray fan and the radius easing.
#include "vehicle/anti_stuck_system.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

using namespace engine;

void AntiStuckSystem::Awake() {
    wheelCollider = gameObject()->GetComponent<WheelCollider>();
    carController = gameObject()->GetComponentInParent<VehicleController>();
    orgRadius = wheelCollider ? wheelCollider->radius : 0;
}

bool AntiStuckSystem::IsOwnVehicle(const Transform& hit) const {
    // Without a controller the vehicle is the wheel's body (or its root object).
    const Transform* own = nullptr;
    if (carController) own = &carController->transform();
    else if (Rigidbody* rb = wheelCollider->attachedRigidbody()) own = &rb->transform();
    else own = transform().root();
    for (const Transform* t = &hit; t; t = t->parent())
        if (t == own) return true;
    return false;
}

// How far geometry reaches into the wheel's own circle (the radius it was
// built with). Measured against the grown circle instead, the growth would
// feed itself: a wall that stops the car reaches further into every larger
// circle, and the wheel would swell without end while the car stands at it.
float AntiStuckSystem::Depth(float radius) const {
    Transform& t = transform();
    Vec3 up = t.up(), right = t.right(), forward = t.forward();
    Quat steer = Quat::AngleAxis(wheelCollider->steerAngle, up);
    Vec3 centre = wheelModel->position();
    Vec3 side = wheelModel->right() * (wheelWidth * 0.5f);
    Vec3 origins[3] = {centre, centre + side, centre - side};
    float step = raysMaxAngle / float(raysNumber);
    rays_.clear();
    for (int i = 0; i <= raysNumber; ++i) {
        float angle = (180 - raysMaxAngle) * 0.5f + step * float(i);
        Vec3 dir = steer * (Quat::AngleAxis(angle, right) * forward);
        for (Vec3 o : origins) rays_.push_back({o, dir});
    }
    // The whole fan lies in the box of the wheel's circle and its two side
    // planes, so the world is searched once for the lot.
    const float reach = radius + wheelWidth * 0.5f;
    const Vec3 box(reach, reach, reach);
    hits_.clear();
    // The vehicle's own body is never counted, so it need not be cast against.
    Rigidbody* body = wheelCollider->attachedRigidbody();
    const Rigidbody* own = body && IsOwnVehicle(body->transform()) ? body : nullptr;
    Physics::RaycastAllInBox(centre - box, centre + box, rays_, radius, hits_, own);
    float depth = 0;
    for (const RaycastHit& hit : hits_) {
        if (hit.collider->isTrigger || IsOwnVehicle(hit.collider->transform())) continue;
        depth = std::max(depth, radius - hit.distance);
    }
    return depth;
}

void AntiStuckSystem::Update() {
    if (!wheelCollider) {
        if (!warnedWheel_) Log::Warning("AntiStuckSystem on \"" + name() + "\" has no wheel collider; it does nothing.");
        warnedWheel_ = true;
        return;
    }
    float radius = wheelCollider->radius;
    float target = orgRadius;
    if (useWheelAntiStuck) {
        if (!wheelModel) {
            if (!warnedModel_) Log::Warning("AntiStuckSystem on \"" + name() + "\" has no wheel model; it does nothing.");
            warnedModel_ = true;
            return;
        }
        if (raysNumber < 1) {
            if (!warnedRays_) Log::Warning("AntiStuckSystem on \"" + name() + "\" needs raysNumber >= 1; it does nothing.");
            warnedRays_ = true;
            return;
        }
        target = orgRadius + Depth(orgRadius);
    }
    wheelCollider->radius = Mathf::LerpUnclamped(radius, target, Time::deltaTime * 10);
}
