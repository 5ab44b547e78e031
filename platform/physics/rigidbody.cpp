// Rigidbody component: forces, velocities, moves and sleeping, on top of the
// Bullet body the world builds for it.
#include "platform/physics/bullet_internal.h"

#include "platform/runtime/engine.h"

namespace engine {

namespace {
// Null when there is no slot or its body is not built yet; getters then answer from the stored
// pending values and setters only store them.
btRigidBody* BodyOf(const BodySlot* s) { return s ? s->body.get() : nullptr; }
}  // namespace

// Forces obey the constraints and gravity switch set just before them.
bool Rigidbody::Ready() {
    if (!slot_ || !slot_->body || !world_) return false;
    world_->impl().ApplyBodySettings(*slot_);
    return true;
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = BodyOf(slot_)) return FromBt(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    pendingVelocity_ = v;
    if (auto* b = BodyOf(slot_)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so a new velocity must wake it; setting zero
        // leaves a sleeper asleep.
        if (v.SqrMagnitude() > 0) b->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = BodyOf(slot_)) return FromBt(b->getAngularVelocity());
    return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    pendingAngular_ = w;
    if (auto* b = BodyOf(slot_)) {
        b->setAngularVelocity(ToBt(w));
        if (w.SqrMagnitude() > 0) b->activate();
    }
}

Vec3 Rigidbody::position() const {
    // After MovePosition this already returns the target, though the transform has not moved yet.
    if (slot_ && slot_->hasPendingPos) return slot_->pendingPos;
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (slot_ && slot_->hasPendingRot) return slot_->pendingRot;
    return transform().rotation();
}

void Rigidbody::SetPosition(Vec3 p) {
    transform().SetPosition(p);
    // Drops a move still waiting, which would otherwise replace this teleport at the next step.
    if (slot_) slot_->hasPendingPos = false;
}

void Rigidbody::SetRotation(Quat q) {
    transform().SetRotation(q);
    if (slot_) slot_->hasPendingRot = false;
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!slot_) {
        transform().SetPosition(p);
        return;
    }
    slot_->hasPendingPos = true;
    // One target is held, so of several moves before a step the last wins.
    slot_->pendingPos = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!slot_) {
        transform().SetRotation(q);
        return;
    }
    slot_->hasPendingRot = true;
    slot_->pendingRot = q.Normalized();
}

// A centre that was set is returned at once, even while the slot still holds the old one.
Vec3 Rigidbody::centerOfMass() const { return slot_ && !comSet_ ? slot_->com : comLocal_; }

void Rigidbody::SetCenterOfMass(Vec3 local) {
    comSet_ = true;
    comLocal_ = local;
    if (slot_) {
        slot_->dirty = true;
        if (world_) world_->impl().anyDirty = true;
    }
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    if (slot_) {
        slot_->dirty = true;
        if (world_) world_->impl().anyDirty = true;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    btRigidBody* b = Ready() ? slot_->body.get() : nullptr;
    if (!b || isKinematic) return;
    b->activate();
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(f)); break;
        // Bullet divides by mass, so multiplying first cancels it: acceleration 10 on mass 2 gives
        // force 20, and 20 / 2 is 10 again.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(f * mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(ToBt(f * mass)); break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    btRigidBody* b = Ready() ? slot_->body.get() : nullptr;
    if (!b || isKinematic) return;
    b->activate();
    btVector3 bt = ToBt(t);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-independent: scale by the world inertia tensor.
        btMatrix3x3 invI = b->getInvInertiaTensorWorld();
        // Turns a wanted angular acceleration into torque: with inverse inertia 0.5 on each axis,
        // 3 becomes 6. A singular tensor has no inverse, so the torque then goes in unscaled.
        if (invI.determinant() != 0) bt = invI.inverse() * bt;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(bt);
    else
        b->applyTorqueImpulse(bt);
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
    btRigidBody* b = Ready() ? slot_->body.get() : nullptr;
    if (!b || isKinematic) return;
    b->activate();
    // Bullet takes the point as an offset from the centre of mass; a zero offset pushes without
    // turning.
    btVector3 rel = ToBt(point) - b->getCenterOfMassPosition();
    btVector3 bf = ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? f * mass : f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyForce(bf, rel);
    else
        b->applyImpulse(bf, rel);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 centre = worldCenterOfMass();
    Vec3 origin = position - Vec3(0, upwardsModifier, 0);
    Vec3 d = centre - origin;
    // Fading uses the real distance and only the direction uses the lowered origin. With the
    // centre at (3, 0, 0), the blast at zero, modifier 4, radius 10 and force 100, the falloff is
    // 0.7, the direction (0.6, 0.8, 0) and the push (42, 56, 0). A radius of zero or less means
    // full force at any distance.
    float dist = Vec3::Distance(centre, position);
    if (radius > 0 && dist > radius) return;
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // A centre right on the origin gives no direction, so it is pushed straight up.
    Vec3 dir = d.SqrMagnitude() > 1e-8f ? d.Normalized() : Vec3::up();
    AddForce(dir * (force * falloff), mode);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
    btRigidBody* b = BodyOf(slot_);
    if (!b) return pendingVelocity_;
    // Adds the part due to spin, which grows with distance from the centre of mass.
    return FromBt(b->getVelocityInLocalPoint(ToBt(p) - b->getCenterOfMassPosition()));
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(slot_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = BodyOf(slot_)) {
        // Speeds are cleared first, so a later wake does not resume the old motion.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    // The flag forces waking for kinematic bodies too, which a plain activate skips.
    if (btRigidBody* b = BodyOf(slot_)) b->activate(true);
}

void Rigidbody::OnEnable() {
    world_ = Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
    if (world_) world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) {
        // Must come before RemoveBody, since velocity() reads the live body.
        pendingVelocity_ = velocity();
        pendingAngular_ = angularVelocity();
        world_->RemoveBody(*this);
    }
    world_ = nullptr;
}

// After an earlier OnDisable the world is already null, so this does nothing and the saved
// velocities stay.
void Rigidbody::OnDestroy() { OnDisable(); }

}  // namespace engine
