// The opponent's driver on its own: boosts, giving way to a car it bumps
// into, coming back to the course after a long flight, and crawling once its
// race is done.
#include "opponent_fixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CarAIControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(11);
    }
    void TearDown() override { engine_.reset(); }

    // A released opponent at `at`, facing +z, driving at `target` (may be null).
    CarAIControl* Opponent(Vec3 at, Transform* target, const std::string& name = "Opponent") {
        auto car = opponent_test::OpponentTemplate(name)();
        car->transform.SetPosition(at);
        auto* driver = car->GetComponent<CarAIControl>();
        driver->m_Target = target;
        driver->m_Driving = target != nullptr;
        driver->SetEnabled(true);
        Instantiate(std::move(car));
        return driver;
    }
    void Seconds(float s) { engine_->RunSeconds(s, 0.02f); }

    std::unique_ptr<Engine> engine_;
};

TEST_F(CarAIControlTest, EveryCarDrawsItsOwnNoiseSeed) {
    CarAIControl* a = Opponent({0, 0.4f, 0}, nullptr, "A");
    CarAIControl* b = Opponent({10, 0.4f, 0}, nullptr, "B");
    for (CarAIControl* d : {a, b}) {
        EXPECT_GE(d->m_RandomPerlin, 0.0f);
        EXPECT_LE(d->m_RandomPerlin, 100.0f);
        EXPECT_TRUE(d->m_CarController->aiController);
    }
    EXPECT_NE(a->m_RandomPerlin, b->m_RandomPerlin);
}

TEST_F(CarAIControlTest, StartBoostLastsFourSeconds) {
    opponent_test::Floor();
    auto car = opponent_test::OpponentTemplate("Opponent")();
    car->transform.SetPosition({0, 0.4f, 0});
    CarAIControl* driver = car->GetComponent<CarAIControl>();
    driver->StartWithBoost = true;
    Instantiate(std::move(car));
    Seconds(1);
    EXPECT_EQ(driver->boostInput, 0);  // not switched on yet
    driver->m_Target = opponent_test::Marker("Target", {0, 0, 200});
    driver->SetEnabled(true);
    Seconds(0.1f);
    EXPECT_EQ(driver->boostInput, 2);
    EXPECT_FLOAT_EQ(driver->m_CarController->boostInput, 2);
    EXPECT_FLOAT_EQ(driver->m_CarController->gasInput, 1);
    Seconds(3.8f);
    EXPECT_EQ(driver->boostInput, 2);
    Seconds(0.2f);
    EXPECT_EQ(driver->boostInput, 0);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(driver->m_CarController->boostInput, 1);
}

TEST_F(CarAIControlTest, BoosterPadGivesAFourSecondBoost) {
    opponent_test::Floor();
    GameObject* pad = CreateGameObject("Booster");
    pad->tag = "Booster";
    pad->transform.SetPosition({0, 0.5f, 0});
    auto* box = pad->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 2, 6};
    CarAIControl* driver = Opponent({0, 0.4f, 0}, opponent_test::Marker("Target", {0, 0, 200}));
    Seconds(0.1f);
    EXPECT_EQ(driver->boostInput, 1);
    EXPECT_FLOAT_EQ(driver->m_CarController->boostInput, 2);
    Seconds(4.0f);
    EXPECT_EQ(driver->boostInput, 0);
}

TEST_F(CarAIControlTest, ACarThatBumpsIntoOneAheadSlowsToHalfAndMovesAside) {
    opponent_test::Floor();
    // A parked car just ahead and a little to the right of the driving one.
    CarAIControl* ahead = Opponent({0.6f, 0.4f, 8}, nullptr, "Ahead");
    CarAIControl* behind = Opponent({0, 0.4f, 0}, opponent_test::Marker("Target", {0, 0, 300}), "Behind");
    ASSERT_TRUE(engine_->RunUntil([&] { return behind->m_AvoidOtherCarTime > 0; }, 50 * 10, 0.02f));
    engine_->RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(behind->m_AvoidOtherCarSlowdown, 0.5f);
    EXPECT_FLOAT_EQ(behind->m_AvoidPathOffset, -3);  // away from the car on its right
    EXPECT_NEAR(behind->m_AvoidOtherCarTime, Time::time + 1, 0.05f);
    // The one in front is not slowed; it would step away to its left-behind's other side.
    EXPECT_FLOAT_EQ(ahead->m_AvoidOtherCarSlowdown, 1);
    EXPECT_FLOAT_EQ(ahead->m_AvoidPathOffset, 3);
}

