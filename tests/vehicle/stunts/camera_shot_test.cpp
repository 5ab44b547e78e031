// The stunt camera shot with its volumes, the ramp camera, and the small
// camera behaviours.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/runtime/random.h"
#include "platform/vehicle/chase_camera.h"
#include "vehicle/camera_in_trigger.h"
#include "vehicle/camera_rotator.h"
#include "vehicle/camera_trigger_out.h"
#include "vehicle/field_of_view_with_time.h"
#include "vehicle/look_at.h"
#include "vehicle/ramp_controller.h"

using namespace engine;
using stunt_test::StuntTest;

// Places a held car, a chase camera behind it and a shot with three camera places. Tests start and
// stop the shot directly or by moving the car into volumes, then read its state: Place is set
// while the shot runs, Go while the camera is on its way back.
class StuntShotTest : public StuntTest {
protected:
    void SetUp() override {
        StuntTest::SetUp();
        car_ = HeldCar({0, 20, -40});
        car_.root->FindChild("Body")->tag = "PlayerCollider";
        Manager(car_.root);
        GameObject* rig = CreateGameObject("ChaseCamera");
        rig->transform.SetPosition({0, 23, -47});
        chase_ = rig->AddComponent<ChaseCamera>();
        GameObject* stuntCam = CreateGameObject("StuntCamera");
        // Starts off, so that finding it active later shows that the shot switched it on.
        stuntCam->SetActive(false);
        shot_ = car_.root->CreateChild("StuntRig")->AddComponent<Cameramovement>();
        shot_->Camera = stuntCam;
        // The places are left, right and ahead of the chase camera at (0, 23, -47), each exactly 9
        // units away. Every flight out therefore has the same length.
        for (float x : {-9.0f, 9.0f, 0.0f}) {
            GameObject* point = CreateGameObject("Place");
            point->transform.SetPosition({x, 23, -47 + (x == 0 ? 9.0f : 0.0f)});
            shot_->Target.push_back(point);
        }
        shot_->Target2 = CreateGameObject("LookBack");
        // One frame lets the components start before the counter is cleared and attached, so only
        // jumps raised by the test are counted.
        Frames(1);
        OnJumpEvent_ = 0;
        Cameramovement::OnJumpEvent.Add(this, &StuntShotTest::CountJump);
    }
    void CountJump() { ++OnJumpEvent_; }
    // Volumes that bracket a jump at z = 0 and z = 30.
    void Volumes() {
        // CamId picks the camera place; the volume test expects to find the same number in ran.
        Trigger({0, 20, 0}, {10, 6, 2}, "CameraIn")->AddComponent<CameraInTrigger>()->CamId = 1;
        Trigger({0, 20, 30}, {10, 6, 2}, "CameraOut")->AddComponent<CameraTriggerOut>();
    }
    void MoveCar(float z) {
        // Moves the car in one jump, without crossing what lies between. A frame of 0.02 s at 0.4
        // scale is 0.008 s, so five frames cover two physics steps, in which the volumes can
        // notice the car.
        car_.body->SetPosition({0, 20, z});
        Frames(5);  // at 0.4 time scale a physics step comes every 2.5 frames
    }
    GameObject* stuntCamera() const { return shot_->Camera; }

    vehicle_test::CarParts car_;
    ChaseCamera* chase_ = nullptr;
    Cameramovement* shot_ = nullptr;
    int OnJumpEvent_ = 0;
};

