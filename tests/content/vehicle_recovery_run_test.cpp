// The vehicles as the gameplay scene ships them: every template carries the
// parts its kind needs (the recovery parts on all, the bike presentation on
// the bikes), and a car tipped over in a real level is put back on its wheels
// by the stay-upright watchdog.
#include "tests/content/real_gameplay.h"

#include "content/vehicles/vehicle_prefabs.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/renderer.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/opponents/enemy_creator.h"
#include "vehicle/anti_stuck_system.h"
#include "vehicle/car_stay_upright.h"
#include "vehicle/custom_bike_control.h"
#include "vehicle/nos_press.h"

#include <cmath>

using content_test::RealGameplay;
using engine::GameObject;
using engine::Vec3;

namespace {

// What a vehicle template needs, whatever its kind: the watchdog on the root
// and an anti-stuck fan with its wheel model on each of the four wheels.
void ExpectRecoveryParts(GameObject& car) {
    EXPECT_NE(car.GetComponent<CarStayUpright>(), nullptr) << car.name << " has no stay-upright watchdog";
    auto* controller = car.GetComponent<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
    engine::WheelCollider* wheels[] = {controller->frontLeftWheel, controller->frontRightWheel,
                                       controller->rearLeftWheel, controller->rearRightWheel};
    for (engine::WheelCollider* wheel : wheels) {
        ASSERT_NE(wheel, nullptr);
        auto* anti = wheel->gameObject()->GetComponent<AntiStuckSystem>();
        ASSERT_NE(anti, nullptr) << car.name << "'s wheel " << wheel->gameObject()->name << " has no anti-stuck";
        EXPECT_TRUE(anti->useWheelAntiStuck);
        ASSERT_NE(anti->wheelModel, nullptr) << "an anti-stuck without its wheel model does nothing";
    }
    // Each wheel's fan starts at its own wheel.
    EXPECT_EQ(controller->frontLeftWheel->gameObject()->GetComponent<AntiStuckSystem>()->wheelModel,
              controller->frontLeftWheelModel);
    EXPECT_EQ(controller->rearRightWheel->gameObject()->GetComponent<AntiStuckSystem>()->wheelModel,
              controller->rearRightWheelModel);
}

bool Under(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

bool HasMesh(const engine::Transform* t) { return t && t->gameObject()->GetComponent<engine::MeshRenderer>(); }

// A bike is presented as one: the presentation wired to its own parts, two
// wheels seen (the four suspension pivots show nothing), a rider on it.
void ExpectBikeLook(GameObject& bike) {
    auto* look = bike.GetComponent<CustomBikeControl>();
    ASSERT_NE(look, nullptr) << bike.name << " has no bike presentation";
    auto* controller = bike.GetComponent<engine::VehicleController>();
    EXPECT_EQ(look->controllerV3, controller);
    EXPECT_EQ(look->SteerWheel, controller->frontLeftWheel);
    ASSERT_NE(look->MainBody, nullptr);
    ASSERT_NE(look->bikeSteer, nullptr);
    ASSERT_NE(look->frontWheel, nullptr);
    ASSERT_NE(look->RearWheel, nullptr);
    EXPECT_TRUE(Under(look->bikeSteer, look->MainBody)) << "the handlebar must rear up with the body";
    EXPECT_TRUE(HasMesh(look->frontWheel) && HasMesh(look->RearWheel)) << "the two wheels are not seen";
    for (engine::Transform* pivot : {controller->frontLeftWheelModel, controller->frontRightWheelModel,
                                     controller->rearLeftWheelModel, controller->rearRightWheelModel})
        EXPECT_FALSE(HasMesh(pivot)) << "a bike shows four wheels";
    GameObject* rider = bike.FindChild("MainBody/Rider");
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(Under(&rider->transform, look->MainBody));
    EXPECT_FALSE(rider->GetComponentsInChildren<engine::MeshRenderer>().empty()) << "the rider is not seen";
}

}  // namespace

TEST(ShippedVehicles, EveryTemplateCarriesThePartsItsKindNeeds) {
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1);
    run.Frames(2);
    ASSERT_NE(run.scene.vehicles, nullptr);
    ASSERT_EQ(run.scene.vehicles->selectableVehicles.size(), size_t(content::kVehicleCount));
    int bikes = 0;
    for (int v = 1; v <= content::kVehicleCount; ++v) {
        SCOPED_TRACE("player vehicle " + std::to_string(v));
        std::unique_ptr<GameObject> car = run.scene.vehicles->selectableVehicles[size_t(v - 1)]();
        ExpectRecoveryParts(*car);
        if (content::VehicleDesignOf(v).isBike) {
            ++bikes;
            ExpectBikeLook(*car);
        } else {
            EXPECT_EQ(car->GetComponent<CustomBikeControl>(), nullptr) << "a car with a bike's presentation";
            for (auto* pivot : {car->GetComponent<engine::VehicleController>()->frontLeftWheelModel,
                                car->GetComponent<engine::VehicleController>()->rearRightWheelModel})
                EXPECT_TRUE(HasMesh(pivot)) << "a car shows its wheels";
        }
    }
    EXPECT_EQ(bikes, 2);

