// AntiStuckSystem: the ray fan and the radius easing.
#include "vehicle/anti_stuck_system.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <cmath>
#include <cstring>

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

namespace {

// Four floats worked on lane by lane: each lane does exactly what a float
// would, so four fan angles are turned at the cost of one.
typedef float Lanes __attribute__((vector_size(16)));

// q * v, written out as Quat's own operator* computes it (the same operations
// in the same order, so the same bits), four at a time.
inline void Turn(Lanes qx, Lanes qy, Lanes qz, Lanes qw, Lanes vx, Lanes vy, Lanes vz, Lanes& ox, Lanes& oy,
                 Lanes& oz) {
    const Lanes tx = (qy * vz - qz * vy) * 2.0f, ty = (qz * vx - qx * vz) * 2.0f, tz = (qx * vy - qy * vx) * 2.0f;
    ox = (vx + tx * qw) + (qy * tz - qz * ty);
    oy = (vy + ty * qw) + (qz * tx - qx * tz);
    oz = (vz + tz * qw) + (qx * ty - qy * tx);
}

Lanes Same(float v) { return Lanes{v, v, v, v}; }

}  // namespace

// Each fan angle's direction: forward tilted about the axis by the angle
// (Quat::AngleAxis(angle, right), or not at all when the wheel has no right
// axis), then steered: steer * (tilt * forward), bit for bit, four angles at
// a time.
void AntiStuckSystem::TurnFan(Vec3 axis, bool turns, Vec3 forward, Quat steer) const {
    const size_t n = fanAngles_.size();
    const Lanes fx = Same(forward.x), fy = Same(forward.y), fz = Same(forward.z);
    const Lanes sx = Same(steer.x), sy = Same(steer.y), sz = Same(steer.z), sw = Same(steer.w);
    const Lanes ax = Same(axis.x), ay = Same(axis.y), az = Same(axis.z);
    for (size_t first = 0; first < n; first += 4) {
        Lanes sine, cosine;
        std::memcpy(&sine, &fanLanes_[2 * first], sizeof sine);
        std::memcpy(&cosine, &fanLanes_[2 * first + 4], sizeof cosine);
        const Lanes qx = turns ? ax * sine : Same(0), qy = turns ? ay * sine : Same(0),
                    qz = turns ? az * sine : Same(0), qw = turns ? cosine : Same(1);
        Lanes tx, ty, tz, dx, dy, dz;
        Turn(qx, qy, qz, qw, fx, fy, fz, tx, ty, tz);
        Turn(sx, sy, sz, sw, tx, ty, tz, dx, dy, dz);
        for (size_t j = 0; j < 4 && first + j < n; ++j) directions_[first + j] = {dx[j], dy[j], dz[j]};
    }
}

// How far geometry reaches into the wheel's own circle (the radius it was
// built with). Measured against the grown circle instead, the growth would
// feed itself: a wall that stops the car reaches further into every larger
// circle, and the wheel would swell without end while the car stands at it.
float AntiStuckSystem::Depth(float radius) const {
    Transform& t = transform();
    // The wheel's axes, from its rotation found once (as up(), right() and
    // forward() each would find it).
    const Quat rotation = t.rotation();
    Vec3 up = rotation * Vec3::up(), right = rotation * Vec3::right(), forward = rotation * Vec3::forward();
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
        // The same, four angles to a group: four sines, then their four
        // cosines; the group past the end is padded with angles of zero.
        fanLanes_.assign(2 * ((fanAngles_.size() + 3) / 4 * 4), 0.0f);
        for (size_t i = 0; i < fanAngles_.size(); ++i) {
            fanLanes_[2 * (i / 4 * 4) + i % 4] = fanAngles_[i].sine;
            fanLanes_[2 * (i / 4 * 4) + 4 + i % 4] = fanAngles_[i].cosine;
        }
        for (size_t i = fanAngles_.size(); i % 4 != 0; ++i) fanLanes_[2 * (i / 4 * 4) + 4 + i % 4] = 1.0f;
    }
    const Vec3 axis = right.Normalized();
    const bool turns = axis.SqrMagnitude() != 0;
    directions_.resize(fanAngles_.size());
    TurnFan(turns ? axis : Vec3{0, 0, 0}, turns, forward, steer);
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
