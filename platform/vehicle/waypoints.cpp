// Waypoint paths and circuits, the progress tracker and scripted cars.
#include "platform/vehicle/waypoints.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Transform*> ChildrenOf(GameObject& o) {
    std::vector<Transform*> out;
    for (auto& c : o.children()) out.push_back(&c->transform);
    return out;
}
}  // namespace

void WaypointPath::Awake() {
    if (waypoints.empty()) waypoints = ChildrenOf(*gameObject());
    // Followers check the count before they start; say once that this one has nothing to follow.
    if (waypoints.empty()) Log::Warning("Waypoint path \"" + name() + "\" has no waypoints; nothing will follow it.");
}

void WaypointCircuit::Awake() {
    if (waypoints.empty()) waypoints = ChildrenOf(*gameObject());
    CachePositionsAndDistances();
}

void WaypointCircuit::CachePositionsAndDistances() {
    points_.clear();
    distances_.clear();
    segments_.clear();
    hint_ = 0;
    for (Transform* t : waypoints)
        if (t) points_.push_back(t->position());
    length_ = 0;
    extent_ = 0;
    for (const Vec3& p : points_) extent_ = std::max(extent_, std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
    for (size_t i = 0; i < points_.size(); ++i) {
        distances_.push_back(length_);
        segments_.push_back(Vec3::Distance(points_[i], points_[(i + 1) % points_.size()]));
        length_ += segments_.back();
    }
    // Sums of lengths never decrease, unless a waypoint is not a number.
    sorted_ = std::is_sorted(distances_.begin(), distances_.end()) &&
              std::all_of(distances_.begin(), distances_.end(), [](float d) { return std::isfinite(d); });
}

size_t WaypointCircuit::SegmentAt(float d) const {
    // The last segment starting at or before `d`. Race standings and drivers
    // read many points a frame, mostly on the segment read last or the next
    // one, so those are tried first and the rest is searched by halves; the
    // plain walk stays for a route that cannot be ordered.
    const size_t n = distances_.size();
    if (!sorted_) {
        size_t i = 0;
        while (i + 1 < n && distances_[i + 1] <= d) ++i;
        return i;
    }
    auto holds = [&](size_t i) { return i < n && distances_[i] <= d && (i + 1 == n || d < distances_[i + 1]); };
    if (holds(hint_)) return hint_;
    if (holds(hint_ + 1)) return ++hint_;
    hint_ = d >= distances_[0]
                ? size_t(std::upper_bound(distances_.begin(), distances_.end(), d) - distances_.begin()) - 1
                : 0;
    return hint_;
}

Vec3 WaypointCircuit::PositionOn(size_t i, float d) const {
    const Vec3 a = points_[i], b = points_[i + 1 < points_.size() ? i + 1 : 0];
    const float seg = segments_[i];
    const float t = seg > 0 ? (d - distances_[i]) / seg : 0;
    return Vec3::Lerp(a, b, t);
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length_ <= 0) return {points_[0], Vec3::forward()};
    const float d = Mathf::Repeat(distance, length_);
    const size_t i = SegmentAt(d);
    return {PositionOn(i, d), (points_[(i + 1) % points_.size()] - points_[i]).Normalized()};
}

Vec3 WaypointCircuit::GetRoutePosition(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length_ <= 0) return points_[0];
    const float d = Mathf::Repeat(distance, length_);
    return PositionOn(SegmentAt(d), d);
}