    // The race's opponents are the car designs, in order, with the same
    // recovery (no bike races the player: it rolls over in fast bends).
    ASSERT_NE(run.scene.levels->enemyCreator, nullptr);
    const auto& opponents = run.scene.levels->enemyCreator->aiCarTemplates;
    ASSERT_EQ(opponents.size(), size_t(content::kVehicleCount - bikes));
    size_t next = 0;
    for (int v = 1; v <= content::kVehicleCount; ++v) {
        if (content::VehicleDesignOf(v).isBike) continue;
        SCOPED_TRACE("opponent " + std::to_string(v));
        ASSERT_LT(next, opponents.size());
        std::unique_ptr<GameObject> rival = opponents[next++]();
        EXPECT_EQ(rival->name, content::VehicleDesignOf(v).name);
        ExpectRecoveryParts(*rival);
        EXPECT_EQ(rival->GetComponent<CustomBikeControl>(), nullptr);
    }
}

namespace {

struct TipCase {
    const char* name;
    float roll;  // degrees about the car's own forward axis
};

class TippedCarTest : public ::testing::TestWithParam<TipCase> {};

// The car's heading on the ground, degrees.
float Heading(const engine::Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

// Tipped over beside the start and left alone, the car lies there while the
// watchdog waits its three seconds of game time from the last moment it was
// on its wheels or moving, then stands on its wheels on the same heading and
// stays so.
TEST_P(TippedCarTest, LiesThreeSecondsThenStandsBackOnItsWheels) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<engine::Rigidbody>();
    const float heading = Heading(car->transform);
    const engine::Quat upright = car->transform.rotation();

    // Laid down just clear of the ground, so it lies where it is put.
    car->transform.SetPosition(car->transform.position() + Vec3{0, 1.0f, 0});
    car->transform.SetRotation(upright * engine::Quat::Euler(0, 0, GetParam().roll));
    body->SetVelocity({});
    body->SetAngularVelocity({});

    // The last moment it was OK by the watchdog's rule, and when it was righted.
    float lastOk = engine::Time::time, rightedAt = -1, lyingFor = 0;
    for (int i = 0; i < int(10 / RealGameplay::kStep) && rightedAt < 0; ++i) {
        const float y = car->transform.position().y;
        run.Frames(1);
        const bool tipped = car->transform.up().y < 0.5f;
        if (!tipped && car->transform.position().y > y + 0.5f) rightedAt = engine::Time::time;
        else if (!tipped || body->velocity().Magnitude() > 1) lastOk = engine::Time::time;
        else lyingFor = engine::Time::time - lastOk;
    }
    ASSERT_GT(rightedAt, 0) << "the car was left on its " << GetParam().name;
    EXPECT_GE(lyingFor, 2.9f) << "righted before it had lain still for the watchdog's wait";
    EXPECT_NEAR(rightedAt - lastOk, 3.0f, 0.1f);

    // Down on its wheels, on its heading, and it stays upright.
    run.Seconds(2);
    EXPECT_GT(car->transform.up().y, 0.95f);
    EXPECT_NEAR(std::remainder(Heading(car->transform) - heading, 360.0f), 0, 10);
    EXPECT_GE(car->GetComponent<engine::VehicleController>()->groundedWheelCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Tips, TippedCarTest,
                         ::testing::Values(TipCase{"left side", 90}, TipCase{"right side", -90},
                                           TipCase{"roof", 180}),
                         [](const auto& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });
