// VehicleController: drives one vehicle's wheel colliders from its inputs.
// Every physics step (FixedUpdate) runs, in this order:
//   drive       steering, engine torque through the gear, brakes, handbrake
//   gearbox     automatic shifting and engine rpm
//   driver aids steering helper, traction helper, ABS, TCS, ESP
//   nitro       the vehicle's own boost, then the hooks' NitroStep (the game's kick)
//   hooks       AfterDriveStep (the game's in-air assist)
// Inputs are written by the player's controls, an AI driver or game code;
// they are read at the next physics step. Speeds are km/h.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

#include <vector>

namespace engine {

class VehicleController;

// The wheels a vehicle has, in a list of its own size: the drive step asks for
// them several times a step, and a vector each time was a heap allocation.
class WheelList {
public:
    WheelCollider* const* begin() const { return items_; }
    WheelCollider* const* end() const { return items_ + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    WheelCollider* operator[](size_t i) const { return items_[i]; }
    void push_back(WheelCollider* w) {
        if (count_ < 4) items_[count_++] = w;
    }

private:
    WheelCollider* items_[4] = {};
    size_t count_ = 0;
};

// Game additions to a vehicle's physics step; register with AddStepHooks.
class VehicleStepHooks {
public:
    virtual ~VehicleStepHooks() = default;
    virtual void NitroStep(VehicleController& vehicle) {}
    virtual void AfterDriveStep(VehicleController& vehicle) {}
};

enum class DriveType { FWD, RWD, AWD };

class VehicleController final : public Behaviour {
public:
    // ---- parts (found in Awake when unset)
    Rigidbody* rigid = nullptr;
    WheelCollider* frontLeftWheel = nullptr;
    WheelCollider* frontRightWheel = nullptr;
    WheelCollider* rearLeftWheel = nullptr;
    WheelCollider* rearRightWheel = nullptr;
    // Visible wheels put at their colliders' poses every frame (optional).
    Transform* frontLeftWheelModel = nullptr;
    Transform* frontRightWheelModel = nullptr;
    Transform* rearLeftWheelModel = nullptr;
    Transform* rearRightWheelModel = nullptr;

    // ---- engine and gearbox
    DriveType driveType = DriveType::RWD;
    float maxEngineTorque = 300;  // N*m at the crank
    float maxSpeed = 220;         // top speed, km/h
    float maxReverseSpeed = 40;
    std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.9f};
    float reverseRatio = 3.0f;
    float finalRatio = 3.4f;
    float minEngineRPM = 900, maxEngineRPM = 7000;
    float shiftUpAt = 0.85f, shiftDownAt = 0.35f;  // shares of maxEngineRPM
    int currentGear = 0;  // index in gearRatios
    float engineRPM = 0;

    // ---- brakes and steering
    float brakeTorque = 2500;      // per wheel at full brake, N*m
    float handbrakeTorque = 5000;  // rear wheels
    float steerAngle = 35;         // degrees at low speed
    float highSpeedSteerAngle = 12;
    float highSpeedSteerAngleAtSpeed = 120;
    float steerSpeed = 5;          // smoothed steering follows the input at this rate per second

    // ---- inputs (0..1, steering -1..1, boost 1..3)
    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float boostInput = 1;
    // Steering added by stunt helpers; the player's controls add it to steerInput.
    float secondarySteerInput = 0;
    // Steering as the wheels see it (follows steerInput at steerSpeed).
    float smoothedSteerInput = 0;

    // ---- state
    float speed = 0;    // km/h, always >= 0
    int direction = 1;  // 1 rolling or driving forward, -1 backward / in reverse
    bool canControl = true;     // the player (or game code) drives this vehicle
    bool aiController = false;  // computer-driven

    // ---- nitro
    bool useNitro = true;
    float nitroAmount = 100;          // 0..100
    float nitroUsePerSecond = 20;     // a full tank lasts 5 s of boosting
    float nitroRefillPerSecond = 8;
    float nitroAcceleration = 6;      // m/s^2 at boost input 3
    bool boosting = false;            // nitro is being used this step

    // ---- driver aids, their strengths, and whether each acted in the last step
    bool steeringHelper = true, tractionHelper = true, ABS = true, TCS = true, ESP = true;
    float steerHelperStrength = 0.02f;     // share of sideways velocity removed per step
    float tractionHelperStrength = 0.08f;  // share of yaw rate removed per step while the rear slides
    float ABSThreshold = 0.2f;             // forward slip below -this counts as locking
    float TCSThreshold = 0.2f;             // forward slip above this counts as spinning
    float ESPThreshold = 0.35f;            // rad/s of yaw rate error before ESP brakes a wheel
    float ESPStrength = 0.6f;              // share of brakeTorque ESP applies
    bool ABSAct = false, TCSAct = false, ESPAct = false;
    bool overSteering = false, underSteering = false;

    // ---- in-air assist fields (kept by the game's assist through the hooks)
    bool isInAir = false;
    float airTime = 0;       // seconds
    bool isToUnFreez = false;
    float UnFreezTime = 0;   // game time

    // Every wheel collider, front left, front right, rear left, rear right.
    WheelList wheels() const;
    int groundedWheelCount() const;
    // Forward speed in km/h, negative when rolling backward.
    float forwardSpeed() const;

    void AddStepHooks(VehicleStepHooks* hooks);
    void RemoveStepHooks(VehicleStepHooks* hooks);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void UpdateSpeed();
    void Drive();
    void Gearbox();
    void DriverAids();
    void Nitro();
    void FindParts();
    // Calls `step` on a snapshot of the hooks, so hooks added or removed by a
    // hook count from the next step. The snapshot is kept between steps, as
    // a step should allocate nothing; a nested pass takes a copy of its own.
    template <class Step>
    void EachHook(Step step);

    std::vector<VehicleStepHooks*> hooks_;
    std::vector<VehicleStepHooks*> hookPass_;
    bool inHookPass_ = false;
    std::vector<float> rearSideStiffness_;  // authored values, lowered while the handbrake is on
    bool reversing_ = false;
    bool warned_ = false;
};

}  // namespace engine
