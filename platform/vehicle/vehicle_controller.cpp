// VehicleController: parts, speed, the drive and gearbox steps, nitro and the
// order of the physics step. The driver aids are in driver_aids.cpp.
#include "platform/vehicle/vehicle_controller.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_settings.h"

#include <algorithm>

namespace engine {

// Missing wheels are skipped, so a list position does not name a corner: without a front right
// wheel, index 1 is the rear left.
WheelList VehicleController::wheels() const {
    WheelList out;
    for (WheelCollider* w : {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel})
        if (w) out.push_back(w);
    return out;
}

int VehicleController::groundedWheelCount() const {
    int n = 0;
    for (WheelCollider* w : wheels()) n += w->isGrounded();
    return n;
}

// Projects the velocity on the nose direction, so a car sliding purely sideways reads about 0 here
// while `speed` stays high. 3.6 turns m/s into km/h.
float VehicleController::forwardSpeed() const {
    if (!rigid) return 0;
    return Vec3::Dot(rigid->velocity(), transform().forward()) * 3.6f;
}

// Null and already registered hooks are ignored, so a hook runs once per pass. The list holds
// plain pointers and owns nothing: a hook must be removed before it is destroyed.
void VehicleController::AddStepHooks(VehicleStepHooks* h) {
    if (h && std::find(hooks_.begin(), hooks_.end(), h) == hooks_.end()) hooks_.push_back(h);
}

void VehicleController::RemoveStepHooks(VehicleStepHooks* h) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), h), hooks_.end());
}

void VehicleController::FindParts() {
    if (!rigid) rigid = gameObject()->GetComponent<Rigidbody>();
    // One assigned wheel is enough to skip the search; the corners left unset then stay null.
    if (wheels().empty()) {
        // Unassigned wheels: the two foremost are the front pair, left before right.
        auto found = gameObject()->GetComponentsInChildren<WheelCollider>(true);
        Transform& t = transform();
        // Compared in the vehicle's own space, so its heading in the world does not change which
        // wheels count as front.
        std::sort(found.begin(), found.end(), [&](WheelCollider* a, WheelCollider* b) {
            return t.InverseTransformPoint(a->transform().position()).z >
                   t.InverseTransformPoint(b->transform().position()).z;
        });
        // An odd wheel stays in the left slot: of three found, the third becomes the rear left and
        // the rear right is null.
        auto leftFirst = [&](size_t i, WheelCollider*& left, WheelCollider*& right) {
            if (i >= found.size()) return;
            left = found[i];
            right = i + 1 < found.size() ? found[i + 1] : nullptr;
            if (right && t.InverseTransformPoint(left->transform().position()).x >
                             t.InverseTransformPoint(right->transform().position()).x)
                std::swap(left, right);
        };
        leftFirst(0, frontLeftWheel, frontRightWheel);
        leftFirst(2, rearLeftWheel, rearRightWheel);
    }
    // A missing wheel still gets an entry, because Drive looks these up by position: 0 left, 1
    // right.
    rearSideStiffness_.clear();
    for (WheelCollider* w : {rearLeftWheel, rearRightWheel})
        rearSideStiffness_.push_back(w ? w->sidewaysFriction.stiffness : 1.0f);
}

void VehicleController::Awake() { FindParts(); }

// Within 0.5 km/h of standstill the sign of the speed is mostly jitter, so the selected gear
// direction decides instead.
void VehicleController::UpdateSpeed() {
    Vec3 v = rigid->velocity();
    speed = v.Magnitude() * 3.6f;
    float f = forwardSpeed();
    if (f < -0.5f)
        direction = -1;
    else if (f > 0.5f)
        direction = 1;
    else
        direction = reversing_ ? -1 : 1;
}

template <class Step>
void VehicleController::EachHook(Step step) {
    // A hook has started another pass while the outer loop is still walking hookPass_; refilling
    // that vector here would break the outer loop.
    if (inHookPass_) {
        const std::vector<VehicleStepHooks*> copy = hooks_;
        for (VehicleStepHooks* h : copy) step(*h);
        return;
    }
    inHookPass_ = true;
    hookPass_.assign(hooks_.begin(), hooks_.end());
    for (VehicleStepHooks* h : hookPass_) step(*h);
    inHookPass_ = false;
}

