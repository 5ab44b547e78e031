// Vehicle recovery: wheel anti-stuck, the stay-upright watchdog, the in-air
// assist and the vehicle reset with its button.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "tests/support/log_capture.h"

#include "core/m_constants.h"
#include "platform/tween/tween_animation.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_settings.h"
#include "vehicle/anti_stuck_system.h"
#include "vehicle/car_stay_upright.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/vehicle_in_air_assist.h"
#include "vehicle/vehicle_run_links.h"

using namespace engine;
using physics_test::PhysicsTest;

// Shared base for the recovery tests. The run links and the flags on MConstants and
// VehicleSettings are static and outlive a test, so each test starts by putting them back to known
// values.
class RecoveryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        VehicleRunLinks::Clear();
        MConstants::isAutoAssistDisabled = false;
        VehicleSettings::isResetting = false;
        // Answers the layer mask request with every layer and reports success, so no test depends
        // on which layer its boxes are on.
        VehicleRunLinks::hudLayerMask = [](int32_t& m) { m = LayerMask::Everything; return true; };
    }
    // The links go first: hooks set by a test may capture locals of a body that has already
    // returned, so none may be left to call.
    void TearDown() override {
        VehicleRunLinks::Clear();
        PhysicsTest::TearDown();
    }
    // A lone wheel (no body) with its model at the wheel's centre, 0.35 above y = 0.
    AntiStuckSystem* LoneWheel(bool withModel = true) {
        // The wheel is assembled before Instantiate, so the collider and the model link are in
        // place when the component starts. Instantiate takes ownership; the returned pointer only
        // observes.
        auto obj = std::make_unique<GameObject>("Wheel");
        obj->transform.SetPosition({0, 0.35f, 0});
        obj->AddComponent<WheelCollider>()->radius = 0.35f;
        GameObject* model = obj->CreateChild("Model");
        auto* anti = obj->AddComponent<AntiStuckSystem>();
        if (withModel) anti->wheelModel = &model->transform;
        Instantiate(std::move(obj));
        return anti;
    }
    // One rendered frame of 1/60 s. Tests that count physics time use Step instead, whose steps
    // are 0.02 s.
    void Frame() { engine_->RunFrames(1, 1.0f / 60); }
};

// ---- anti-stuck ------------------------------------------------------------------

TEST_F(RecoveryTest, FlatFloorAtTheRadiusGivesNoDepth) {
    Floor();
    AntiStuckSystem* a = LoneWheel();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(a->wheelCollider->radius, 0.35f, 2e-3f);
}

TEST_F(RecoveryTest, StepEdgeInsideTheCircleGrowsTheRadiusAtTenTimesFrameTime) {
    Floor();
    // The box is 1 deep and centred at z 0.75, which puts its near face at z 0.25.
    StaticBox({0, 0.5f, 0.25f + 0.5f}, {2, 1, 1});  // face 0.1 inside the 0.35 circle
    AntiStuckSystem* a = LoneWheel();
    Frame();
    float dt = 1.0f / 60;
    // One frame covers 10/60 of the depth: 0.1 / 6 is about 0.0167, so the radius goes from 0.35
    // to about 0.367.
    EXPECT_NEAR(a->wheelCollider->radius, 0.35f + 0.1f * 10 * dt, 1e-3f);
    float before = a->wheelCollider->radius;
    Frame();
    EXPECT_GT(a->wheelCollider->radius, before);
}

// Held against the edge (a lone wheel, nothing lifts it), the wheel settles
// at its own radius plus the edge's reach into it instead of swelling on.
TEST_F(RecoveryTest, WheelHeldAtAStepEdgeSettlesAtTheEdgesDepth) {
    Floor();
    StaticBox({0, 0.5f, 0.25f + 0.5f}, {2, 1, 1});  // face 0.1 inside the 0.35 circle
    AntiStuckSystem* a = LoneWheel();
    // At a sixth of the remaining gap per frame, 0.1 shrinks to a few millionths within a second,
    // so after 5 s only the settled value is left to measure.
    engine_->RunSeconds(5, 1.0f / 60);
    EXPECT_NEAR(a->wheelCollider->radius, 0.45f, 2e-3f);
}

