// The AI-car kit's routes: a waypoint path (an ordered list of points, used by
// stunt helpers and chase cars), a closed waypoint circuit with positions by
// distance along it, the progress tracker that moves a target along a circuit
// ahead of a car, and the scripted car that drives after that target.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

#include <vector>

namespace engine {

class Transform;
class VehicleController;

class WaypointPath : public Behaviour {
public:
    std::vector<Transform*> waypoints;
    // The children of the path's object, in order, when `waypoints` is empty.
    void Awake() override;
};

class WaypointCircuit final : public Behaviour {
public:
    std::vector<Transform*> waypoints;  // children in order when left empty
    struct RoutePoint {
        Vec3 position;
        Vec3 direction;
    };
    void Awake() override;
    // Measures the route again (after waypoints moved).
    void CachePositionsAndDistances();
    float Length() const { return length_; }
    int count() const { return int(points_.size()); }
    // The point `distance` along the closed route (wrapping), and the route's direction there.
    RoutePoint GetRoutePoint(float distance) const;
    Vec3 GetRoutePosition(float distance) const;  // GetRoutePoint's position alone

    // The nearest to `position` of the route positions at `from`, `from` +
    // `step`, ... up to `to` (the distance added up a step at a time), with
    // its squared gap: the first of equal ones, as a plain walk over those
    // distances would find it. Segments that cannot hold a nearer point than
    // one already measured are not sampled. `sqrGap` stays 1e30 (and
    // `distance` 0) when no point is nearer than that.
    struct Sample {
        float distance = 0;
        float sqrGap = 1e30f;
    };
    Sample NearestSample(Vec3 position, float from, float to, float step) const;

private:
    size_t SegmentAt(float distanceOnLap) const;
    Vec3 PositionOn(size_t segment, float distanceOnLap) const;

    std::vector<Vec3> points_;
    std::vector<float> distances_;  // of each waypoint from the first along the route
    std::vector<float> segments_;   // length from each waypoint to the next
    bool sorted_ = true;            // distances_ ascend (every waypoint is a number)
    float length_ = 0;
    // The segment found last: the next read is most often on it or the next
    // one. Only a starting guess, so reads stay the same whatever it holds.
    mutable size_t hint_ = 0;
    // NearestSample's runs and the gaps of its most promising run, kept to
    // spare an allocation per call.
    struct Run {  // consecutive samples on one segment
        float first;    // the distance of the first
        size_t count;
        double lowest;  // the least squared gap any of them can have
    };
    mutable std::vector<Run> runs_;
    mutable std::vector<float> promisingGaps_;
    float extent_ = 0;  // the largest |x| + |y| + |z| of a waypoint
};

class WaypointProgressTracker final : public Behaviour {
public:
    WaypointCircuit* circuit = nullptr;
    Transform* target = nullptr;  // made as a scene object in Start when unset
    float lookAheadForTargetOffset = 5;
    float lookAheadForTargetOffsetFactor = 0.1f;  // extra look-ahead per m/s of speed
    float pointToPointThreshold = 4;
    bool smoothAlongRoute = true;
    float progressDistance = 0;  // metres along the circuit (grows past one lap)
    int progressNum = 0;         // waypoint index in point-to-point mode
    Vec3 lastPosition;
    float speed = 0;             // m/s along the route

    void Reset();
    void Start() override;
    void Update() override;

private:
    bool warned_ = false;
};

// A scripted traffic or race car: drives its vehicle towards its tracker's
// target between `startTime` and `endTime` (scaled game time; endTime 0 =
// no end), and slows to `brakeZoneSpeed` once in its brake zone. `lapCount`
// is raised by the counting gates the car drives through, not by the car.
class ScriptedCar : public Behaviour {
public:
    VehicleController* carController = nullptr;  // found on the object when unset
    WaypointProgressTracker* tracker = nullptr;
    float startTime = 0, endTime = 0;
    int lapCount = 0;
    bool isInBrakeZone = false;
    float brakeZoneSpeed = 10;  // km/h
    float cruiseSpeed = 100;    // km/h
    float steerSensitivity = 0.05f;  // steering per degree of heading error

    void EnterBrakeZone() { isInBrakeZone = true; }
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace engine
