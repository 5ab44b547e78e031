// Wheel colliders: the tyre model (spin, drive, brake, slip) and the Bullet
// raycast vehicle that carries the suspension and the sideways grip.
#include "platform/physics/bullet_internal.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

namespace engine {

namespace {
constexpr float kMaxOmega = 400.0f;        // rad/s, a wheel cannot spin faster
constexpr float kRollingResistance = 0.015f; // share of the load that slows a free wheel
constexpr float kStopSpeed = 0.5f;         // m/s under which brakes simply hold the car
constexpr float kRegrip = 0.3f;            // m/s of slip under which a slipping tyre grips again
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip)
        v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    else if (s < asymptoteSlip)
        v = Mathf::Lerp(extremumValue, asymptoteValue, (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    else
        v = asymptoteValue;
    return v * stiffness;
}

bool WheelCollider::isGrounded() const { return slot_ && slot_->grounded; }

float WheelCollider::rpm() const { return slot_ ? slot_->omega * 60.0f / (2 * Mathf::PI) : 0.0f; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!slot_ || !slot_->grounded) return false;
    hit = slot_->hit;
    return true;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return slot_ && slot_->body ? slot_->body->rb : nullptr; }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    BodySlot* b = slot_ ? slot_->body : nullptr;
    if (!b || !b->vehicle || !b->vehicle->vehicle || slot_->index < 0) {
        // Not simulated (yet): the wheel hangs at full travel below its object.
        position = transform().position() - transform().up() * suspensionDistance;
        rotation = transform().rotation() * Quat::AngleAxis(steerAngle, Vec3::up());
        return;
    }
    const btWheelInfo& wi = b->vehicle->vehicle->getWheelInfo(slot_->index);
    position = FromBt(wi.m_worldTransform.getOrigin());
    rotation = FromBt(wi.m_worldTransform.getRotation()).Normalized();
}

void WheelCollider::OnEnable() {
    world_ = Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
    if (world_) world_->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->RemoveWheel(*this);
    world_ = nullptr;
}

void WheelCollider::OnDestroy() { OnDisable(); }

void ApplyWheelPose(const WheelCollider& wheel, Transform& model) {
    Vec3 p;
    Quat q;
    wheel.GetWorldPose(p, q);
    model.SetPositionAndRotation(p, q);
}

// ---- the vehicle in the world ------------------------------------------------------

void WheelRaycaster::FindNearby(const btVector3& lo, const btVector3& hi) {
    hasNearby_ = false;
    if (!impl_.ProxiesInBox(lo, hi, nearby_)) return;
    // The triangles of the meshes among them, once for all the wheels (room
    // for all first, so the places handed out stay put).
    if (meshes_.size() < nearby_.size()) meshes_.resize(nearby_.size());
    nearbyMeshes_.assign(nearby_.size(), nullptr);
    size_t used = 0;
    for (size_t i = 0; i < nearby_.size(); ++i) {
        const auto& o = *static_cast<const btCollisionObject*>(nearby_[i]->m_clientObject);
        if (PhysicsWorld::Impl::GatherMesh(o, lo, hi, meshes_[used])) nearbyMeshes_[i] = &meshes_[used++];
    }
    nearbyLo_ = lo;
    nearbyHi_ = hi;
    hasNearby_ = true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    RaycastHit hit;
    // The objects found around the wheels hold all the ray can meet when its
    // bounds, with room for rounding, are inside the box searched; otherwise
    // (a wheel further out than the box allowed for) the whole broadphase is walked.
    constexpr btScalar kRoom = 0.05f;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= btVector3(kRoom, kRoom, kRoom);
    hi += btVector3(kRoom, kRoom, kRoom);
    const bool inside = hasNearby_ && nearbyLo_.x() <= lo.x() && nearbyLo_.y() <= lo.y() && nearbyLo_.z() <= lo.z() &&
                        hi.x() <= nearbyHi_.x() && hi.y() <= nearbyHi_.y() && hi.z() <= nearbyHi_.z();
    bool got = inside ? impl_.CastAmong(nearby_, nearbyMeshes_, FromBt(from), FromBt(to),
                                        LayerMask::DefaultRaycastLayers, false, &self_, &hit)
                      : impl_.CastFiltered(FromBt(from), FromBt(to), LayerMask::DefaultRaycastLayers, false, &self_,
                                           nullptr, &hit);
    if (next < hits.size()) hits[next] = got ? hit.collider : nullptr;
    ++next;
    if (!got) return nullptr;
    float len = (to - from).length();
    result.m_hitPointInWorld = ToBt(hit.point);
    result.m_hitNormalInWorld = ToBt(hit.normal);
    result.m_distFraction = len > 0 ? hit.distance / len : 0;
    return hit.collider;  // only tested for null by the vehicle
}

