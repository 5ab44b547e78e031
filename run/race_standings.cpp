// Progress along a race circuit and the places it gives.
#include "run/race_standings.h"

#include "platform/vehicle/waypoints.h"

#include <cmath>

using engine::Vec3;
using engine::WaypointCircuit;

namespace {

// Cars further than this from the route point found near their last reading
// have been put somewhere else: the whole route is searched again.
constexpr float kLostAt = 25;
constexpr float kBehind = 25, kAhead = 60;  // metres searched around the last reading

struct Nearest {
    float distance = 0;
    float gap = 1e30f;  // metres from the car to the route there
};

// The nearest point to `position` of the route between `from` and `to`,
// sampled every `step` metres and then narrowed along the route's direction.
Nearest Search(const WaypointCircuit& circuit, Vec3 position, float from, float to, float step) {
    const WaypointCircuit::Sample sample = circuit.NearestSample(position, from, to, step);
    Nearest best{sample.distance, sample.sqrGap};
    // Slide along the route by the car's offset in the route's direction.
    const WaypointCircuit::RoutePoint p = circuit.GetRoutePoint(best.distance);
    const float along = engine::Mathf::Clamp(Vec3::Dot(position - p.position, p.direction), -step, step);
    best.distance += along;
    best.gap = (circuit.GetRoutePosition(best.distance) - position).Magnitude();
    return best;
}

}  // namespace

float CircuitProgress::Follow(const WaypointCircuit& circuit, Vec3 position) {
    const float length = circuit.Length();
    if (length <= 0) return distance_;
    if (started_) {
        const Nearest near = Search(circuit, position, distance_ - kBehind, distance_ + kAhead, 1);
        if (near.gap < kLostAt) return distance_ = near.distance;
    }
    const Nearest all = Search(circuit, position, 0, length, 2);
    if (!started_) {
        started_ = true;
        distance_ = all.distance > length / 2 ? all.distance - length : all.distance;
    } else {
        distance_ = all.distance + length * std::round((distance_ - all.distance) / length);
    }
    return distance_;
}

int PlaceOf(float playerDistance, const std::vector<RaceEntrant>& opponents) {
    int place = 1;
    for (const RaceEntrant& o : opponents)
        if (o.finished || o.distance > playerDistance) ++place;
    return place;
}
