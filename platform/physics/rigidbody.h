// Rigidbody: puts its object under the physics simulation. The colliders on
// the object and on its descendants (those without a body of their own) make
// up its shape. After every physics step the body writes its pose back to the
// object's transform; a kinematic body instead follows the transform (or the
// pose given with MovePosition/MoveRotation). Writing the transform of a
// dynamic body directly teleports it at the next step, keeping its velocity.
//
// The plain fields below are read at the start of every physics step.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/runtime/behaviour.h"

namespace engine {

class PhysicsWorld;
struct BodySlot;

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;         // kg
    float drag = 0.0f;         // linear drag: v *= 1 - drag * dt each step
    float angularDrag = 0.05f; // same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float sleepThreshold = 0.005f;  // kinetic energy per unit mass below which the body may sleep

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 w);

    // Pose of the body (the object's pose), including a pending Move.
    Vec3 position() const;
    Quat rotation() const;
    // Teleports at once.
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    // Moves at the next physics step (kinematic bodies are carried there;
    // dynamic ones are placed there and keep their velocity).
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    // Centre of mass in the object's local space. Until set, it is the
    // volume-weighted centre of the body's solid colliders.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position`, fading to zero at `radius`; the push point
    // is lowered by `upwardsModifier` so bodies are thrown upwards.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    bool Ready();  // applies pending settings; false when not simulated
    BodySlot* slot_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    // Kept while the body is not in a world so values set early are not lost.
    Vec3 pendingVelocity_, pendingAngular_;
    bool comSet_ = false;
    Vec3 comLocal_;
};

}  // namespace engine