void PhysicsWorld::Impl::DestroyVehicle(BodySlot& b) {
    if (!b.vehicle || !b.vehicle->vehicle) return;
    b.vehicle->action.reset();
    b.vehicle->vehicle.reset();
    b.vehicle->raycaster.reset();
    for (WheelSlot* w : b.vehicle->wheels) w->index = -1;
    b.vehicle->dirty = true;
    anyDirty = true;
}

void PhysicsWorld::Impl::RebuildVehicle(BodySlot& b) {
    DestroyVehicle(b);
    VehicleSlot& v = *b.vehicle;
    v.dirty = false;
    v.body = &b;
    v.wheels.clear();
    for (WheelSlot* w : wheelOrder)
        if (w->body == &b) v.wheels.push_back(w);
    if (v.wheels.empty() || !b.body || b.rb->isKinematic) return;
    v.raycaster = std::make_unique<WheelRaycaster>(*this, b);
    btRaycastVehicle::btVehicleTuning tuning;
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    Transform& bt = b.rb->transform();
    Quat inv = bt.rotation().Inverse();
    for (size_t i = 0; i < v.wheels.size(); ++i) {
        WheelSlot& w = *v.wheels[i];
        WheelCollider& wc = *w.wheel;
        Vec3 cs = inv * (wc.transform().position() - bt.position()) - b.com;
        v.vehicle->addWheel(ToBt(cs), btVector3(0, -1, 0), btVector3(-1, 0, 0), wc.suspensionDistance, wc.radius,
                            tuning, false);
        w.index = int(i);
    }
    v.raycaster->hits.assign(v.wheels.size(), nullptr);
    // Run by the world before each simulation step rather than as a Bullet
    // action after it, so the suspension's push and gravity meet in one step
    // and a car at rest reports no velocity.
    v.action = std::make_unique<VehicleAction>(v);
}