TEST_F(StuntShotTest, ShotFliesOutHoldsSlowMotionAndComesBack) {
    // No frame runs before the checks below: the event, the camera switch and the starting
    // position all have to be in place when the call returns.
    shot_->StartAction(0);
    EXPECT_EQ(OnJumpEvent_, 1);
    EXPECT_TRUE(stuntCamera()->activeSelf());
    EXPECT_FALSE(chase_->cameraObject->activeSelf());
    EXPECT_EQ(stuntCamera()->transform.position(), chase_->transform().position());
    // A frame time other than the usual 0.02 tells a fixed step per frame from a speed per second.
    // One frame takes 0.9 off the 9 units and leaves 8.1.
    Frames(1, 1.0f / 60);
    // 0.9 units a frame, whatever the frame time.
    EXPECT_NEAR(Vec3::Distance(stuntCamera()->transform.position(), shot_->Target[0]->transform.position()),
                std::sqrt(81.0f) - 0.9f, 1e-3f);
    // Nine more frames would cover the rest. The extra ones show that the camera lands exactly on
    // the place and stays there.
    Frames(12, 1.0f / 60);
    EXPECT_EQ(stuntCamera()->transform.position(), shot_->Target[0]->transform.position());
    // Looking at the vehicle.
    Vec3 toCar = (car_.root->transform.position() - stuntCamera()->transform.position()).Normalized();
    EXPECT_GT(Vec3::Dot(stuntCamera()->transform.forward(), toCar), 0.999f);
    EXPECT_EQ(Time::timeScale, Cameramovement::slowMotion);
    // Held for long past the 0.6 s of one slow-motion call.
    for (int i = 0; i < 300; ++i) {
        // 300 frames are 5 s of real time, or 2 s at 0.4 scale. Checking on each frame catches
        // even a single frame back at normal speed.
        Frames(1, 1.0f / 60);
        ASSERT_EQ(Time::timeScale, Cameramovement::slowMotion) << "frame " << i;
    }
    shot_->StopAction();
    // Time::time runs at the slowed rate, so the wait is measured in the same scaled seconds as
    // the 0.6 limit. After the stop at most one slow-motion call may still run out, plus one
    // frame.
    float start = Time::time;
    int frames = 0;
    while (Time::timeScale != 1 && frames++ < 600) Frames(1, 1.0f / 60);
    float scaled = Time::time - start;
    EXPECT_LE(scaled, 0.6f + 1.0f / 60);
    // Another 60 frames show that no late call slows time again.
    Frames(60, 1.0f / 60);
    EXPECT_EQ(Time::timeScale, 1);
    // Back home at 0.34 a frame, then the chase camera takes over.
    for (int i = 0; i < 100 && stuntCamera()->activeSelf(); ++i) Frames(1, 1.0f / 60);
    // Nine units at 0.34 a frame take 27 frames, so the limit of 100 only keeps a failing run from
    // looping forever.
    EXPECT_FALSE(stuntCamera()->activeSelf());
    EXPECT_TRUE(chase_->cameraObject->activeSelf());
    EXPECT_FALSE(shot_->Go);
}

TEST_F(StuntShotTest, VolumesBracketTheShotForThePlayer) {
    Volumes();
    MoveCar(0);
    EXPECT_TRUE(shot_->Place);
    EXPECT_EQ(shot_->ran, 1);
    EXPECT_EQ(OnJumpEvent_, 1);
    Frames(30);
    EXPECT_EQ(Time::timeScale, Cameramovement::slowMotion);
    MoveCar(30);
    EXPECT_FALSE(shot_->Place);
    // The way back takes about 27 frames and only five have run, so the camera is still returning.
    EXPECT_TRUE(shot_->Go);
}

struct NoShotCase {
    const char* name;
    GAME_MODES mode;
    // Copied into aiController, which marks the car as driven by the game and not by the player.
    bool opponent;
};
class NoShotTest : public StuntShotTest, public ::testing::WithParamInterface<NoShotCase> {};