TEST_F(RecoveryTest, OwnBodyAndTriggerHitsNeverGrowTheWheel) {
    Floor();
    auto car = vehicle_test::BuildCar();
    // A part of the car and a trigger both inside the front-left wheel's circle.
    GameObject* fl = car->FindChild("Wheels/Wheel_FL");
    GameObject* part = car->CreateChild("Fender");
    // The box is 0.2 deep and centred 0.3 ahead of the wheel at z 1.35, so its near face is only
    // 0.2 ahead of the wheel's centre.
    part->transform.SetLocalPosition({-0.8f, 0.3f - 0.3f + 0.35f, 1.35f + 0.3f});
    part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    auto* anti = fl->AddComponent<AntiStuckSystem>();
    anti->wheelModel = &car->FindChild("Wheel_FL_Model")->transform;
    car->transform.SetPosition({0, 0.3f, 0});
    Instantiate(std::move(car));
    Trigger({-0.8f, 0.35f, 1.35f}, {0.3f, 0.3f, 0.3f});
    engine_->RunFrames(60, 1.0f / 60);
    // Compared with the radius the component recorded itself, so the test does not depend on the
    // wheel size BuildCar uses.
    EXPECT_NEAR(anti->wheelCollider->radius, anti->orgRadius, 0.01f);
}

// The radius must ease back, not snap: from 0.6 one frame covers a sixth of the 0.25 excess and
// leaves about 0.558.
TEST_F(RecoveryTest, MasterSwitchOffEasesBackToTheOriginalRadius) {
    AntiStuckSystem* a = LoneWheel();
    a->useWheelAntiStuck = false;
    a->wheelCollider->radius = 0.6f;
    Frame();
    EXPECT_NEAR(a->wheelCollider->radius, 0.6f + (0.35f - 0.6f) * 10 / 60, 1e-4f);
}

// One way to misconfigure the wheel. The name becomes the test's suffix, so it must be unique and
// made of letters and digits.
struct BadWheelCase {
    const char* name;
    bool model;
    int rays;
};
class BadWheelTest : public RecoveryTest, public ::testing::WithParamInterface<BadWheelCase> {};

TEST_P(BadWheelTest, IsInertAndLogsOnce) {
    // Capturing starts before the wheel exists, so a message logged during its creation is counted
    // too.
    test_support::LogCapture log;
    Floor();
    // The same step edge that makes a working wheel grow, so an unchanged radius means the
    // component did nothing.
    StaticBox({0, 0.5f, 0.75f}, {2, 1, 1});
    AntiStuckSystem* a = LoneWheel(GetParam().model);
    a->raysNumber = GetParam().rays;
    for (int i = 0; i < 20; ++i) Frame();
    // Exact equality on purpose: even a tiny easing step would show. Twenty frames must also leave
    // a single message, not one per frame.
    EXPECT_EQ(a->wheelCollider->radius, 0.35f);
    EXPECT_EQ(log.CountContaining("AntiStuckSystem"), 1);
}

