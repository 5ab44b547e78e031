// Chase-car props led along a waypoint container: passing a waypoint within
// the pass radius hands the car the next one; past the last one the chase ends.
#include "opponent_fixture.h"

#include "platform/vehicle/chase_car.h"
#include "run/opponents/chase_waypoint_follower.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

WaypointPath* StraightPath(std::vector<float> zs) {
    auto object = std::make_unique<GameObject>("ChaseWaypoints");
    for (size_t i = 0; i < zs.size(); ++i)
        object->CreateChild("WP" + std::to_string(i))->transform.SetPosition({0, 0, zs[i]});
    auto* path = object->AddComponent<WaypointPath>();
    Instantiate(std::move(object));
    return path;
}

TEST(ChaseWaypointFollower, PassesWaypointsWithinTheRadiusAndEndsTheChaseAfterTheLast) {
    Engine engine;
    WaypointPath* path = StraightPath({0, 50, 100});
    GameObject* car = CreateGameObject("ChaseCar");
    auto* chase = car->AddComponent<ChaseCar>();
    chase->raceStarted = true;
    auto* follower = car->AddComponent<ChaseWaypointFollower>();
    follower->waypointsContainer = path;
    follower->eCCCar = chase;
    EXPECT_EQ(follower->nextWaypointPassRadius, 40);

    struct Step {
        float carZ;
        int current, passed;
        bool racing;
    };
    const Step steps[] = {
        {-100, 0, 0, true},  // 100 m from the first waypoint
        {-39, 1, 1, true},   // within 40 m of waypoint 0
        {-39, 1, 1, true},   // waypoint 1 is 89 m away
        {80, 2, 2, true},    // 30 m from waypoint 1
        {90, 0, 3, false},   // past the last: back to 0, the chase is over
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.carZ);
        car->transform.SetPosition({0, 0, s.carZ});
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(follower->currentWaypoint, s.current);
        EXPECT_EQ(follower->totalWaypointPassed, s.passed);
        EXPECT_EQ(chase->raceStarted, s.racing);
        EXPECT_EQ(chase->chaseTarget, path->waypoints[size_t(s.current)]);
    }
}

TEST(ChaseWaypointFollower, AChaseCarDrivesTheWholeContainerAndStops) {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    opponent_test::Floor();
    WaypointPath* path = StraightPath({30, 90, 150, 210});
    auto built = vehicle_test::BuildCar("ChaseCar");
    built->transform.SetPosition({0, 0.4f, 0});
    auto* chase = built->AddComponent<ChaseCar>();
    chase->raceStarted = true;
    auto* follower = built->AddComponent<ChaseWaypointFollower>();
    follower->waypointsContainer = path;
    follower->eCCCar = chase;
    GameObject* car = Instantiate(std::move(built));
    ASSERT_TRUE(engine.RunUntil([&] { return !chase->raceStarted; }, 50 * 40, 0.02f));
    EXPECT_EQ(follower->totalWaypointPassed, 4);
    EXPECT_GT(car->transform.position().z, 170);
    engine.RunSeconds(6, 0.02f);
    EXPECT_LT(car->GetComponent<VehicleController>()->speed, 2);
}

}  // namespace
