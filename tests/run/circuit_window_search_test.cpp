// The race readouts' search round a car's last reading picks the very sample
// the circuit's own walk over every sample picks: on circuits that pass near
// themselves, with many short or empty segments, far from the origin, over
// the start of a lap and laps on, with equal gaps, and whatever the guess.
#include "run/circuit_window_search.h"

#include "platform/runtime/game_object.h"
#include "platform/vehicle/waypoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using engine::Vec3;

namespace {

struct Circuit {
    std::unique_ptr<engine::GameObject> root = std::make_unique<engine::GameObject>("Circuit");
    engine::WaypointCircuit* circuit = nullptr;
    explicit Circuit(const std::vector<Vec3>& points) {
        circuit = root->AddComponent<engine::WaypointCircuit>();
        for (Vec3 p : points) {
            engine::GameObject* w = root->CreateChild("Waypoint");
            w->transform.SetPosition(p);
            circuit->waypoints.push_back(&w->transform);
        }
        circuit->CachePositionsAndDistances();
    }
};

std::vector<Vec3> Shifted(std::vector<Vec3> points, Vec3 by) {
    for (Vec3& p : points) p += by;
    return points;
}

std::vector<Vec3> Square() { return {{0, 0, 0}, {0, 0, 80}, {80, 0, 80}, {80, 0, 0}}; }

// Out and back 3 m apart: a window holds both sides.
std::vector<Vec3> Hairpin() { return {{0, 0, 0}, {0, 0, 100}, {3, 0, 100}, {3, 0, 0}}; }

// A hilly circle of radius 30 on 200 waypoints, one of them twice.
std::vector<Vec3> BumpyCircle() {
    std::vector<Vec3> points;
    for (int i = 0; i < 200; ++i) {
        const float a = float(i) * 2 * 3.14159265f / 200;
        points.push_back({30 * std::sin(a), 2 * std::sin(5 * a), 30 * std::cos(a)});
        if (i == 50) points.push_back(points.back());
    }
    return points;
}

}  // namespace

TEST(CircuitWindowSearch, PicksTheSampleOfThePlainWalk) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
    };
    const Case cases[] = {
        {"square", Square()},
        {"hairpin", Hairpin()},
        {"bumpy circle with an empty segment", BumpyCircle()},
        {"square far from the origin", Shifted(Square(), {5000, 20, -7000})},
        {"hairpin far from the origin", Shifted(Hairpin(), {-3000, 0, 9000})},
    };
    for (const Case& c : cases) {
        Circuit circuit(c.points);
        const engine::WaypointCircuit& route = *circuit.circuit;
        const float length = route.Length();
        CircuitWindowSearch search;
        int compared = 0;
        for (float along = -40; along < 3 * length; along += length / 23) {
            const engine::WaypointCircuit::RoutePoint on = route.GetRoutePoint(along);
            const Vec3 side = Vec3::Cross(Vec3::up(), on.direction);
            for (float off : {0.0f, 0.4f, -1.5f, 2.9f, 6.0f, 40.0f}) {
                const Vec3 position = on.position + side * off + Vec3(0, off * 0.1f, 0);
                for (float step : {1.0f, 2.0f, 0.37f})
                    for (float guessAt : {0.0f, 3.0f, -20.0f, 70.0f, 5000.0f}) {
                        const float from = along - 25, to = along + 60;
                        const auto expected = route.NearestSample(position, from, to, step);
                        const auto found = search.Nearest(route, position, from, to, step, along + guessAt);
                        ASSERT_EQ(found.distance, expected.distance)
                            << c.name << " at " << along << " off " << off << " step " << step << " guess " << guessAt;
                        ASSERT_EQ(found.sqrGap, expected.sqrGap) << c.name << " at " << along << " off " << off;
                        ++compared;
                    }
            }
        }
        EXPECT_GT(compared, 1000) << c.name;
    }
}

TEST(CircuitWindowSearch, KeepsTheFirstOfEqualGaps) {
    // From the square's centre every side's samples lie at the same gaps:
    // the earliest of the nearest is kept whichever one is guessed.
    Circuit circuit(Square());
    const engine::WaypointCircuit& route = *circuit.circuit;
    CircuitWindowSearch search;
    for (float from : {0.0f, 30.0f, 300.0f, -100.0f})
        for (float guessAt : {0.0f, 40.0f, 120.0f, 200.0f, 280.0f}) {
            const auto expected = route.NearestSample({40, 0, 40}, from, from + 320, 1);
            const auto found = search.Nearest(route, {40, 0, 40}, from, from + 320, 1, from + guessAt);
            EXPECT_EQ(found.distance, expected.distance) << from << " guess " << guessAt;
            EXPECT_EQ(found.sqrGap, expected.sqrGap);
        }
}

TEST(CircuitWindowSearch, LeavesWhatItCannotBoundToTheCircuit) {
    Circuit circuit(Square());
    const engine::WaypointCircuit& route = *circuit.circuit;
    CircuitWindowSearch search;
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Vec3 position;
        float from, to, step;
    };
    const Case cases[] = {
        {"car not a number", {nan, 0, 0}, 0, 85, 1},
        {"car at infinity", {INFINITY, 0, 0}, 0, 85, 1},
        {"empty stretch", {1, 0, 1}, 10, 5, 1},
        {"longer stretch than it keeps", {1, 0, 1}, 0, 5000, 1},
        {"a single sample", {1, 0, 1}, 7, 7, 1},
    };
    for (const Case& c : cases) {
        const auto expected = route.NearestSample(c.position, c.from, c.to, c.step);
        const auto found = search.Nearest(route, c.position, c.from, c.to, c.step, c.from);
        EXPECT_EQ(found.distance, expected.distance) << c.name;
        EXPECT_EQ(found.sqrGap, expected.sqrGap) << c.name;
    }
}
