// CarAIControl: the opponent's driving, in the order of its physics step.
#include "run/opponents/car_ai_control.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/waypoints.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// How long a boost from a pad, the start or a reset lasts (scaled seconds).
constexpr float kBoostSeconds = 4;
// Airborne this long, this far from its target, and the car is put back.
constexpr float kLongFlightSeconds = 5;
constexpr float kLongFlightTargetDistance = 20;
// A stranded car is put back this far further along its route (metres).
constexpr float kStrandedSkip = 8;

}  // namespace

void CarAIControl::SetTarget(Transform* target) {
    m_Driving = true;
    m_Target = target;
}

void CarAIControl::SetResetData(Transform* target, float distance, int num, Vec3 position) {
    resetTarget = target;
    progressDistance = distance;
    progressNum = num;
    lastPosition = position;
}

void CarAIControl::ResetBoost() { boostInput = 0; }

void CarAIControl::EnterBrakeZone() {
    isInBrakeZone = true;
    boostInput = 0;
}

void CarAIControl::Awake() {
    m_CarController = gameObject()->GetComponent<VehicleController>();
    if (m_CarController) m_CarController->aiController = true;
    m_RandomPerlin = Random::value() * 100;
    m_Rigidbody = gameObject()->GetComponent<Rigidbody>();
}

void CarAIControl::OnEnable() {
    if (!StartWithBoost) return;
    boostInput = 2;
    Invoke(&CarAIControl::ResetBoost, kBoostSeconds);
}

void CarAIControl::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Booster")) return;
    boostInput = 1;
    Invoke(&CarAIControl::ResetBoost, kBoostSeconds);
}

void CarAIControl::OnCollisionStay(Collision& collision) {
    if (!collision.rigidbody) return;
    GameObject* other = collision.rigidbody->gameObject();
    if (!other || !other->GetComponent<VehicleController>()) return;
    m_AvoidOtherCarTime = Time::time + 1;
    Vec3 toOther = other->transform.position() - transform().position();
    bool ahead = Vec3::Angle(transform().forward(), toOther) < 90;
    m_AvoidOtherCarSlowdown = ahead ? 0.5f : 1.0f;
    // Move one weaving width to the side away from it.
    Vec3 local = transform().InverseTransformPoint(other->transform.position());
    float bearing = std::atan2(local.x, local.z);
    m_AvoidPathOffset = -m_LateralWanderDistance * Mathf::Sign(bearing);
}

void CarAIControl::FixedUpdate() {
    VehicleController* c = m_CarController;
    if (!c) return;
    if (m_Target && m_Driving) {
        Drive(*c);
    } else {
        c->gasInput = 0;
        c->steerInput = 0;
        c->brakeInput = 0;
    }
    RecoverFromLongFlight(*c);
    RecoverWhenStranded(*c);
}

float CarAIControl::DesiredSpeed(VehicleController& c, Vec3 heading) const {
    const float top = c.maxSpeed;
    const float spin = m_Rigidbody ? m_Rigidbody->angularVelocity().Magnitude() : 0.0f;
    float caution = 0;
    switch (m_BrakeCondition) {
        case BrakeCondition::NeverBrake:
            return top;
        case BrakeCondition::TargetDirectionDifference: {
            float angle = Vec3::Angle(m_Target->forward(), heading);
            caution = Mathf::InverseLerp(0, m_CautiousMaxAngle,
                                         std::max(angle, spin * m_CautiousAngularVelocityFactor));
            break;
        }
        case BrakeCondition::TargetDistance: {
            float distance = Vec3::Distance(m_Target->position(), transform().position());
            caution = std::max(Mathf::InverseLerp(0, m_CautiousMaxAngle, spin * m_CautiousAngularVelocityFactor),
                               Mathf::InverseLerp(m_CautiousMaxDistance, 0, distance));
            break;
        }
    }
    return Mathf::Lerp(top, top * m_CautiousSpeedFactor, caution);
}