void VehicleController::FixedUpdate() {
    if (!rigid || wheels().empty()) {
        if (!warned_) Log::Warning("Vehicle \"" + name() + "\" has no rigid body or no wheels; it will not drive.");
        warned_ = true;
        return;
    }
    // Drive needs the fresh speed for its steering and speed limits. It also overwrites every
    // wheel's torques, so later adjustments to them must come after it. The rpm, gear and boosting
    // set further down take effect in the next step's Drive.
    UpdateSpeed();
    Drive();
    Gearbox();
    DriverAids();
    Nitro();
    EachHook([this](VehicleStepHooks& h) { h.AfterDriveStep(*this); });
}

void VehicleController::Drive() {
    float dt = Time::deltaTime;
    bool held = VehicleSettings::isResetting || (!canControl && !aiController);
    float gas = held ? 0.0f : std::clamp(gasInput, 0.0f, 1.0f);
    float brake = held ? 1.0f : std::clamp(brakeInput, 0.0f, 1.0f);
    float hand = held ? 0.0f : std::clamp(handbrakeInput, 0.0f, 1.0f);
    float steer = held ? 0.0f : std::clamp(steerInput, -1.0f, 1.0f);

    // Steering: smoothed, and narrower at speed.
    smoothedSteerInput = Mathf::MoveTowards(smoothedSteerInput, steer, steerSpeed * dt);
    // With the defaults, 60 km/h is halfway from 35 to 12 degrees, giving 23.5. The floor of 1
    // keeps a zero setting from dividing by zero.
    float maxAngle = Mathf::Lerp(steerAngle, highSpeedSteerAngle, speed / std::max(highSpeedSteerAngleAtSpeed, 1.0f));
    for (WheelCollider* w : {frontLeftWheel, frontRightWheel})
        if (w) w->steerAngle = smoothedSteerInput * maxAngle;

    // Brake pedal at a standstill selects reverse; gas selects forward again.
    float fwd = forwardSpeed();
    // A held vehicle has its brake forced to 1, which would select reverse without the `held`
    // test.
    if (!reversing_ && fwd < 3 && brake > 0.5f && gas < 0.1f && !held) reversing_ = true;
    if (reversing_ && (gas > 0.1f || held) && fwd > -3) reversing_ = false;
    // In reverse the pedals swap roles: the brake pedal drives backward and gas slows the car
    // until it is nearly stopped.
    float throttle = reversing_ ? brake : gas;
    float pedalBrake = reversing_ ? gas : brake;

    float ratio = reversing_ ? -reverseRatio : gearRatios.empty() ? 1.0f : gearRatios[size_t(currentGear)];
    float limit = reversing_ ? maxReverseSpeed : maxSpeed * (boosting ? 1.3f : 1.0f);
    if (speed >= limit) throttle = 0;
    // A flat torque curve with a little drop at both ends of the rev range.
    float rpmShare = maxEngineRPM > 0 ? engineRPM / maxEngineRPM : 0;
    // Gives 0.75 at zero and at full revs and 1.0 halfway, at 3500 of 7000 rpm.
    float curve = 0.75f + 0.25f * std::sin(Mathf::PI * std::clamp(rpmShare, 0.0f, 1.0f));
    if (engineRPM >= maxEngineRPM) curve = 0;
    // Total for all driven wheels: at mid revs in first gear, 300 * 3.2 * 3.4 = 3264 N*m, or 1632
    // for each of two. The negative reverse ratio turns it backward.
    float wheelTorque = maxEngineTorque * curve * ratio * finalRatio * throttle;

    WheelList driven;
    if (driveType != DriveType::RWD)
        for (WheelCollider* w : {frontLeftWheel, frontRightWheel})
            if (w) driven.push_back(w);
    if (driveType != DriveType::FWD)
        for (WheelCollider* w : {rearLeftWheel, rearRightWheel})
            if (w) driven.push_back(w);
    for (WheelCollider* w : wheels()) {
        w->motorTorque = 0;
        w->brakeTorque = pedalBrake * brakeTorque;
    }
    for (WheelCollider* w : driven) w->motorTorque = wheelTorque / float(driven.size());

    // Handbrake: locks the rear and lets it slide.
    for (size_t i = 0; i < 2; ++i) {
        WheelCollider* w = i == 0 ? rearLeftWheel : rearRightWheel;
        if (!w) continue;
        if (hand > 0) {
            // The larger torque wins, so a light handbrake never weakens the pedal: 0.2 * 5000 =
            // 1000 leaves a full 2500 in place.
            w->brakeTorque = std::max(w->brakeTorque, hand * handbrakeTorque);
            w->motorTorque = 0;
        }
        // Scaled from the stored value, not the current one, which would otherwise shrink again
        // each step. Full handbrake halves the grip; releasing it restores the stored value.
        float authored = i < rearSideStiffness_.size() ? rearSideStiffness_[i] : 1.0f;
        w->sidewaysFriction.stiffness = authored * (1.0f - 0.5f * hand);
    }
}