struct FlightCase {
    const char* name;
    bool resetMarker;
    bool targetNear;
    Vec3 expectedPosition;  // where the car reappears
    float expectedYaw;
};

class LongFlight : public CarAIControlTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(LongFlight, AfterFiveSecondsAirborneFarFromItsTargetTheCarIsPutBack) {
    const FlightCase c = GetParam();
    // Falls from high up, away from any floor.
    GameObject* carObject = nullptr;
    Transform* target = opponent_test::Marker("Target", {0, 0, 0}, 45);
    CarAIControl* driver = Opponent({0, 300, 0}, target);
    carObject = driver->gameObject();
    if (c.targetNear) {
        GameObject* near = carObject->CreateChild("NearTarget");
        near->transform.SetLocalPosition({0, 0, 10});
        driver->m_Target = &near->transform;
    }
    auto* tracker = carObject->GetComponent<WaypointProgressTracker>();
    if (c.resetMarker)
        driver->SetResetData(opponent_test::Marker("ResetMarker", {80, 0, 80}, 90), 123.5f, 7, {1, 2, 3});
    VehicleController* car = driver->m_CarController;
    car->nitroAmount = 10;
    car->useNitro = false;  // keeps the tank where it is until the reset fills it

    const float start = Time::time;
    auto putBack = [&] { return Vec3::Distance(carObject->transform.position(), c.expectedPosition) < 1.5f; };
    bool reappeared = engine_->RunUntil(putBack, 50 * 8, 0.02f);
    if (c.targetNear) {
        EXPECT_FALSE(reappeared);
        EXPECT_GT(car->airTime, 7.5f);
        return;
    }
    ASSERT_TRUE(reappeared);
    EXPECT_NEAR(Time::time - start, 5.0f, 0.1f);
    EXPECT_NEAR(carObject->transform.eulerAngles().y, c.expectedYaw, 2.0f);
    EXPECT_LT(car->airTime, 0.1f);
    if (c.resetMarker) {
        EXPECT_LT(driver->m_Rigidbody->velocity().Magnitude(), 0.5f);
        EXPECT_FLOAT_EQ(car->nitroAmount, 100);
        EXPECT_EQ(driver->boostInput, 2);
        EXPECT_EQ(tracker->progressNum, 7);
        EXPECT_FLOAT_EQ(tracker->progressDistance, 123.5f);
        engine_->RunSeconds(4.1f, 0.02f);
        EXPECT_EQ(driver->boostInput, 0);
    } else {
        EXPECT_GT(driver->m_Rigidbody->velocity().Magnitude(), 30);  // keeps its fall
        EXPECT_EQ(driver->boostInput, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongFlight,
    ::testing::Values(FlightCase{"AtTheLastResetMarker", true, false, {80, 1, 80}, 90},
                      FlightCase{"AboveTheTargetWithoutOne", false, false, {0, 2.5f, 0}, 45},
                      FlightCase{"NotWhileTheTargetIsNear", false, true, {0, 2.5f, 0}, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// Its race done, the car brakes down to a crawl and rolls on along its route.
TEST_F(CarAIControlTest, AfterItsRaceTheCarSlowsToACrawlAndKeepsGoing) {
    opponent_test::Floor();
    Transform* target = opponent_test::Marker("Target", {0, 0, 2000});
    CarAIControl* driver = Opponent({0, 0.6f, 0}, target);
    Seconds(8);
    VehicleController* car = driver->m_CarController;
    ASSERT_GT(car->speed, 40);
    driver->boostInput = 2;
    driver->EnterBrakeZone();
    EXPECT_EQ(driver->boostInput, 0);
    Seconds(6);
    EXPECT_LT(car->speed, driver->brakeZoneSpeed + 6);
    EXPECT_GT(car->speed, 2) << "it should roll on, not stand in the road";
}

}  // namespace
