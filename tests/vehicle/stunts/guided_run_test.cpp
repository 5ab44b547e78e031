// The stunt car controller's guided run and 360° volumes, and the loop
// volume's hand-over and authored follow mode with its side rays.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "vehicle/stunt_car_controller.h"
#include "vehicle/stunt_loop_controller.h"

using namespace engine;
using stunt_test::StuntTest;
using stunt_test::Yaw;

// Most tests hang a held car in the air, call OnEnter and OnExit on its stunt controller directly
// and step a few frames. Speed and air state are written into the vehicle controller, so each
// threshold can be tested without driving.
class GuidedRunTest : public StuntTest {
protected:
    // A held car at 20 m up with a stunt controller.
    StuntCarController* Car(float speed) {
        car_ = HeldCar({0, 20, 0});
        car_.controller->speed = speed;
        return car_.root->AddComponent<StuntCarController>();
    }
    vehicle_test::CarParts car_;
};

// ---- the 50 threshold: turning and pushing need speed above 50, on the ground

struct SpeedCase {
    const char* name;
    float speed;
    bool inAir;
    // The expected outcome: true when the car should both turn and be pushed.
    bool guided;
};
class GuidedSpeedTest : public GuidedRunTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GuidedSpeedTest, TurnsTowardsTheWaypointAndPushesOnlyWhenFastAndGrounded) {
    StuntCarController* stunt = Car(GetParam().speed);
    // Written directly, because the car hangs 20 m up whether or not the case counts as airborne.
    car_.controller->isInAir = GetParam().inAir;
    WaypointPath* path = Path({{10, 20, 10}});  // 45° to the right, 14.1 away
    // Lets the new component start before OnEnter is called on it.
    Frames(1);
    stunt->OnEnter(path, true);
    Frames(2);  // one Update turns and pushes, the next physics step applies it
    // The heading error of 45 degrees over one 0.02 s frame gives 0.9 degrees. The push is 2000 /
    // 1200 = 1.67 m/s², or about 0.033 m/s after one physics step, which clears the bound of 0.02.
    if (GetParam().guided) {
        // 45° of heading error turns the car at 45° per second of frame time.
        EXPECT_NEAR(Yaw(car_.root->transform), 45 * 0.02f, 0.02f);
        EXPECT_GT(car_.body->velocity().z, 0.02f);  // 2000 N on 1200 kg
    } else {
        EXPECT_NEAR(Yaw(car_.root->transform), 0, 1e-3f);
        EXPECT_NEAR(car_.body->velocity().z, 0, 1e-4f);
    }
}

