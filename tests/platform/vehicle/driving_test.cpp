// A car on a flat floor: accelerates, brakes to a stop, turns, reverses, and
// its wheels stand on the floor; its step hooks run in order.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"

#include "platform/vehicle/vehicle_settings.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using physics_test::PhysicsTest;
using vehicle_test::CarParts;
using vehicle_test::SpawnCar;

class DrivingTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        VehicleSettings::isResetting = false;
        Floor(2000);
        car_ = SpawnCar({0, 0.4f, 0});
        Step(50);  // settle on the suspension
    }
    float Seconds(float s) {
        Step(int(s * 50));
        return car_.controller->speed;
    }
    CarParts car_;
};

TEST_F(DrivingTest, StandsOnItsWheelsAtRest) {
    for (WheelCollider* w : car_.controller->wheels()) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 300.0f);
        EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    }
    EXPECT_LT(car_.controller->speed, 0.5f);
    EXPECT_GT(car_.root->transform.up().y, 0.99f);
}

// Each step's wheel rays see what is under the car at that step: a plate slid
// under one wheel carries it from the next step on and no more once moved away,
// and a trigger under another wheel is never stood on.
TEST_F(DrivingTest, WheelsStandOnWhatIsUnderThemAtEachStep) {
    WheelCollider* left = car_.controller->frontLeftWheel;
    WheelCollider* right = car_.controller->frontRightWheel;
    Vec3 l = left->transform().position(), r = right->transform().position();
    GameObject* plate = StaticBox({l.x, 0.01f, l.z}, {0.6f, 0.02f, 0.6f}, "Plate");
    Trigger({r.x, 0.05f, r.z}, {0.6f, 0.1f, 0.6f}, "Gate");
    auto standsOn = [](WheelCollider* w) {
        WheelHit hit;
        return w->GetGroundHit(hit) && hit.collider ? hit.collider->gameObject()->name : std::string("air");
    };
    Step();
    EXPECT_EQ(standsOn(left), "Plate");
    EXPECT_EQ(standsOn(right), "Floor");
    EXPECT_EQ(standsOn(car_.controller->rearLeftWheel), "Floor");
    plate->transform.SetPosition({l.x + 50, 0.01f, l.z});
    Step();
    EXPECT_EQ(standsOn(left), "Floor");
    EXPECT_EQ(standsOn(right), "Floor");
}

// A triangle mesh slid under the car, turned a quarter round and sloping along
// its own x: every wheel stands on it at the height the mesh has there, and
// on the floor again once it is moved away.
TEST_F(DrivingTest, WheelsStandOnATurnedMeshWhereItIs) {
    GameObject* deck = CreateGameObject("Deck");
    auto* mesh = deck->AddComponent<MeshCollider>();
    constexpr int n = 8;  // n x n squares of 1 m
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) mesh->vertices.push_back({i - n / 2.0f, 0.02f * (i - n / 2.0f), j - n / 2.0f});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int a = i * (n + 1) + j, b = a + n + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    deck->transform.SetPosition({0.3f, 0.1f, -0.2f});
    deck->transform.SetRotation(Quat::AngleAxis(90, Vec3::up()));
    Step();
    for (WheelCollider* w : car_.controller->wheels()) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
        ASSERT_EQ(hit.collider->gameObject()->name, "Deck") << w->name();
        const Vec3 local = deck->transform.InverseTransformPoint(hit.point);
        EXPECT_NEAR(local.y, 0.02f * local.x, 2e-3f) << w->name();
        EXPECT_GT(hit.normal.y, 0.99f) << w->name();
    }
    deck->transform.SetPosition({60, 0.1f, 0});
    Step();
    for (WheelCollider* w : car_.controller->wheels()) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
        EXPECT_EQ(hit.collider->gameObject()->name, "Floor") << w->name();
    }
}

TEST_F(DrivingTest, FullGasReachesAPlausibleSpeedAlongItsHeading) {
    car_.controller->gasInput = 1;
    float after3 = Seconds(3);
    float after10 = Seconds(7);
    EXPECT_GT(after3, 30.0f);
    EXPECT_GT(after10, 90.0f);
    EXPECT_LT(after10, 230.0f);
    EXPECT_GT(car_.controller->currentGear, 0);  // the gearbox shifted up
    Vec3 p = car_.root->transform.position();
    EXPECT_GT(p.z, 100.0f);
    EXPECT_LT(std::fabs(p.x), 3.0f);
    EXPECT_LT(car_.controller->rearLeftWheel->rpm(), 3000.0f);
    EXPECT_GT(car_.controller->rearLeftWheel->rpm(), 100.0f);
}