namespace {

// Metres from `p` to the straight piece from `a` to `b`, in double so that
// the rounding here stays far below the margin it is used with.
double DistanceToPiece(Vec3 p, Vec3 a, Vec3 b) {
    const double ax = a.x, ay = a.y, az = a.z;
    const double ux = double(b.x) - ax, uy = double(b.y) - ay, uz = double(b.z) - az;
    const double px = double(p.x) - ax, py = double(p.y) - ay, pz = double(p.z) - az;
    const double len2 = ux * ux + uy * uy + uz * uz;
    const double t = len2 > 0 ? std::clamp((px * ux + py * uy + pz * uz) / len2, 0.0, 1.0) : 0.0;
    const double dx = px - ux * t, dy = py - uy * t, dz = pz - uz * t;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

WaypointCircuit::Sample WaypointCircuit::NearestSample(Vec3 position, float from, float to, float step) const {
    Sample best;
    auto consider = [&](float d, float gap) {
        if (gap < best.sqrGap) best = {d, gap};
    };
    const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
    if (points_.size() < 2 || length_ <= 0 || !sorted_ || !finite || !(step > 0)) {
        for (float d = from; d <= to; d += step) consider(d, (GetRoutePosition(d) - position).SqrMagnitude());
        return best;
    }
    // A sample lies on its segment up to the rounding of the blend, a few
    // units in the last place of the largest coordinate, and a sample within
    // rounding of a waypoint may be counted on the segment either side of it,
    // a few units in the last place of the distance or the lap: the margin
    // covers both many times over, and the factor the rounding of the
    // squared gap.
    const double margin =
        1e-4 * (1.0 + std::max(extent_, std::fabs(position.x) + std::fabs(position.y) + std::fabs(position.z)) +
                std::fabs(from) + std::fabs(to) + length_);
    auto lowest = [&](size_t segment) {
        const double gap = DistanceToPiece(position, points_[segment], points_[(segment + 1) % points_.size()]) - margin;
        return gap > 0 ? gap * gap * (1 - 1e-5) : 0.0;
    };
    // The distances, added up as a plain walk would, in runs on one segment:
    // a run goes on while the distance is short of the segment's end. A run
    // keeps its first distance and count; adding the step again from there
    // gives back the very same distances.
    runs_.clear();
    for (float d = from; d <= to;) {
        const float onLap = Mathf::Repeat(d, length_);
        const size_t segment = SegmentAt(onLap);
        const float end = d + ((segment + 1 < distances_.size() ? distances_[segment + 1] : length_) - onLap);
        Run run{d, 0, lowest(segment)};
        do {
            ++run.count;
            d += step;
        } while (d <= to && d < end);
        runs_.push_back(run);
    }
    if (runs_.empty()) return best;
    // Each sample measured exactly as GetRoutePosition places it.
    auto gapAt = [&](float d) { return (GetRoutePosition(d) - position).SqrMagnitude(); };
    // A measured gap from the most promising run bounds the answer; then, in
    // order, only runs that could come under it are sampled (that one's
    // gaps as measured already).
    size_t promising = 0;
    for (size_t r = 1; r < runs_.size(); ++r)
        if (runs_[r].lowest < runs_[promising].lowest) promising = r;
    promisingGaps_.clear();
    double bound = 1e30;
    float d = runs_[promising].first;
    for (size_t j = 0; j < runs_[promising].count; ++j, d += step) {
        promisingGaps_.push_back(gapAt(d));
        bound = std::min(bound, double(promisingGaps_.back()));
    }
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.lowest > bound) continue;
        d = run.first;
        for (size_t j = 0; j < run.count; ++j, d += step) consider(d, r == promising ? promisingGaps_[j] : gapAt(d));
    }
    return best;
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0;
    progressNum = 0;
}

void WaypointProgressTracker::Start() {
    if (!target) target = &CreateGameObject(name() + " Waypoint Target")->transform;
    lastPosition = transform().position();
    Reset();
}

void WaypointProgressTracker::Update() {
    if (!circuit || circuit->count() == 0) {
        if (!warned_) Log::Warning("Waypoint tracker \"" + name() + "\" has no circuit with waypoints; it stays put.");
        warned_ = true;
        return;
    }
    Vec3 pos = transform().position();
    float dt = Time::deltaTime;
    if (dt > 0) speed = Mathf::Lerp(speed, Vec3::Distance(pos, lastPosition) / dt, dt);
    if (smoothAlongRoute) {
        WaypointCircuit::RoutePoint p =
            circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetOffsetFactor * speed);
        target->SetPosition(p.position);
        if (p.direction.SqrMagnitude() > 0) target->SetRotation(Quat::LookRotation(p.direction));
        // Progress follows the car: move on while the route point is behind it.
        WaypointCircuit::RoutePoint here = circuit->GetRoutePoint(progressDistance);
        Vec3 delta = here.position - pos;
        if (Vec3::Dot(delta, here.direction) < 0) progressDistance += delta.Magnitude() * 0.5f;
    } else {
        int n = circuit->count();
        Vec3 wp = circuit->GetRoutePosition(0);
        // Point to point: the target jumps to the next waypoint once close.
        for (int i = 0; i <= progressNum % n; ++i) wp = circuit->waypoints[size_t(i)]->position();
        if (Vec3::Distance(pos, wp) < pointToPointThreshold) progressNum = (progressNum + 1) % n;
        target->SetPosition(circuit->waypoints[size_t(progressNum % n)]->position());
    }
    lastPosition = pos;
}

void ScriptedCar::Awake() {
    if (!carController) carController = gameObject()->GetComponent<VehicleController>();
    if (!tracker) tracker = gameObject()->GetComponent<WaypointProgressTracker>();
}

void ScriptedCar::FixedUpdate() {
    VehicleController* c = carController;
    if (!c) return;
    bool running = Time::time >= startTime && (endTime <= 0 || Time::time <= endTime);
    if (!running || !tracker || !tracker->target) {
        // Out of its time: brake while rolling forward, then hold on the
        // handbrake (the brake pedal at a standstill would reverse the car).
        c->gasInput = c->steerInput = 0;
        c->brakeInput = !running && c->direction > 0 && c->speed > 2 ? 1.0f : 0.0f;
        c->handbrakeInput = running ? 0.0f : 1.0f;
        return;
    }
    c->handbrakeInput = 0;
    Vec3 local = transform().InverseTransformPoint(tracker->target->position());
    float heading = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    c->steerInput = Mathf::Clamp(heading * steerSensitivity, -1.0f, 1.0f);
    float wanted = isInBrakeZone ? brakeZoneSpeed : cruiseSpeed;
    float gap = wanted - c->speed;
    c->gasInput = gap > 0 ? Mathf::Clamp(gap * 0.1f, 0.0f, 1.0f) : 0.0f;
    c->brakeInput = gap < -5 ? Mathf::Clamp(-gap * 0.05f, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