// Exactly 50 must not guide, so the comparison is strict. The last row is fast enough and fails
// only because it is airborne.
INSTANTIATE_TEST_SUITE_P(Thresholds, GuidedSpeedTest,
                         ::testing::Values(SpeedCase{"below50", 49, false, false},
                                           SpeedCase{"exactly50", 50, false, false},
                                           SpeedCase{"above50", 50.5f, false, true},
                                           SpeedCase{"fastButAirborne", 90, true, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- the 15 threshold of the waypoint advance

struct AdvanceCase {
    const char* name;
    float distance;
    // Expected index after one frame: 1 if the first waypoint was taken, 0 if not.
    int wayIndex;
};
class AdvanceTest : public GuidedRunTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTest, TakesTheWaypointOnlyWhenNearerThan15) {
    // At speed 0 the run neither turns nor pushes the car, so the distance stays exactly what the
    // case asks for.
    StuntCarController* stunt = Car(0);
    WaypointPath* path = Path({{0, 20, GetParam().distance}, {0, 20, 40}});
    Frames(1);
    stunt->OnEnter(path, true);
    Frames(1);
    EXPECT_EQ(stunt->wayIndex, GetParam().wayIndex);
    // The target is the first waypoint in both cases. Taking it raises wayIndex, which then names
    // the next waypoint to take, while targetVector stays on the one just taken.
    EXPECT_EQ(stunt->targetVector, path->waypoints[0]);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, AdvanceTest,
                         ::testing::Values(AdvanceCase{"exactly15", 15, 0}, AdvanceCase{"nearer", 14.9f, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(GuidedRunTest, AdvancesOncePerFrameAndStaysOnTheLastWaypoint) {
    StuntCarController* stunt = Car(0);
    // All three lie well within 15 of the car, so only the rule of one advance per frame spaces
    // them out.
    WaypointPath* path = Path({{0, 20, 1}, {0, 20, 2}, {0, 20, 3}});
    Frames(1);
    stunt->OnEnter(path, true);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(stunt->wayIndex, frame);
        EXPECT_EQ(stunt->targetVector, path->waypoints[frame - 1]);
    }
    Frames(5);
    // The index rests at 3, one past the last waypoint, so it must be checked against the count
    // before it is used to read the path.
    EXPECT_EQ(stunt->wayIndex, 3);
    EXPECT_EQ(stunt->targetVector, path->waypoints[2]);
}

// The run leaves the body's rotation free (a yaw lock wrecks a car turning
// end over end round a loop): the guided turn alone sets the heading.
TEST_F(GuidedRunTest, EnterLeavesTheRotationFreeAndFillsTheNitroExitLetsGo) {
    StuntCarController* stunt = Car(0);
    // Values other than the expected ones, here and on the next line, make the refill on entry and
    // the cleared steering on exit visible.
    car_.controller->nitroAmount = 12;
    car_.controller->secondarySteerInput = 0.8f;
    WaypointPath* path = Path({{0, 20, 30}});
    Frames(1);
    stunt->OnEnter(path, true);
    EXPECT_TRUE(stunt->StartMoving);
    EXPECT_TRUE(stunt->ApplyForce);
    EXPECT_EQ(car_.body->constraints, None);
    EXPECT_EQ(car_.controller->nitroAmount, 100);
    // Further frames show that no later update puts a rotation lock back.
    Frames(5);
    EXPECT_EQ(car_.body->constraints, None);
    stunt->OnExit();
    EXPECT_FALSE(stunt->StartMoving);
    EXPECT_EQ(car_.body->constraints, None);
    EXPECT_EQ(car_.controller->secondarySteerInput, 0);
}

TEST_F(GuidedRunTest, APathWithoutWaypointsLeavesTheCarAlone) {
    // At 80 a started run would turn and push the car, so the speed is no reason for it to stay
    // still.
    StuntCarController* stunt = Car(80);
    auto* empty = CreateGameObject("EmptyPath")->AddComponent<WaypointPath>();
    Frames(1);
    stunt->OnEnter(empty, true);
    Frames(3);
    EXPECT_FALSE(stunt->StartMoving);
    EXPECT_EQ(car_.body->constraints, None);
    EXPECT_EQ(car_.controller->nitroAmount, 100);  // untouched: it starts full
}

// ---- 360° volumes

TEST_F(GuidedRunTest, StuntVolumesSwitchAllFiveAidsOffThenOn) {
    Floor();
    // Both volumes are plain triggers; the tag decides whether one switches the aids off or on.
    Trigger({0, 1, 10}, {6, 4, 2}, "Enter")->tag = "StuntEnter_360";
    Trigger({0, 1, 30}, {6, 4, 2}, "Exit")->tag = "StuntExit_360";
    auto car = vehicle_test::SpawnCar({0, 0.4f, 0});
    car.root->AddComponent<StuntCarController>();
    car.controller->ESP = false;  // one aid the player had off: the exit turns it on too
    // This car drives through the volumes under its own power, unlike the held cars in the other
    // tests.
    car.controller->gasInput = 1;
    // Reads the controller afresh at each call, so one lambda serves both checks.
    auto aids = [&] {
        VehicleController* c = car.controller;
        return std::vector<bool>{c->steeringHelper, c->tractionHelper, c->ABS, c->TCS, c->ESP};
    };
    int frames = 0;
    while (car.root->transform.position().z < 20 && frames++ < 600) Frames(1);
    // A car that stalls runs into the frame cap and fails here instead of looping forever. The
    // count carries on into the second loop, so 900 is the limit for both together.
    ASSERT_LT(frames, 600);
    // At z = 20 the car is between the volumes centred at 10 and 30; at 33 it is past the second.
    EXPECT_EQ(aids(), std::vector<bool>(5, false));
    while (car.root->transform.position().z < 33 && frames++ < 900) Frames(1);
    ASSERT_LT(frames, 900);
    EXPECT_EQ(aids(), std::vector<bool>(5, true));
}

// ---- the loop volume's hand-over

TEST_F(GuidedRunTest, LoopVolumeHandsItsPathToWhoeverHasAStuntController) {
    StuntCarController* stunt = Car(0);
    GameObject* volume = Trigger({0, 20, 30}, {8, 8, 10}, "LoopVolume");
    auto* loop = volume->AddComponent<StuntLoopController>();
    loop->pathScript = Path({{0, 20, 40}, {0, 20, 60}});
    // A prop without a stunt controller passes through too.
    Rigidbody* prop = DynamicBox({3, 20, 0}, 10);
    // Without gravity the prop keeps its height and is sure to be in the volume with the car.
    prop->useGravity = false;
    Frames(1);
    car_.body->SetPosition({0, 20, 30});
    prop->SetPosition({3, 20, 30});
    Frames(2);
    EXPECT_TRUE(stunt->StartMoving);
    EXPECT_EQ(stunt->pathScript, loop->pathScript);
    // The prop has no stunt controller to take the path, so its entry must leave it as it was.
    EXPECT_EQ(prop->constraints, None);
    // A leftover steer input shows that leaving the volume ends the run and clears it.
    car_.controller->secondarySteerInput = 0.5f;
    car_.body->SetPosition({0, 20, 60});
    prop->SetPosition({3, 20, 60});
    Frames(2);
    EXPECT_FALSE(stunt->StartMoving);
    EXPECT_EQ(car_.body->constraints, None);
    EXPECT_EQ(car_.controller->secondarySteerInput, 0);
}

// ---- follow mode: side rays and steering

class FollowModeTest : public GuidedRunTest {
protected:
    // Fills in by hand the state that follow mode works from, so no volume is involved. The single
    // waypoint is straight ahead, which adds no steering of its own: what a wall test reads comes
    // from the walls alone.
    StuntLoopController* Follow(float speed) {
        car_ = HeldCar({0, 5, 0}, true);
        car_.controller->speed = speed;
        auto* loop = CreateGameObject("Loop")->AddComponent<StuntLoopController>();
        loop->pathScript = Path({{0, 5, 50}});
        loop->targetVector = loop->pathScript->waypoints[0];
        loop->player = &car_.root->transform;
        loop->controllerV3 = car_.controller;
        loop->StartMoving = true;
        return loop;
    }
    // A wall whose near face is `gap` to the right (+) or left (-) of the car's centre.
    GameObject* Wall(float gap, bool trigger = false) {
        // The box is 1 wide, so its centre lies half a unit beyond the near face: a gap of 0.9
        // puts it at 1.4, and -1.5 puts it at -2.
        float x = gap > 0 ? gap + 0.5f : gap - 0.5f;
        GameObject* w = trigger ? Trigger({x, 5, 0}, {1, 4, 10}) : StaticBox({x, 5, 0}, {1, 4, 10});
        return w;
    }
};

struct RayCase {
    const char* name;
    std::vector<float> walls;  // gaps, + right, - left
    bool raycasting;
    // The two sides added together; negative steers left, away from a wall on the right.
    float rayInput;
    bool ignoreWaypoint;
    // What reaches secondarySteerInput, which is twice rayInput in these cases.
    float written;
};
class SideRayTest : public FollowModeTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(SideRayTest, WallsSteerTheCarAway) {
    StuntLoopController* loop = Follow(30);
    for (float gap : GetParam().walls) Wall(gap);
    Frames(1);
    EXPECT_EQ(loop->raycasting, GetParam().raycasting);
    EXPECT_NEAR(loop->rayInput, GetParam().rayInput, 1e-4f);
    EXPECT_EQ(loop->ignoreWaypointNow, GetParam().ignoreWaypoint);
    EXPECT_NEAR(car_.controller->secondarySteerInput, GetParam().written, 1e-4f);
    // Unlike the guided run, follow mode locks the yaw while it steers.
    EXPECT_EQ(car_.body->constraints, FreezeRotationY);
}

// A wall on the left gives the opposite sign: 1 - 1.5 / 3 = 0.5, written as 1.0. Equal walls
// cancel to 0 but still count as a hit. The waypoint is ignored at a strength of 0.7 and still
// used at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, SideRayTest,
    ::testing::Values(
        // -1 at contact rising to 0 at full length: 0.9 of 3 gives -0.7, counted twice.
        RayCase{"rightWallAt0_9", {0.9f}, true, -0.7f, true, -1.4f},
        RayCase{"bothWallsAtEqualDistance", {1.5f, -1.5f}, true, 0, false, 0},
        RayCase{"leftWallAt1_5", {-1.5f}, true, 0.5f, false, 1.0f},
        RayCase{"noWall", {}, false, 0, false, 0},
        RayCase{"wallBeyondTheRay", {3.2f}, false, 0, false, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FollowModeTest, TriggersAndTheCarsOwnPartsAreNotObstacles) {
    StuntLoopController* loop = Follow(30);
    // A solid wall at this gap gives -0.7 in the cases above, so a reading of 0 shows that the
    // trigger was passed over.
    Wall(0.9f, true);
    GameObject* mirror = car_.root->CreateChild("Mirror");
    mirror->transform.SetLocalPosition({1.6f, 0.3f, 0});
    // The mirror spans 1.4 to 1.8 to the car's right, within the ray length of 3, but it belongs
    // to the car itself.
    mirror->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    Frames(1);
    EXPECT_FALSE(loop->raycasting);
    EXPECT_EQ(loop->rayInput, 0);
}

TEST_F(FollowModeTest, WaypointSteeringTowardsATargetToTheRight) {
    StuntLoopController* loop = Follow(30);
    loop->targetVector->SetPosition({10, 5, 10});  // 45° right: 2 x sin 45° clamps to 1
    Frames(1);
    EXPECT_NEAR(car_.controller->secondarySteerInput, 1.0f, 1e-4f);
    // This target stays below the clamp and so shows the factor itself: -3 / √109 is -0.287,
    // doubled to -0.575. Left is negative.
    loop->targetVector->SetPosition({-3, 5, 10});
    Frames(1);
    EXPECT_NEAR(car_.controller->secondarySteerInput, 2 * -3 / std::sqrt(109.0f), 1e-3f);
}

struct GateCase {
    const char* name;
    float speed;
    bool steers;
};
class SpeedGateTest : public FollowModeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SpeedGateTest, BelowSpeed25TheModeLetsGo) {
    StuntLoopController* loop = Follow(GetParam().speed);
    loop->targetVector->SetPosition({10, 5, 10});
    // Neither outcome leaves this value, so whichever constraint is found afterwards must have
    // been written by the mode.
    car_.body->constraints = FreezeRotationX;
    Frames(1);
    EXPECT_EQ(car_.body->constraints, GetParam().steers ? FreezeRotationY : None);
    EXPECT_NEAR(car_.controller->secondarySteerInput, GetParam().steers ? 1.0f : 0.0f, 1e-4f);
}

// Exactly 25 still steers, so only speeds below it let go.
INSTANTIATE_TEST_SUITE_P(Gate, SpeedGateTest,
                         ::testing::Values(GateCase{"slow", 24.9f, false}, GateCase{"exactly25", 25, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FollowModeTest, AdvancesWithinTwoUnits) {
    StuntLoopController* loop = Follow(30);
    // 1.9 is just inside the radius of 2, much tighter than the 15 of the guided run. Taking the
    // only waypoint leaves the index at 1, one past the end.
    loop->pathScript->waypoints[0]->SetPosition({0, 5, 1.9f});
    Frames(1);
    EXPECT_EQ(loop->wayIndex, 1);
}