void CarAIControl::Drive(VehicleController& c) {
    const float now = Time::time;
    const float top = c.maxSpeed;

    // Heading: where the car points, or where it goes once it really moves.
    Vec3 heading = transform().forward();
    if (m_Rigidbody && m_Rigidbody->velocity().Magnitude() * 3.6f > 0.1f * top)
        heading = m_Rigidbody->velocity();

    float desired = DesiredSpeed(c, heading);
    if (isInBrakeZone) desired = std::min(desired, brakeZoneSpeed);

    Vec3 aim = m_Target->position();
    if (now < m_AvoidOtherCarTime) {
        desired *= m_AvoidOtherCarSlowdown;
        aim += m_Target->right() * m_AvoidPathOffset;
    } else {
        float wander = 2 * Mathf::PerlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) - 1;
        aim += m_Target->right() * (wander * m_LateralWanderDistance);
    }

    const float sensitivity = desired < c.speed ? m_BrakeSensitivity : m_AccelSensitivity;
    float throttle = Mathf::Clamp((desired - c.speed) * sensitivity, -1.0f, 1.0f);
    throttle *= (1 - m_AccelWanderAmount) +
                Mathf::PerlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin) * m_AccelWanderAmount;

    Vec3 local = transform().InverseTransformPoint(aim);
    float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    float steer = Mathf::Clamp(angle * m_SteerSensitivity, -1.0f, 1.0f) * Mathf::Sign(c.speed);

    // A negative throttle is the foot on the brake (the controller reads a
    // negative gas as none); only while rolling forward, as the brake at a
    // standstill would reverse the car.
    c.gasInput = std::max(throttle, 0.0f);
    c.steerInput = steer;
    c.brakeInput = throttle < 0 && c.speed > 5 ? -throttle : 0.0f;
    if (isInBrakeZone) {
        // Off the gas, and on the brake well above the crawl (a negative
        // throttle alone only coasts).
        c.boostInput = 1;
        if (c.speed > desired + 5) {
            c.gasInput = 0;
            c.brakeInput = Mathf::Clamp((c.speed - desired) * 0.05f, 0.0f, 1.0f);
        }
    } else if (boostInput > 0 && desired >= c.speed) {
        // Boosting, but not into a bend it is slowing for: a boost there
        // throws it off the road, and its put-back boost would again.
        c.gasInput = 1;
        c.boostInput = 2;
    } else {
        c.boostInput = 1;
    }

    if (m_StopWhenTargetReached && local.Magnitude() < m_ReachTargetThreshold) m_Driving = false;
}

void CarAIControl::RecoverFromLongFlight(VehicleController& c) {
    if (!m_Target || c.airTime <= kLongFlightSeconds) return;
    if (Vec3::Distance(m_Target->position(), transform().position()) <= kLongFlightTargetDistance) return;
    c.airTime = 0;
    PutBack(c);
}

void CarAIControl::RecoverWhenStranded(VehicleController& c) {
    auto* tracker = gameObject()->GetComponent<WaypointProgressTracker>();
    const bool racing = m_Target && m_Driving && !isInBrakeZone;
    const float progress = tracker ? tracker->progressDistance : 0;
    const bool fallen = m_Target && transform().position().y < m_Target->position().y - fallenDepth;
    if (!racing || (!fallen && progress > strandedFrom_ + strandedHeadway)) {
        strandedTime_ = 0;
        strandedFrom_ = progress;
        return;
    }
    strandedTime_ += Time::deltaTime;
    if (strandedTime_ <= strandedSeconds) return;
    strandedTime_ = 0;
    c.airTime = 0;
    if (tracker && tracker->circuit && tracker->circuit->count() > 1) {
        // Back on its own lane a little further along: a reset marker may be
        // the very spot it is stuck at.
        WaypointCircuit::RoutePoint p = tracker->circuit->GetRoutePoint(tracker->progressDistance + kStrandedSkip);
        if (m_Rigidbody) {
            m_Rigidbody->SetVelocity(Vec3::zero());
            m_Rigidbody->SetAngularVelocity(Vec3::zero());
        }
        tracker->progressDistance += kStrandedSkip;
        Place(p.position + Vec3(0, 1, 0), Quat::LookRotation(p.direction));
    } else {
        PutBack(c);
    }
    strandedFrom_ = tracker ? tracker->progressDistance : 0;
}

void CarAIControl::PutBack(VehicleController& c) {
    if (resetTarget) {
        if (m_Rigidbody) m_Rigidbody->SetVelocity(Vec3::zero());
        c.nitroAmount = 100;
        boostInput = 2;
        Invoke(&CarAIControl::ResetBoost, kBoostSeconds);
        if (auto* tracker = gameObject()->GetComponent<WaypointProgressTracker>()) {
            tracker->progressNum = progressNum;
            tracker->progressDistance = progressDistance;
        }
        Place(resetTarget->position() + Vec3(0, 1, 0), resetTarget->rotation());
    } else {
        Place(m_Target->position() + Vec3(0, 2.5f, 0), m_Target->rotation());
    }
}

void CarAIControl::Place(Vec3 position, Quat rotation) {
    transform().SetPositionAndRotation(position, rotation);
    if (m_Rigidbody) {
        m_Rigidbody->SetPosition(position);
        m_Rigidbody->SetRotation(rotation);
    }
}