INSTANTIATE_TEST_SUITE_P(Bad, BadWheelTest,
                         ::testing::Values(BadWheelCase{"noModel", false, 36}, BadWheelCase{"zeroRays", true, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(RecoveryTest, WheelOnAVehicleWithoutControllerIgnoresItsOwnBody) {
    // No floor, no gravity: only the car's own fender is near the wheel.
    auto car = vehicle_test::BuildCar();
    car->GetComponent<Rigidbody>()->useGravity = false;
    // Removed before Instantiate, so the wheel has to recognise its own body without help from a
    // controller at any point.
    Destroy(car->GetComponent<VehicleController>());
    GameObject* fl = car->FindChild("Wheels/Wheel_FL");
    auto* anti = fl->AddComponent<AntiStuckSystem>();
    // Nothing poses the model without a controller: put it at the wheel's rest centre.
    GameObject* model = car->FindChild("Wheel_FL_Model");
    model->transform.SetLocalPosition({-0.8f, 0.08f, 1.35f});
    anti->wheelModel = &model->transform;
    GameObject* part = car->CreateChild("Fender");
    // Centred 0.25 ahead of the wheel and 0.2 deep, so the near face is 0.15 from the wheel's
    // centre and would make it grow if it counted as an obstacle.
    part->transform.SetLocalPosition({-0.8f, 0.08f, 1.6f});
    part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    car->transform.SetPosition({0, 0.3f, 0});
    Instantiate(std::move(car));
    engine_->RunFrames(30, 1.0f / 60);
    EXPECT_NEAR(anti->wheelCollider->radius, anti->orgRadius, 0.02f);
}

// ---- stay upright ------------------------------------------------------------------

class UprightTest : public RecoveryTest {
protected:
    // Spawns a body at height 5 without gravity or collider. Nothing else moves it vertically, so
    // a change in height is the watchdog's lift.
    CarStayUpright* Vehicle(Quat rot, Vec3 velocity) {
        auto obj = std::make_unique<GameObject>("Vehicle");
        obj->transform.SetPosition({0, 5, 0});
        obj->transform.SetRotation(rot);
        auto* rb = obj->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity(velocity);
        auto* up = obj->AddComponent<CarStayUpright>();
        Instantiate(std::move(obj));
        return up;
    }
};

// A starting attitude and sideways speed, with whether the watchdog should have righted the car
// after 4 s.
struct UprightCase {
    const char* name;
    float pitch;     // degrees about right, nose down
    float roll;      // degrees about forward
    float slide;     // m/s
    bool rightedBy4s;
};
class UprightRuleTest : public UprightTest, public ::testing::WithParamInterface<UprightCase> {};

// Tipped over is 60 degrees or more from upright: a car on its side rests
// propped at about 80 degrees on its body's edge and lower wheels, with its up
// vector still a little above the horizon, and must be righted too.
TEST_P(UprightRuleTest, RightsOnlyWhatIsTippedOverAndSlow) {
    UprightCase c = GetParam();
    // The 30 degree yaw is there so that a righting which resets the heading to zero would be
    // noticed.
    CarStayUpright* u = Vehicle(Quat::Euler(c.pitch, 30, c.roll), {c.slide, 0, 0});
    // Righting comes after 3 s, so 4 s leaves time for it and for a wrong second lift to show.
    engine_->RunSeconds(4, 1.0f / 60);
    Transform& t = u->transform();
    // An up.y of 0.99 is about 8 degrees from upright. The 10 degree case has 0.985, so a car left
    // alone cannot pass for a righted one.
    EXPECT_EQ(t.up().y > 0.99f, c.rightedBy4s);
    // A single lift takes the car from 5 to 6; the limits 5.5 and 6.5 tell it from no lift and
    // from two.
    EXPECT_EQ(t.position().y > 5.5f, c.rightedBy4s);
    if (c.rightedBy4s) {
        // This also holds for onItsNose, where the forward vector points straight down and has no
        // horizontal part to read a heading from.
        EXPECT_NEAR(t.eulerAngles().y, 30.0f, 0.5f);  // heading kept
        EXPECT_LT(t.position().y, 6.5f) << "lifted more than once";
    }
}

// The rolls of 55 and 80 lie on either side of the 60 degree limit. upsideDownSliding differs from
// upsideDown only in its 2 m/s, so speed alone holds the righting back.
INSTANTIATE_TEST_SUITE_P(Rules, UprightRuleTest,
                         ::testing::Values(UprightCase{"tilted", 0, 10, 0, false},
                                           UprightCase{"steepOnItsWheels", 0, 55, 0, false},
                                           UprightCase{"proppedOnItsSide", 0, 80, 0, true},
                                           UprightCase{"pastItsSide", 0, 91, 0, true},
                                           UprightCase{"upsideDown", 0, 180, 0, true},
                                           UprightCase{"upsideDownSliding", 0, 180, 2, false},
                                           UprightCase{"onItsNose", 90, 0, 0, true},
                                           UprightCase{"noseDownOnItsSide", 75, 90, 0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(UprightTest, RightsThreeSecondsAfterTheLastOkMomentAndRepeatsWhileNotOk) {
    // Turns the car over again late in each frame while on, so no righting lasts and the watchdog
    // never sees an ok moment.
    struct Flipper : Behaviour {
        bool on = true;
        void LateUpdate() override {
            if (on) transform().SetRotation(Quat::Euler(0, 0, 180));
        }
    };
    CarStayUpright* u = Vehicle(Quat::Euler(0, 0, 180), {});
    auto* flip = u->gameObject()->AddComponent<Flipper>();
    engine_->RunSeconds(2.9f, 1.0f / 60);
    EXPECT_NEAR(u->transform().position().y, 5.0f, 1e-4f);
    // From 2.9 to 3.1 s, across the 3 s limit. The lift has already repeated by then, so the
    // height is only checked against a lower bound.
    engine_->RunSeconds(0.2f, 1.0f / 60);
    float y = u->transform().position().y;
    EXPECT_GT(y, 5.5f);
    Frame();
    EXPECT_NEAR(u->transform().position().y, y + 1, 1e-3f);  // one unit higher every frame
    // The next frame may still right and lift the car once, since it begins upside down. After
    // that the car is ok, so the height is read then and must stay.
    flip->on = false;
    Frame();
    float settled = u->transform().position().y;
    Frame();
    EXPECT_NEAR(u->transform().position().y, settled, 1e-3f);
}

// ---- in-air assist -------------------------------------------------------------------

class AirTest : public RecoveryTest {
protected:
    // Spawns a car with the assist at height y over a floor. Without gravity it stays airborne
    // there, so any motion comes from the assist itself.
    VehicleController* HoveringCar(float y) {
        Floor();
        auto car = vehicle_test::BuildCar();
        car->AddComponent<VehicleInAirAssist>();
        car->transform.SetPosition({0, y, 0});
        auto* rb = car->GetComponent<Rigidbody>();
        rb->useGravity = false;
        VehicleController* c = car->GetComponent<VehicleController>();
        Instantiate(std::move(car));
        return c;
    }
};

TEST_F(AirTest, AirTimeCountsStepsInTheAirAndWheelContactClearsIt) {
    Floor();
    auto car = vehicle_test::BuildCar();
    car->AddComponent<VehicleInAirAssist>();
    car->transform.SetPosition({0, 3, 0});
    auto* c = car->GetComponent<VehicleController>();
    Instantiate(std::move(car));
    Step(10);
    EXPECT_TRUE(c->isInAir);
    EXPECT_NEAR(c->airTime, 10 * 0.02f, 1e-4f);
    // Another 1.2 s is enough to fall from 3 and settle on the wheels. Contact sets the air time
    // to exactly zero; it does not run down.
    Step(60);
    EXPECT_FALSE(c->isInAir);
    EXPECT_EQ(c->airTime, 0.0f);
}

TEST_F(AirTest, OneSecondAtPointTwoAboveGroundArmsNoLockButLongerDoes) {
    VehicleController* c = HoveringCar(1.2f);  // ray from 1 below the car: 0.2 to the floor
    // 50 steps are 1.0 s and the 30 below bring it to 1.6 s, one on each side of the 1.5 s limit.
    Step(50);
    EXPECT_TRUE(c->isInAir);
    EXPECT_FALSE(c->isToUnFreez);
    Step(30);  // past 1.5 s of air time
    EXPECT_TRUE(c->isToUnFreez);
    // A stamp kept from the moment of arming, at about 1.5 s, would be 0.1 old by now. Being
    // within 0.05 shows it is renewed while the car stays in the air.
    EXPECT_NEAR(c->UnFreezTime, Time::time, 0.05f);
}

TEST_F(AirTest, AtPointSevenFiveItIsCushionedInsteadOfLocked) {
    // The ray starts 1 below the car, which leaves 0.75 to the floor.
    VehicleController* c = HoveringCar(1.75f);
    Step();
    EXPECT_NEAR(c->rigid->velocity().y, 3.0f * 0.02f, 1e-3f);  // 3 m/s^2 upwards
    // Sets the air time past the lock's limit directly, and clears the cushion's speed, so that
    // only the height can be what keeps the lock from arming.
    c->airTime = 1.6f;
    c->rigid->SetVelocity({});
    Step();
    EXPECT_FALSE(c->isToUnFreez);
}

TEST_F(AirTest, AirSteeringStartsAfterTwoSeconds) {
    VehicleController* c = HoveringCar(20);
    c->steerInput = 1;
    // 99 steps are 1.98 s, just short of the limit; ten more make 2.18 s. Steering to the right
    // then shows as speed along +x.
    Step(99);
    EXPECT_LT(std::fabs(c->rigid->velocity().x), 1e-3f);
    Step(10);
    EXPECT_GT(c->rigid->velocity().x, 0.1f);
}

TEST_F(AirTest, AssistOffSkipsAlignmentCushionLockAndSteering) {
    MConstants::isAutoAssistDisabled = true;
    // The height that gets a cushion with the assist on, with steering and brake held as well, so
    // each skipped effect would have something to act on.
    VehicleController* c = HoveringCar(1.75f);
    c->steerInput = 1;
    c->brakeInput = 1;
    // 2.4 s passes both the 1.5 s lock limit and the 2 s steering limit. Air time itself still has
    // to register, as isInAir shows.
    Step(120);
    EXPECT_TRUE(c->isInAir);
    EXPECT_NEAR(c->rigid->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(c->rigid->velocity().x, 0.0f, 1e-3f);
    EXPECT_FALSE(c->isToUnFreez);
    EXPECT_EQ(c->rigid->drag, 0.05f);
    MConstants::isAutoAssistDisabled = false;
}

TEST_F(AirTest, BrakeDragOnlyWhileMovingForwardWithAssist) {
    Floor();
    auto car = vehicle_test::BuildCar();
    car->AddComponent<VehicleInAirAssist>();
    car->transform.SetPosition({0, 0.3f, 0});
    auto* c = car->GetComponent<VehicleController>();
    Instantiate(std::move(car));
    // Lets the car settle on its wheels, so the brake is tested on the ground.
    Step(30);
    c->rigid->SetVelocity({0, 0, 10});
    c->brakeInput = 0.5f;
    Step();
    EXPECT_EQ(c->rigid->drag, 1.0f);
    // The brake stays at 0.5 and only the direction changes, so the drop from 1.0 to 0.05 comes
    // from rolling backward.
    c->rigid->SetVelocity({0, 0, -10});  // rolling backward
    Step();
    EXPECT_EQ(c->rigid->drag, 0.05f);
}

TEST_F(AirTest, LandingLockHoldsYawAndRollForHalfASecond) {
    Floor();
    auto car = vehicle_test::BuildCar();
    car->AddComponent<VehicleInAirAssist>();
    car->transform.SetPosition({0, 0.3f, 0});
    auto* c = car->GetComponent<VehicleController>();
    Instantiate(std::move(car));
    Step(20);
    // The hold runs out only on the ground here, so the test stops at once if the car has not
    // landed.
    ASSERT_FALSE(c->isInAir);
    // Arms the lock by hand, as a long flight would, with the half second counted from now.
    c->isToUnFreez = true;
    c->UnFreezTime = Time::time;
    Step();
    EXPECT_EQ(c->rigid->constraints, FreezeRotationY | FreezeRotationZ);
    // 31 steps after the stamp are 0.62 s, past the half second. Both the constraints and the flag
    // must be gone, or the lock would hold again.
    Step(30);
    EXPECT_EQ(c->rigid->constraints, None);
    EXPECT_FALSE(c->isToUnFreez);
}

// ---- reset ---------------------------------------------------------------------------

class ResetTest : public RecoveryTest {
protected:
    // Builds the scene in order: car, chase camera following it, manager, then the button. Each
    // test starts with the button already offered.
    void SetUp() override {
        RecoveryTest::SetUp();
        Floor();
        car_ = vehicle_test::SpawnCar({10, 0.4f, 10});
        GameObject* rig = CreateGameObject("ChaseCamera");
        chase_ = rig->AddComponent<ChaseCamera>();
        chase_->SetPlayerCar(car_.root);
        GameObject* m = CreateGameObject("PlayerVehicleManager");
        manager_ = m->AddComponent<PlayerVehicleManager>();
        manager_->PlayerVehicle = car_.root;
        GameObject* button = CreateGameObject("ResetButton");
        // The tests reach the highlight as GetChild(0), so it has to stay the button's first
        // child.
        button->CreateChild("Highlight");
        // The button's attention pulse, as the HUD authors it: a throb that
        // waits for the fail trigger rather than playing on its own.
        tween_ = button->AddComponent<TweenAnimation>();
        tween_->animationType = TweenAnimation::Type::Scale;
        tween_->endValueV3 = {1.2f, 1.2f, 1};
        tween_->duration = 0.4f;
        // -1 repeats without end, and Yoyo runs each repeat back the other way, so the scale
        // swings between its start value and 1.2.
        tween_->loops = -1;
        tween_->loopType = LoopType::Yoyo;
        tween_->autoPlay = false;
        manager_->resetButton = button;
        // These steps let the new components start and the car settle before the button is
        // animated.
        Step(20);
        manager_->AnimateResetButton(true);
    }
    vehicle_test::CarParts car_;
    // These pointers do not own anything: the objects live in the engine's scene.
    ChaseCamera* chase_ = nullptr;
    PlayerVehicleManager* manager_ = nullptr;
    TweenAnimation* tween_ = nullptr;
};

TEST_F(ResetTest, ResetPutsTheCarAtTheResetPointAtRest) {
    GameObject* point = CreateGameObject("ResetPoint");
    point->transform.SetPosition({-20, 0, 5});
    point->transform.SetRotation(Quat::Euler(0, 90, 0));
    VehicleRunLinks::resetPoint = [point] { return point; };
    car_.body->SetVelocity({5, 0, 5});
    // Slow motion and a moving car give the reset something to undo; at normal speed and at rest
    // the checks below would prove nothing.
    Time::timeScale = 0.4f;
    EXPECT_TRUE(manager_->resetButton->GetChild(0)->activeSelf());
    EXPECT_TRUE(tween_->isPlaying());
    manager_->ResetCar();
    EXPECT_EQ(PlayerVehicleManager::instance, manager_);
    EXPECT_EQ(manager_->resetCount, 1);
    EXPECT_TRUE(VehicleSettings::isResetting);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(manager_->resetButton->GetChild(0)->activeSelf());
    EXPECT_FALSE(tween_->isPlaying());
    // The car goes one unit above the reset point: y 0 becomes 1. Position and speed are checked
    // before any step, while gravity has not yet acted.
    EXPECT_NEAR(Vec3::Distance(car_.root->transform.position(), {-20, 1, 5}), 0.0f, 1e-4f);
    EXPECT_EQ(car_.body->velocity().Magnitude(), 0.0f);
    // 3 steps are 0.06 s and the 5 below make 0.16 s, on either side of the 0.1 s the flag stays
    // up.
    Step(3);
    EXPECT_TRUE(VehicleSettings::isResetting);
    Step(5);  // 0.1 s of scaled time later
    EXPECT_FALSE(VehicleSettings::isResetting);
    // The heading comes from the reset point. The tolerance of a degree allows for the steps the
    // car has been falling.
    EXPECT_NEAR(car_.root->transform.eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(ResetTest, WithoutAResetPointOnlyCountersFlagsAndTimeChange) {
    Vec3 before = car_.root->transform.position();
    Time::timeScale = 0.4f;
    // SetUp cleared the links, so no reset point is set. No step follows, which is why the
    // position can be compared exactly.
    manager_->ResetCar();
    EXPECT_EQ(manager_->resetCount, 1);
    EXPECT_TRUE(VehicleSettings::isResetting);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(car_.root->transform.position(), before);
}

TEST_F(ResetTest, ResetEndsAStuntShotAndTurnsTheChaseCameraBackOn) {
    // Puts the chase camera in the state a stunt shot leaves it in: switched off.
    chase_->cameraObject->SetActive(false);
    bool stopped = false;
    VehicleRunLinks::stopStuntCamera = [&](GameObject& v) {
        // Comparing addresses proves the hook is handed the player's own car. The hook writes to a
        // local by reference, which is fine because TearDown clears it before another test runs.
        stopped = &v == car_.root;
        return true;
    };
    Time::timeScale = 0.4f;
    manager_->ResetCar();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(chase_->cameraObject->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(ResetTest, TheResetButtonThrobsWhileOfferedAndHoldsStillAfterTheReset) {
    Transform& button = manager_->resetButton->transform;
    Step(5);
    float a = button.localScale().x;
    // The two readings fall 0.1 and 0.2 s into the first 0.4 s stroke. Both are on the way up, so
    // they cannot match by the throb having turned back.
    Step(5);
    EXPECT_GT(button.localScale().x, 1.0f);
    EXPECT_NE(button.localScale().x, a);  // moving
    manager_->ResetCar();
    // Read right after the reset. The 15 steps that follow are 0.3 s, long enough for a throb
    // still running to change the scale.
    float held = button.localScale().x;
    Step(15);
    EXPECT_EQ(button.localScale().x, held);
    manager_->AnimateResetButton(true);  // the next fall offers it again and it moves on
    Step(5);
    EXPECT_NE(button.localScale().x, held);
}