// One step of one vehicle, before the simulation step: the tyre model from the
// last contacts, then Bullet's suspension and grip impulses on the chassis.
void VehicleAction::updateAction(btCollisionWorld*, btScalar dt) {
    btRaycastVehicle& veh = *v_.vehicle;
    btRigidBody& chassis = *veh.getRigidBody();
    BodySlot& b = *v_.body;
    // Wheel offsets are taken from the transforms (the body's pose at the last
    // write-back, or where game code just put it).
    Transform& bt = b.rb->transform();
    Quat bodyRot = FromBt(chassis.getWorldTransform().getRotation());
    Vec3 objPos = bt.position();
    Quat objInv = bt.rotation().Inverse();
    float chassisMass = chassis.getInvMass() > 0 ? 1.0f / chassis.getInvMass() : 1.0f;

    for (WheelSlot* ws : v_.wheels) {
        WheelCollider& wc = *ws->wheel;
        btWheelInfo& wi = veh.getWheelInfo(ws->index);
        float r = std::max(wc.radius, 0.01f);
        // Authored values, read every step (the radius may change every frame).
        Vec3 cs = objInv * (wc.transform().position() - objPos) - b.com;
        wi.m_chassisConnectionPointCS = ToBt(cs);
        wi.m_wheelsRadius = r;
        wi.m_suspensionRestLength1 = std::max(wc.suspensionDistance, 0.0f);
        wi.m_maxSuspensionTravelCm = std::max(wc.suspensionDistance, 0.0f) * 100.0f;
        wi.m_suspensionStiffness = std::max(wc.suspensionSpring.spring, 0.0f) / chassisMass;
        wi.m_wheelsDampingCompression = std::max(wc.suspensionSpring.damper, 0.0f) / chassisMass;
        wi.m_wheelsDampingRelaxation = wi.m_wheelsDampingCompression;
        wi.m_maxSuspensionForce = 1e7f;
        wi.m_rollInfluence = 1.0f;
        wi.m_steering = wc.steerAngle * Mathf::Deg2Rad;

        float inertia = std::max(0.5f * wc.mass * r * r, 1e-3f);
        float motor = wc.motorTorque;
        float brake = std::max(wc.brakeTorque, 0.0f);
        float engineForce = 0, brakeImpulse = 0;
        const WheelFrictionCurve& fc = wc.forwardFriction;
        float latGrip = wc.sidewaysFriction.extremumValue * wc.sidewaysFriction.stiffness;

        if (ws->grounded) {
            float load = std::max(wi.m_wheelsSuspensionForce, 0.0f);
            Vec3 n = FromBt(wi.m_raycastInfo.m_contactNormalWS);
            Vec3 fwd = bodyRot * (Quat::AngleAxis(wc.steerAngle, Vec3::up()) * Vec3::forward());
            fwd = Vec3::ProjectOnPlane(fwd, n).Normalized();
            Vec3 side = Vec3::Cross(n, fwd).Normalized();
            Vec3 contact = FromBt(wi.m_raycastInfo.m_contactPointWS);
            Vec3 vel = FromBt(chassis.getVelocityInLocalPoint(ToBt(contact) - chassis.getCenterOfMassPosition()));
            float vf = Vec3::Dot(vel, fwd), vs = Vec3::Dot(vel, side);
            float fMax = fc.extremumValue * fc.stiffness * load;
            float fDrive = motor / r, fBrake = brake / r;
            bool wantsLock = fBrake > fMax && std::fabs(vf) > kStopSpeed;
            bool wantsSpin = std::fabs(fDrive) - fBrake > fMax;
            if (!ws->slipping && (wantsLock || wantsSpin)) ws->slipping = true;
            if (!ws->slipping) {
                ws->omega = vf / r;
                if (brake > 0 && fBrake >= std::fabs(fDrive)) {
                    brakeImpulse = std::min(fBrake - std::fabs(fDrive), fMax) * dt;  // held by Bullet's rolling friction
                } else if (fDrive != 0) {
                    engineForce = fDrive - Mathf::Sign(fDrive) * fBrake;
                } else {
                    brakeImpulse = kRollingResistance * load * dt;
                }
            } else {
                float slipVel = ws->omega * r - vf;
                float ratio = slipVel / std::max(std::fabs(vf), 1.0f);
                float f = fc.Evaluate(ratio) * load * Mathf::Sign(slipVel);
                if (slipVel == 0) f = 0;
                engineForce = f;
                float w = ws->omega + (motor - f * r) / inertia * dt;
                float brakeDelta = brake / inertia * dt;
                if (std::fabs(w) <= brakeDelta) w = 0; else w -= Mathf::Sign(w) * brakeDelta;
                ws->omega = std::clamp(w, -kMaxOmega, kMaxOmega);
                float after = ws->omega * r - vf;
                bool crossed = (after > 0) != (slipVel > 0);
                if ((crossed || std::fabs(after) < kRegrip) && !wantsSpin && !wantsLock) {
                    ws->slipping = false;
                    ws->omega = vf / r;
                }
                latGrip = wc.sidewaysFriction.asymptoteValue * wc.sidewaysFriction.stiffness;
            }
            ws->hit.forwardSlip = (ws->omega * r - vf) / std::max(std::fabs(vf), 1.0f);
            ws->hit.sidewaysSlip = vs / std::max(vel.Magnitude(), 1.0f);
            ws->hit.forwardDir = fwd;
            ws->hit.sidewaysDir = side;
        } else {
            ws->slipping = false;
            float w = ws->omega + motor / inertia * dt;
            float brakeDelta = brake / inertia * dt;
            if (std::fabs(w) <= brakeDelta) w = 0; else w -= Mathf::Sign(w) * brakeDelta;
            ws->omega = std::clamp(w * 0.998f, -kMaxOmega, kMaxOmega);
        }
        wi.m_frictionSlip = std::max(latGrip, 0.0f);
        wi.m_engineForce = engineForce;
        wi.m_brake = brakeImpulse;
    }

    // The box the wheels' rays can reach this step: each ray starts at its
    // wheel's mount on the chassis and is as long as the suspension and the tyre.
    const btTransform& chassisTr = chassis.getWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (WheelSlot* ws : v_.wheels) {
        const btWheelInfo& wi = veh.getWheelInfo(ws->index);
        const btVector3 mount = chassisTr * wi.m_chassisConnectionPointCS;
        const btScalar reach = wi.m_suspensionRestLength1 + wi.m_wheelsRadius + 0.1f;  // more than castRay's room
        lo.setMin(mount - btVector3(reach, reach, reach));
        hi.setMax(mount + btVector3(reach, reach, reach));
    }
    v_.raycaster->FindNearby(lo, hi);
    v_.raycaster->next = 0;
    veh.updateVehicle(dt);
    v_.raycaster->ForgetNearby();

    for (WheelSlot* ws : v_.wheels) {
        btWheelInfo& wi = veh.getWheelInfo(ws->index);
        ws->grounded = wi.m_raycastInfo.m_isInContact;
        if (ws->grounded) {
            ws->hit.point = FromBt(wi.m_raycastInfo.m_contactPointWS);
            ws->hit.normal = FromBt(wi.m_raycastInfo.m_contactNormalWS);
            ws->hit.force = wi.m_wheelsSuspensionForce;
            size_t i = size_t(ws->index);
            ws->hit.collider = i < v_.raycaster->hits.size() ? v_.raycaster->hits[i] : nullptr;
        } else {
            ws->hit = WheelHit{};
        }
        ws->angle = std::fmod(ws->angle + ws->omega * dt, 2 * Mathf::PI);
        wi.m_rotation = ws->angle;
        veh.updateWheelTransform(ws->index, false);
    }
}

}  // namespace engine
