// AntiStuckSystem: the ray fan and the radius easing.
#include "vehicle/anti_stuck_system.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <cmath>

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
    // The fan's angles change only when it is re-authored, so their half-angle
    // sines and cosines are kept; each ray is then turned exactly as
    // Quat::AngleAxis(angle, right) would turn it.
    if (fanAngles_.size() != size_t(raysNumber + 1) || fanFor_[0] != float(raysNumber) || fanFor_[1] != raysMaxAngle) {
        fanAngles_.clear();
        float step = raysMaxAngle / float(raysNumber);
        for (int i = 0; i <= raysNumber; ++i) {
            float angle = (180 - raysMaxAngle) * 0.5f + step * float(i);
            float h = angle * Mathf::Deg2Rad * 0.5f;
            fanAngles_.push_back({std::sin(h), std::cos(h)});
        }
        fanFor_[0] = float(raysNumber);
        fanFor_[1] = raysMaxAngle;
    }
    const Vec3 axis = right.Normalized();
    const bool turns = axis.SqrMagnitude() != 0;
    directions_.clear();
    for (const FanAngle& a : fanAngles_) {
        Quat tilt = turns ? Quat{axis.x * a.sine, axis.y * a.sine, axis.z * a.sine, a.cosine} : Quat::identity();
        directions_.push_back(steer * (tilt * forward));
    }
    // Every direction is cast from each of the three origins. The whole fan
    // lies in the box of the wheel's circle and its two side planes, so the
    // world is searched once for the lot.
    const float reach = radius + wheelWidth * 0.5f;
    const Vec3 box(reach, reach, reach);
    hits_.clear();
    // The vehicle's own body is never counted, so it need not be cast against.
    Rigidbody* body = wheelCollider->attachedRigidbody();
    const Rigidbody* own = body && IsOwnVehicle(body->transform()) ? body : nullptr;
    // Triggers never hold a wheel up, so they are left out of the cast itself.
    Physics::RaycastFanInBox(centre - box, centre + box, origins, directions_, radius, hits_, own,
                             LayerMask::DefaultRaycastLayers, false, &fanCache_);
    float depth = 0;
    for (const RaycastHit& hit : hits_) {
        if (IsOwnVehicle(hit.collider->transform())) continue;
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