TEST_F(DrivingTest, FullBrakeStopsTheCarAndHoldsIt) {
    car_.controller->gasInput = 1;
    float v = Seconds(5);
    ASSERT_GT(v, 60.0f);
    car_.controller->gasInput = 0;
    car_.controller->brakeInput = 1;
    float z0 = car_.root->transform.position().z;
    Seconds(1.5f);
    EXPECT_LT(car_.controller->speed, v * 0.5f);
    // Stop within what a tyre can do (about 1 g) plus a margin.
    bool stopped = engine_->RunUntil([&] { return car_.controller->speed < 1.0f; }, 400, 0.02f);
    ASSERT_TRUE(stopped);
    float distance = car_.root->transform.position().z - z0;
    float vms = v / 3.6f;
    EXPECT_GT(distance, vms * vms / (2 * 12.0f));
    EXPECT_LT(distance, vms * vms / (2 * 4.0f));
}

TEST_F(DrivingTest, SteeringTurnsTheCar) {
    car_.controller->gasInput = 0.5f;
    Seconds(3);
    car_.controller->steerInput = 1;  // right
    float yaw0 = car_.root->transform.eulerAngles().y;
    Seconds(2);
    float turned = Mathf::DeltaAngle(yaw0, car_.root->transform.eulerAngles().y);
    EXPECT_GT(turned, 45.0f);
    EXPECT_GT(car_.controller->frontLeftWheel->steerAngle, 5.0f);
    EXPECT_GT(car_.root->transform.up().y, 0.9f);  // still on its wheels
}

TEST_F(DrivingTest, BrakeAtAStandstillReverses) {
    car_.controller->brakeInput = 1;
    Seconds(3);
    EXPECT_EQ(car_.controller->direction, -1);
    EXPECT_LT(car_.controller->forwardSpeed(), -5.0f);
    EXPECT_LE(car_.controller->speed, car_.controller->maxReverseSpeed + 2);
    car_.controller->brakeInput = 0;
    car_.controller->gasInput = 1;
    Seconds(4);
    EXPECT_EQ(car_.controller->direction, 1);
    EXPECT_GT(car_.controller->forwardSpeed(), 5.0f);
}

TEST_F(DrivingTest, WheelModelsFollowTheirColliders) {
    car_.controller->gasInput = 1;
    Seconds(1);
    Transform* model = car_.controller->frontLeftWheelModel;
    Vec3 p;
    Quat q;
    car_.controller->frontLeftWheel->GetWorldPose(p, q);
    EXPECT_LT(Vec3::Distance(model->position(), p), 0.5f);  // at most one physics step behind
    EXPECT_NEAR(model->position().y, 0.35f, 0.1f);
}

TEST_F(DrivingTest, NoInputsAndResettingHoldTheCar) {
    car_.controller->gasInput = 1;
    VehicleSettings::isResetting = true;
    Seconds(2);
    EXPECT_LT(car_.controller->speed, 1.0f);
    VehicleSettings::isResetting = false;
}

// The step hooks run every physics step in the order they were added, the
// nitro's before the after-drive ones; a hook added or removed by a hook
// during a step counts from the next step, and each is called once a step.
TEST_F(DrivingTest, StepHooksRunInOrderAndChangesMadeByAHookCountFromTheNextStep) {
    struct Recorder : VehicleStepHooks {
        std::string name;
        std::vector<std::string>* log = nullptr;
        std::function<void()> onAfter;
        void NitroStep(VehicleController&) override { log->push_back(name + ".nitro"); }
        void AfterDriveStep(VehicleController&) override {
            log->push_back(name + ".after");
            if (onAfter) std::exchange(onAfter, nullptr)();
        }
    };
    std::vector<std::string> log;
    Recorder a, b, late;
    a.name = "a", b.name = "b", late.name = "late";
    a.log = b.log = late.log = &log;
    VehicleController& car = *car_.controller;
    car.AddStepHooks(&a);
    car.AddStepHooks(&b);
    car.AddStepHooks(&a);  // once only
    a.onAfter = [&] {
        car.AddStepHooks(&late);
        car.RemoveStepHooks(&b);
    };
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.nitro", "b.nitro", "a.after", "b.after"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.nitro", "late.nitro", "a.after", "late.after"}));
    car.RemoveStepHooks(&a);
    car.RemoveStepHooks(&late);
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
}