void VehicleController::Gearbox() {
    float wheelRpm = 0;
    int n = 0;
    for (WheelCollider* w : wheels()) {
        // For FWD the comparison picks the front wheels; for RWD both sides must be false, which
        // picks the rear.
        bool driven = driveType == DriveType::AWD ||
                      (driveType == DriveType::FWD) == (w == frontLeftWheel || w == frontRightWheel);
        if (!driven) continue;
        wheelRpm += std::fabs(w->rpm());
        ++n;
    }
    if (n) wheelRpm /= float(n);
    // Positive here, unlike in Drive, because wheel rpm is summed without its sign.
    float ratio = reversing_ ? reverseRatio : gearRatios.empty() ? 1.0f : gearRatios[size_t(currentGear)];
    engineRPM = std::clamp(wheelRpm * ratio * finalRatio, minEngineRPM, maxEngineRPM);
    if (reversing_ || gearRatios.empty()) {
        currentGear = 0;
        return;
    }
    if (engineRPM >= shiftUpAt * maxEngineRPM && currentGear + 1 < int(gearRatios.size()))
        ++currentGear;
    else if (engineRPM <= shiftDownAt * maxEngineRPM && currentGear > 0) {
        // Shift down only when the lower gear would not over-rev.
        float lower = wheelRpm * gearRatios[size_t(currentGear - 1)] * finalRatio;
        // From second gear at 2450 rpm, first would turn at 2450 * 3.2 / 2.1, about 3733, below
        // the 5950 shift-up point, so the shift is made and not undone at once.
        if (lower < shiftUpAt * maxEngineRPM) --currentGear;
    }
}

void VehicleController::Nitro() {
    float dt = Time::deltaTime;
    // Boosting needs more than 5 left in the tank, so the last 5 units do not start a boost step.
    boosting = useNitro && boostInput > 1.0f && gasInput >= 0.5f && nitroAmount > 5.0f &&
               !VehicleSettings::isResetting;
    if (boosting) {
        nitroAmount = std::max(0.0f, nitroAmount - nitroUsePerSecond * dt);
        if (groundedWheelCount() > 0) {
            // Boost input 1 to 3 maps to 0 to 1: input 2 gives half, 3 m/s^2. In the air nitro is
            // still used up but gives no push.
            float share = (std::clamp(boostInput, 1.0f, 3.0f) - 1.0f) / 2.0f;
            rigid->AddForce(transform().forward() * (nitroAcceleration * share), ForceMode::Acceleration);
        }
    } else {
        nitroAmount = std::min(100.0f, nitroAmount + nitroRefillPerSecond * dt);
    }
    EachHook([this](VehicleStepHooks& h) { h.NitroStep(*this); });
}

void VehicleController::Update() {
    // Refreshed each frame for readers between physics steps; `direction` keeps its value from the
    // last physics step.
    if (rigid) speed = rigid->velocity().Magnitude() * 3.6f;
    WheelCollider* ws[] = {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
    Transform* ms[] = {frontLeftWheelModel, frontRightWheelModel, rearLeftWheelModel, rearRightWheelModel};
    for (int i = 0; i < 4; ++i)
        if (ws[i] && ms[i]) ApplyWheelPose(*ws[i], *ms[i]);
}

}  // namespace engine