TEST_P(NoShotTest, NoShotStartsOrEnds) {
    Volumes();
    // Mode and driver have to be set before the car moves, because the volume decides when the car
    // enters.
    MConstants::CurrentGameMode = GetParam().mode;
    car_.controller->aiController = GetParam().opponent;
    MoveCar(0);
    EXPECT_FALSE(shot_->Place);
    EXPECT_FALSE(stuntCamera()->activeSelf());
    EXPECT_EQ(OnJumpEvent_, 0);
    EXPECT_EQ(Time::timeScale, 1);
    // Only the mode row goes on: the shot is started directly, past the start volume, so that the
    // end volume has something to leave running.
    if (GetParam().mode == GAME_MODES::MULTIPLAYER) {
        // A shot that is running is not ended by the end volume either.
        shot_->StartAction(0);
        MoveCar(30);
        EXPECT_TRUE(shot_->Place);
        EXPECT_FALSE(shot_->Go);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoShotTest,
                         ::testing::Values(NoShotCase{"multiplayer", GAME_MODES::MULTIPLAYER, false},
                                           NoShotCase{"opponentCar", GAME_MODES::LEVEL, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StuntShotTest, RandomPlacementPicksEachOfTheFirstThree) {
    Random::InitState(7);
    int seen[4] = {};
    for (int i = 0; i < 300; ++i) {
        // -1 asks for a random place, and ran tells which one was taken. Calling again while a
        // shot is running picks anew, so no frames are needed in between.
        shot_->StartAction(-1);
        // The range is asserted before ran is used as an index into seen.
        ASSERT_GE(shot_->ran, 0);
        ASSERT_LE(shot_->ran, 2);
        ++seen[shot_->ran];
    }
    // 300 draws over three places average 100 each, so a floor of 60 leaves room for chance yet
    // catches a place that is rarely picked.
    for (int i = 0; i < 3; ++i) EXPECT_GT(seen[i], 60) << i;
}

TEST_F(StuntShotTest, TheResetEndsTheShotThroughItsLink) {
    shot_->StartAction(2);
    Frames(20);
    // Calling an empty link would fail, so the test stops here if the shot has not registered one.
    ASSERT_TRUE(VehicleRunLinks::stopStuntCamera);
    EXPECT_TRUE(VehicleRunLinks::stopStuntCamera(*car_.root));
    EXPECT_FALSE(shot_->Place);
    EXPECT_TRUE(shot_->Go);
    // The camera is off as soon as the link returns, without a frame in between, although Go is
    // set.
    EXPECT_FALSE(stuntCamera()->activeSelf());
    GameObject* bare = CreateGameObject("NoRig");
    // The link answers false for an object that carries no shot, so a caller can pass any vehicle.
    EXPECT_FALSE(VehicleRunLinks::stopStuntCamera(*bare));
}

// ---- ramp camera

class RampShotTest : public StuntTest {
protected:
    // Puts the car well before the ramp volume and runs one frame. The ramp camera is created
    // active; that first frame has to switch it off, as the first test checks.
    void SetUp() override {
        StuntTest::SetUp();
        car_ = HeldCar({0, 20, -40});
        GameObject* cam = CreateGameObject("RampCamera");
        cam->transform.SetPosition({10, 25, 0});
        look_ = cam->AddComponent<SmoothLookAt>();
        ramp_ = CreateGameObject("Ramp")->AddComponent<RampController>();
        ramp_->camera = cam;
        ramp_->smooth = look_;
        Trigger({0, 20, 0}, {10, 6, 2}, "RampTrigger")->AddComponent<RampTrigger>()->ramp = ramp_;
        Frames(1);
    }
    // Two frames are enough here, against five in MoveCar, because a ramp shot is tested at normal
    // time scale.
    void Pass(float z) {
        car_.body->SetPosition({0, 20, z});
        Frames(2);
    }
    vehicle_test::CarParts car_;
    SmoothLookAt* look_ = nullptr;
    RampController* ramp_ = nullptr;
};

TEST_F(RampShotTest, RampCameraFollowsThePlayerForThreeSeconds) {
    EXPECT_FALSE(ramp_->camera->activeSelf());
    MConstants::CurrentGameMode = GAME_MODES::MULTIPLAYER;  // ramp shots still run
    Pass(0);
    EXPECT_TRUE(ramp_->isCameraSwitched);
    EXPECT_TRUE(ramp_->camera->activeSelf());
    // The camera follows the child that holds the body, not the car's root.
    EXPECT_EQ(look_->target, &car_.root->FindChild("Body")->transform);
    EXPECT_TRUE(look_->enabled());
    Pass(40);
    // 140 frames, plus the few spent in Pass, come to just under 3 s, so the camera must still be
    // on although the car left the volume long ago. The next ten frames cross the limit.
    Frames(int(3 / 0.02f) - 10);
    EXPECT_TRUE(ramp_->camera->activeSelf());
    Frames(10);
    EXPECT_FALSE(ramp_->camera->activeSelf());
    EXPECT_FALSE(look_->enabled());
    EXPECT_FALSE(ramp_->isCameraSwitched);
}

TEST_F(RampShotTest, ASecondPassEndsTheShotAndOpponentsGetNone) {
    Pass(0);
    Pass(40);
    // This second entry comes well within the 3 s, so it is the entry and not the timer that ends
    // the shot.
    Pass(0);
    EXPECT_FALSE(ramp_->camera->activeSelf());
    Pass(40);
    car_.controller->aiController = true;
    // Four seconds let any 3 s timer left from the earlier passes run out, so the last check
    // depends on the opponent's pass alone.
    Frames(200);
    Pass(0);
    EXPECT_FALSE(ramp_->camera->activeSelf());
}

TEST_F(RampShotTest, SmoothLookAtEasesAtDampingTimesFrameTime) {
    GameObject* target = CreateGameObject("Target");
    target->transform.SetPosition({30, 25, 0});  // 90° to the right of the camera's +z
    // The ramp switched its camera object off during set-up, and components on an inactive object
    // get no updates.
    ramp_->camera->SetActive(true);
    look_->target = &target->transform;
    Frames(1);
    // One slerp of 6 x 0.02 = 12% of the 90° turn.
    EXPECT_NEAR(Quat::Angle(Quat::identity(), look_->transform().rotation()), 90 * 0.12f, 0.5f);
}

// ---- field of view, turntable, look-at

struct FovCase {
    int steps;
    float fov;
};
class FieldOfViewTest : public StuntTest, public ::testing::WithParamInterface<FovCase> {};

TEST_P(FieldOfViewTest, NarrowsAtTwentyDegreesPerSecondDownToTwenty) {
    GameObject* o = CreateGameObject("ZoomCamera");
    // Kept off while the parts are wired, so the zoom already has its camera when it is switched
    // on.
    o->SetActive(false);
    auto* cam = o->AddComponent<Camera>();
    auto* zoom = o->AddComponent<FieldOfViewWithTime>();
    zoom->camera = cam;
    o->SetActive(true);
    // No frame has run, so the 60 comes from switching on. The same happens at the end of the
    // test, whatever angle the zoom had reached.
    EXPECT_EQ(cam->fieldOfView, 60);
    Frames(GetParam().steps);
    EXPECT_NEAR(cam->fieldOfView, GetParam().fov, 1e-3f);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(cam->fieldOfView, 60);
}

// 50 frames are one second: 60 - 20 = 40. After 100 the angle is at 20, and 150 would give 0
// without the lower limit.
INSTANTIATE_TEST_SUITE_P(Times, FieldOfViewTest,
                         ::testing::Values(FovCase{50, 40}, FovCase{100, 20}, FovCase{150, 20}));

TEST_F(StuntTest, TurntableSpinsWithSpeedAndDragsTheOtherWay) {
    auto* input = engine_->AddSystem(std::make_unique<InputSystem>());
    auto* table = CreateGameObject("Turntable")->AddComponent<CameraRotator>();
    table->speed = 90;
    Frames(50);
    EXPECT_NEAR(stunt_test::Yaw(table->transform()), 90, 0.1f);
    // Stops the steady spin at 90 degrees so that only the drag moves the table from here on.
    table->speed = 0;
    input->InjectTouchDown(0, {100, 100});
    // The touch needs a frame of its own first, so that the move in the next frame has a position
    // to be measured from.
    Frames(1);
    input->InjectTouchMove(0, {120, 100});
    Frames(1);
    // 20 px right: -3° this frame, then fading at 2 x frame time.
    EXPECT_NEAR(table->velocityY, -3 * (1 - 2 * 0.02f), 1e-4f);
    // The whole -3 is applied before the fade, so the yaw is 90 - 3 = 87 while velocityY has
    // already dropped to -2.88.
    EXPECT_NEAR(stunt_test::Yaw(table->transform()), 87, 0.01f);
}

TEST_F(StuntTest, LookAtAimsAndStraightensWhenSwitchedOff) {
    GameObject* parent = CreateGameObject("Head");
    GameObject* eyes = parent->CreateChild("Eyes");
    GameObject* target = CreateGameObject("Target");
    target->transform.SetPosition({5, 0, 5});
    eyes->AddComponent<LookAt>()->target = &target->transform;
    Frames(1);
    EXPECT_NEAR(stunt_test::Yaw(eyes->transform), 45, 1e-3f);
    // Switching off straightens the child relative to its parent at once, without a frame;
    // switching on again must aim it anew.
    eyes->SetActive(false);
    EXPECT_EQ(eyes->transform.localRotation(), Quat::identity());
    eyes->SetActive(true);
    Frames(1);
    EXPECT_NEAR(stunt_test::Yaw(eyes->transform), 45, 1e-3f);
}
