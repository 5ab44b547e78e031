// The garage statistics change how a vehicle drives: on a flat floor, more
// Speed gives a higher top speed and more Acceleration a quicker start.
#include "content/vehicles/vehicle_prefabs.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

struct Drive {
    float topSpeed = 0;     // km/h after 25 s of full throttle
    // Stays 0 when the car never gets to 60 km/h, so check it is above 0 before comparing two
    // runs.
    float secondsTo60 = 0;  // from rest
};

// Each call builds its own engine and physics world, so no state carries over from one run to the
// next and two results differ only by the arguments.
Drive FullThrottle(int vehicle, VehicleStats stats) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* floor = engine::CreateGameObject("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. Along z it runs from -200
    // to 1200: a car at 170 km/h covers about 1180 m in 25 s and is still on it at the end.
    floor->transform.SetPosition({0, -0.5f, 500});
    floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 1400};
    engine::GameObject* car = engine::Instantiate(BuildVehicle(vehicle, stats));
    car->transform.SetPosition({0, 0.2f, 0});
    auto* c = car->GetComponent<engine::VehicleController>();
    // With nitro off, the speed measured comes from the engine alone.
    c->useNitro = false;
    Drive d;
    // 25 s at 50 steps a second, matching the 0.02 s frame below.
    for (int step = 0; step < 25 * 50; ++step) {
        c->gasInput = 1;
        engine.Frame(0.02f);
        // The zero test keeps the first crossing only; later steps above 60 leave it alone.
        if (d.secondsTo60 == 0 && c->speed >= 60) d.secondsTo60 = float(step) * 0.02f;
    }
    d.topSpeed = c->speed;
    return d;
}

}  // namespace

TEST(VehiclePrefabs, FiveVehiclesThreeCarsTwoBikesTaggedForTheCourse) {
    int bikes = 0;
    for (int v = 1; v <= kVehicleCount; ++v) {
        auto car = BuildVehicle(v, {});
        EXPECT_EQ(car->tag, "Player");
        EXPECT_EQ(car->FindChild("Body")->tag, "PlayerCollider");
        EXPECT_NE(car->GetComponent<engine::VehicleController>(), nullptr);
        bikes += VehicleDesignOf(v).isBike;
    }
    EXPECT_EQ(bikes, 2);
    // The last argument builds the rival variant, whose body carries a different collider tag and
    // whose controller is flagged as AI.
    auto rival = BuildVehicle(2, {}, {}, true);
    EXPECT_EQ(rival->FindChild("Body")->tag, "AICarCollider");
    EXPECT_TRUE(rival->GetComponent<engine::VehicleController>()->aiController);
}

TEST(VehiclePrefabs, StatisticsMapOntoTheController) {
    VehicleStats low{120, 10, 20, 20}, high{200, 45, 90, 90};
    auto a = BuildVehicle(1, low), b = BuildVehicle(1, high);
    auto* ca = a->GetComponent<engine::VehicleController>();
    auto* cb = b->GetComponent<engine::VehicleController>();
    EXPECT_FLOAT_EQ(ca->maxSpeed, 120);
    EXPECT_FLOAT_EQ(cb->maxSpeed, 200);
    EXPECT_GT(cb->maxEngineTorque, ca->maxEngineTorque);
    EXPECT_GT(cb->steerAngle, ca->steerAngle);
    EXPECT_GT(cb->frontLeftWheel->sidewaysFriction.stiffness, ca->frontLeftWheel->sidewaysFriction.stiffness);
    EXPECT_GT(cb->nitroAcceleration, ca->nitroAcceleration);
    // The one figure that falls as the statistics rise: better nitro also drains more slowly.
    EXPECT_LT(cb->nitroUsePerSecond, ca->nitroUsePerSecond);
}

TEST(VehiclePrefabs, SpeedRaisesTopSpeedAndAccelerationShortensTheStart) {
    Drive slow = FullThrottle(1, {110, 22, 55, 40});
    Drive fast = FullThrottle(1, {170, 22, 55, 40});
    EXPECT_GT(fast.topSpeed, slow.topSpeed + 20);
    // Allows 3 km/h of overshoot above the configured limit.
    EXPECT_LE(slow.topSpeed, 110 + 3);
    Drive weak = FullThrottle(1, {170, 8, 55, 40});
    Drive strong = FullThrottle(1, {170, 45, 55, 40});
    ASSERT_GT(weak.secondsTo60, 0);
    // Without this, a strong car that never reached 60 would report 0 and pass the comparison
    // below.
    ASSERT_GT(strong.secondsTo60, 0);
    EXPECT_LT(strong.secondsTo60, weak.secondsTo60 * 0.8f);
}
