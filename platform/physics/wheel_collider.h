// WheelCollider: one wheel of a vehicle, a suspension ray cast down from the
// wheel's object (on a child of the vehicle's Rigidbody). The world groups the
// wheels of one body into a Bullet raycast vehicle for the suspension and the
// sideways grip; the wheel's own spin (rpm), drive and brake forces and slip
// come from a small tyre model here, so wheels can spin up under torque and
// lock under a hard brake.
//
// All fields may be written every frame; they are read at each physics step.
// Ground contact, slip and rpm describe the last physics step.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/runtime/behaviour.h"

namespace engine {

class PhysicsWorld;
struct WheelSlot;

// Grip against slip: the force per unit of load rises to `extremumValue` at
// `extremumSlip`, then falls to `asymptoteValue` from `asymptoteSlip` on; all
// scaled by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000;  // N/m
    float damper = 4500;   // N*s/m
};

struct WheelHit {
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;   // rolling direction on the ground
    Vec3 sidewaysDir;
    Collider* collider = nullptr;  // what the wheel stands on
    float force = 0;    // suspension load, newtons
    // Slip along the rolling direction: (wheel surface speed - ground speed) /
    // max(|ground speed|, 1). Positive while the wheel spins faster than the
    // car moves (drive spin), negative while it turns slower (braking, locking).
    float forwardSlip = 0;
    // Sideways speed over max(speed, 1): 0 rolling straight, +-1 sliding sideways.
    float sidewaysSlip = 0;
};

class WheelCollider : public Behaviour {
public:
    float radius = 0.35f;
    float mass = 20.0f;               // kg, for the spin inertia
    float suspensionDistance = 0.3f;  // full travel, metres
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float steerAngle = 0;   // degrees, positive turns right
    float motorTorque = 0;  // N*m, positive drives forward
    float brakeTorque = 0;  // N*m, >= 0

    bool isGrounded() const;
    float rpm() const;
    // False (and hit untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Pose of the wheel's centre, steered and spun, for the visible wheel.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    WheelSlot* slot_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

// Puts a visible wheel model at its collider's pose (call once a frame).
void ApplyWheelPose(const WheelCollider& wheel, Transform& model);

}  // namespace engine
