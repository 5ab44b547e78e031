// CarAIControl: the driver of a race opponent. It drives at a target that the
// car's waypoint progress tracker moves along its circuit, slows for curves,
// for a close target and for a car it bumps into ahead, weaves a little,
// boosts off booster pads and at the start, and puts itself back on the
// course when it has been airborne too long. Switched off in the template, so
// the car stands until the countdown's go switches it on. In a lap race the
// lap gates count its laps; after the last one it rolls on at a crawl. In a
// race to a finish line it pulls up on the run-out past the line.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/transform.h"
#include "platform/vehicle/vehicle_controller.h"

class CarAIControl final : public engine::Behaviour {
public:
    enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

    float m_CautiousSpeedFactor = 0.05f;           // share of top speed when fully cautious
    float m_CautiousMaxAngle = 50;                 // degrees at which caution is full
    float m_CautiousMaxDistance = 100;             // distance to the target where caution starts
    float m_CautiousAngularVelocityFactor = 30;    // spin (rad/s) to degrees for the caution test
    float m_SteerSensitivity = 0.05f;              // steering per degree of target angle
    float m_AccelSensitivity = 0.04f;              // throttle per km/h of missing speed
    float m_BrakeSensitivity = 1;                  // throttle per km/h of excess speed
    float m_LateralWanderDistance = 3;             // weaving and overtaking offset, metres
    float m_LateralWanderSpeed = 0.1f;
    float m_AccelWanderAmount = 0.1f;              // share of the throttle that follows the noise
    float m_AccelWanderSpeed = 0.1f;
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
    bool m_Driving = false;
    engine::Transform* m_Target = nullptr;         // moved along the circuit by the tracker
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2;

    float m_RandomPerlin = 0;                      // this car's noise seed, 0 to 100
    engine::VehicleController* m_CarController = nullptr;
    float m_AvoidOtherCarTime = 0;                 // scaled time until which it is avoiding
    float m_AvoidOtherCarSlowdown = 1;             // 0.5 behind a touched car, else 1
    float m_AvoidPathOffset = 0;                   // sideways offset while avoiding
    engine::Rigidbody* m_Rigidbody = nullptr;

    int boostInput = 0;                            // 0 none, 1 booster pad, 2 start or reset
    bool StartWithBoost = false;                   // boost for 4 s when switched on

    // Where a reset puts the car back, with the tracker's progress there
    // (handed over by the course's reset markers).
    engine::Transform* resetTarget = nullptr;
    float progressDistance = 0;
    int progressNum = 0;
    engine::Vec3 lastPosition;

    // Lap race, kept by the lap gates: a crossing of the counting gate is a
    // lap only once the car has come round, past the checker gate (as for the
    // player) and most of a circuit further along its own route than at its
    // last lap. So the start from the grid in front of the line is no lap,
    // and neither is a second crossing after a spin or a put-back behind it.
    int lapCount = 0;
    bool lapChecked = false;
    float lapProgress = 0;        // its tracker's progress at the last counted lap, metres
    bool isInBrakeZone = false;   // the race is done: it slows to a crawl
    float brakeZoneSpeed = 10;    // km/h
    float endTime = 0;            // scaled time of its last lap, or of its finish

    // A race from a start to a finish line: the metres along its route where
    // the line lies (0 on a circuit that goes on). Past it its race is done
    // and it pulls up on the run-out, instead of driving on off the end of
    // the course.
    float finishDistance = 0;
    float routeEnd = 0;           // metres along its route where the road ends (0 on a circuit)

    // Stranded: no headway along its route while it should race (pinned on
    // a wall, on its roof, nose down in a gap), or fallen well below the
    // course onto the ground under it, this long, and it is put back as after
    // a long flight, so it never blocks the road for good.
    float strandedSeconds = 4;    // scaled
    float strandedHeadway = 5;    // metres along its route that count as getting on
    float fallenDepth = 8;        // metres below its target

    void SetTarget(engine::Transform* target);
    void SetResetData(engine::Transform* target, float distance, int num, engine::Vec3 position);
    void ResetBoost();
    void EnterBrakeZone();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionStay(engine::Collision& collision) override;
    void FixedUpdate() override;

private:
    void Drive(engine::VehicleController& c);
    struct Aim {
        engine::Vec3 position, forward, right;
    };
    float DesiredSpeed(engine::VehicleController& c, engine::Vec3 heading, const Aim& target) const;
    // What it drives at: the tracker's target, or the end of an open route
    // once the target would run past it.
    Aim Target() const;
    void FinishOpenRoute();
    void RecoverFromLongFlight(engine::VehicleController& c);
    void RecoverWhenStranded(engine::VehicleController& c);
    void PutBack(engine::VehicleController& c);
    float strandedTime_ = 0;
    float strandedFrom_ = -1;     // route progress when the stranded clock last started
    float odometer_ = 0;          // metres moved, for a car without a route
    engine::Vec3 odometerAt_;
    bool odometerStarted_ = false;
    void Place(engine::Vec3 position, engine::Quat rotation);
};
