// The driver aids of VehicleController, each reading the wheels' last ground
// contact: ABS keeps braked wheels from locking, TCS keeps driven wheels from
// spinning, ESP brakes single wheels against a spin or a push, the steering
// helper pulls the velocity towards the heading, and the traction helper damps
// the yaw of a sliding rear.
#include "platform/vehicle/vehicle_controller.h"

#include "platform/runtime/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Largest torque the tyre can pass to the ground without slipping.
float GripTorque(const WheelCollider& w, const WheelHit& hit) {
    return hit.force * w.forwardFriction.extremumValue * w.forwardFriction.stiffness * w.radius;
}
}  // namespace

void VehicleController::DriverAids() {
    ABSAct = TCSAct = ESPAct = false;
    overSteering = underSteering = false;
    for (WheelCollider* w : wheels()) {
        WheelHit hit;
        if (!w->GetGroundHit(hit)) continue;
        float grip = 0.95f * GripTorque(*w, hit);
        if (ABS && w->brakeTorque > 0 && handbrakeInput <= 0.1f) {
            if (hit.forwardSlip < -ABSThreshold) {
                w->brakeTorque = 0;  // let a locking wheel turn again
                ABSAct = true;
            } else if (w->brakeTorque > grip) {
                w->brakeTorque = grip;
                ABSAct = true;
            }
        }
        if (TCS && w->motorTorque != 0) {
            if (hit.forwardSlip * Mathf::Sign(w->motorTorque) > TCSThreshold) {
                w->motorTorque = 0;  // cut the drive of a spinning wheel
                TCSAct = true;
            } else if (std::fabs(w->motorTorque) > grip) {
                w->motorTorque = Mathf::Sign(w->motorTorque) * grip;
                TCSAct = true;
            }
        }
    }

    int grounded = groundedWheelCount();
    if (!rigid || grounded == 0) return;
    Transform& t = transform();
    Vec3 up = t.up(), fwd = t.forward(), right = t.right();
    Vec3 v = rigid->velocity();
    Vec3 w = rigid->angularVelocity();
    float vf = Vec3::Dot(v, fwd);
    float yaw = Vec3::Dot(w, up);

    if (ESP && speed > 20 && frontLeftWheel && rearLeftWheel) {
        float wheelBase = std::max(0.5f, Vec3::Distance(frontLeftWheel->transform().position(),
                                                        rearLeftWheel->transform().position()));
        float steerRad = frontLeftWheel->steerAngle * Mathf::Deg2Rad;
        float wanted = vf * std::tan(steerRad) / wheelBase;
        // The steering's yaw rate is only wanted as far as the tyres can hold
        // it: past grip x g / speed of sideways pull the car cannot turn that
        // fast, and braking a wheel to force it would spin the car instead.
        const WheelFrictionCurve& side = frontLeftWheel->sidewaysFriction;
        float reachable = side.extremumValue * side.stiffness * 9.81f / std::max(1.0f, std::fabs(vf));
        wanted = std::clamp(wanted, -reachable, reachable);
        float error = yaw - wanted;
        if (std::fabs(error) > ESPThreshold) {
            ESPAct = true;
            overSteering = std::fabs(yaw) > std::fabs(wanted);
            underSteering = !overSteering;
            // Turning right (yaw > 0): the outer wheels are on the left.
            bool turningRight = (overSteering ? yaw : wanted) > 0;
            WheelCollider* target = overSteering ? (turningRight ? frontLeftWheel : frontRightWheel)
                                                 : (turningRight ? rearRightWheel : rearLeftWheel);
            if (target) target->brakeTorque = std::max(target->brakeTorque, ESPStrength * brakeTorque);
            for (WheelCollider* d : wheels()) d->motorTorque *= 0.5f;
        }
    }

    if (steeringHelper && grounded == int(wheels().size()) && speed > 5) {
        float side = Vec3::Dot(v, right);
        rigid->SetVelocity(v - right * (side * steerHelperStrength));
    }

    if (tractionHelper && grounded == int(wheels().size()) && speed > 5) {
        float slide = 0;
        for (WheelCollider* r : {rearLeftWheel, rearRightWheel}) {
            WheelHit hit;
            if (r && r->GetGroundHit(hit)) slide = std::max(slide, std::fabs(hit.sidewaysSlip));
        }
        float damp = tractionHelperStrength * std::clamp(slide * 2, 0.0f, 1.0f);
        rigid->SetAngularVelocity(w - up * (yaw * damp));
    }
}

}  // namespace engine
