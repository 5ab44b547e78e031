// Race places from the cars' progress along a circuit: a car followed round
// a square circuit counts its laps, a grid across the route's start is not a
// lap apart, a car put back elsewhere is found again on its own lap, and the
// place counts finished opponents and those further along.
#include "run/race_standings.h"

#include "platform/runtime/game_object.h"
#include "platform/vehicle/waypoints.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Vec3;

namespace {

// A square of side 80 from the origin: 320 m round, corners as waypoints.
struct Square {
    std::unique_ptr<engine::GameObject> root = std::make_unique<engine::GameObject>("Circuit");
    engine::WaypointCircuit* circuit = nullptr;
    Square() {
        circuit = root->AddComponent<engine::WaypointCircuit>();
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 80), Vec3(80, 0, 80), Vec3(80, 0, 0)}) {
            engine::GameObject* w = root->CreateChild("Waypoint");
            w->transform.SetPosition(p);
            circuit->waypoints.push_back(&w->transform);
        }
        circuit->CachePositionsAndDistances();
    }
};

}  // namespace

TEST(CircuitProgress, FollowsACarRoundAndCountsLaps) {
    Square square;
    ASSERT_FLOAT_EQ(square.circuit->Length(), 320);
    CircuitProgress car;
    // Driven round twice and a quarter, a metre at a time, a little off the line.
    float d = 0;
    for (; d <= 2 * 320 + 80; d += 1) {
        const auto p = square.circuit->GetRoutePoint(d);
        car.Follow(*square.circuit, p.position + Vec3(1.5f, 0, 0));
    }
    EXPECT_NEAR(car.distance(), d - 1, 2.0f);
}

TEST(CircuitProgress, AGridAcrossTheStartIsNotALapApart) {
    Square square;
    CircuitProgress behind, ahead;
    // Just short of the route's start (on its last side) and just past it.
    EXPECT_NEAR(behind.Follow(*square.circuit, {6, 0, 0}), -6, 1.0f);
    EXPECT_NEAR(ahead.Follow(*square.circuit, {0, 0, 6}), 6, 1.0f);
}

TEST(CircuitProgress, ACarPutBackIsFoundOnItsOwnLap) {
    Square square;
    CircuitProgress car;
    for (float d = 0; d <= 320 + 200; d += 1) car.Follow(*square.circuit, square.circuit->GetRoutePosition(d));
    ASSERT_NEAR(car.distance(), 520, 2.0f);
    // Put back 120 m behind, at a checkpoint of the same lap.
    EXPECT_NEAR(car.Follow(*square.circuit, square.circuit->GetRoutePosition(400)), 400, 2.0f);
}

TEST(RacePlace, CountsFinishedOpponentsAndThoseFurtherAlong) {
    struct Case {
        const char* name;
        float player;
        std::vector<RaceEntrant> opponents;
        int place;
    };
    const Case cases[] = {
        {"leading", 100, {{90, false}, {40, false}}, 1},
        {"between", 60, {{90, false}, {40, false}}, 2},
        {"last", 10, {{90, false}, {40, false}}, 3},
        {"level with one", 40, {{40, false}}, 1},
        {"a finished one is ahead whatever its distance", 300, {{20, true}, {40, false}}, 2},
        {"alone", 5, {}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOf(c.player, c.opponents), c.place) << c.name;
}
