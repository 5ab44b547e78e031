// The bike presentation (handlebar, wheelie, wheel spin), rider bones, the
// animation randomizer and the win dance.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "platform/render/animator.h"
#include "platform/runtime/random.h"
#include "vehicle/anim_randomizer.h"
#include "vehicle/custom_bike_control.h"
#include "vehicle/dance_fx.h"
#include "vehicle/ik_target.h"

using namespace engine;
using stunt_test::StuntTest;

// Holds one car and a separate look object that reads that car's controller. A test sets speed and
// boost through car_.controller, steps frames, and reads the result from the returned component or
// the body's rotation.
class BikeTest : public StuntTest {
protected:
    // Builds the body, handlebar and wheel models under the car, then wires them into the
    // component before BikeLook joins the car. The raw pointer stays valid after the move because
    // only ownership passes to the car's root; the object itself stays where it is.
    CustomBikeControl* Bike(float speed, float boost) {
        car_ = HeldCar({0, 20, 0});
        car_.controller->speed = speed;
        car_.controller->boostInput = boost;
        GameObject* body = car_.root->CreateChild("MainBody");
        GameObject* bar = body->CreateChild("Handlebar");
        // A rest tilt that isn't identity lets the handlebar test tell steering added to the rest
        // pose from steering that replaces it.
        bar->transform.SetLocalRotation(Quat::Euler(10, 0, 0));
        auto obj = std::make_unique<GameObject>("BikeLook");
        auto* bike = obj->AddComponent<CustomBikeControl>();
        bike->controllerV3 = car_.controller;
        bike->SteerWheel = car_.controller->frontLeftWheel;
        bike->bikeSteer = &bar->transform;
        bike->MainBody = &body->transform;
        bike->frontWheel = &car_.root->CreateChild("FrontWheelModel")->transform;
        bike->RearWheel = &car_.root->CreateChild("RearWheelModel")->transform;
        car_.root->AddChild(std::move(obj));
        return bike;
    }
    // The body's nose-up angle, degrees.
    float NoseUp(const CustomBikeControl* bike) const {
        // The turned forward vector gives a signed pitch: level is (0, 0, 1) and reads 0, while
        // (0, 0.5, 0.866) reads 30. Using the local rotation keeps the car's own attitude out of
        // the result.
        Vec3 f = bike->MainBody->localRotation() * Vec3::forward();
        return std::atan2(f.y, f.z) * Mathf::Rad2Deg;
    }
    vehicle_test::CarParts car_;
};

struct WheelieCase {
    const char* name;
    float speed;
    float boost;
    // Copied into NosPress::isNos, which is shared state and not a field of the bike, so each case
    // has to set it.
    bool gaugeLeft;
    float perSecond;  // rise in degrees per second (0 = no rise)
};
class WheelieRateTest : public BikeTest, public ::testing::WithParamInterface<WheelieCase> {};

TEST_P(WheelieRateTest, RisesSlowerTheFasterTheBikeGoes) {
    NosPress::isNos = GetParam().gaugeLeft;
    CustomBikeControl* bike = Bike(GetParam().speed, GetParam().boost);
    Frames(50);  // one second
    // After exactly one second the angle equals the rate, so perSecond serves as the expected
    // angle too. The largest case, 30, stays under the top of 40, so the clamp plays no part here.
    EXPECT_NEAR(bike->Wheelie, GetParam().perSecond, 1e-3f);
    EXPECT_NEAR(NoseUp(bike), GetParam().perSecond, 1e-2f);
}

// The two rising cases fit 1500 / speed: 30 at 50 and 15 at 100. By that rule speed 10 would rise
// fastest, yet it must not rise at all, so a slow bike is ruled out separately. The last two rows
// each remove one other condition, the gauge or the boost.
INSTANTIATE_TEST_SUITE_P(Rates, WheelieRateTest,
                         ::testing::Values(WheelieCase{"speed50", 50, 3, true, 30},
                                           WheelieCase{"speed100", 100, 3, true, 15},
                                           WheelieCase{"speed10", 10, 3, true, 0},
                                           WheelieCase{"emptyGauge", 50, 3, false, 0},
                                           WheelieCase{"notBoosting", 50, 1, true, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BikeTest, WheelieTopsOutAtMaxAndFallsAt78PerSecond) {
    NosPress::isNos = true;
    CustomBikeControl* bike = Bike(50, 3);
    // Three seconds at 30 degrees per second would reach 90 without a limit, so the top is hit
    // well before the end.
    Frames(150);
    // Clamped before each rise: never more than one frame's rise past the top.
    EXPECT_LE(bike->Wheelie, 40 + 30 * 0.02f + 1e-4f);
    EXPECT_GE(bike->Wheelie, 40);
    car_.controller->boostInput = 1;
    Frames(10);
    // Ten frames are 0.2 s, a fall of 15.6 that leaves 24.4. The tolerance also shows that the
    // clamp acts before the first fall: starting from 40.6 would leave 25.0 and fail.
    EXPECT_NEAR(bike->Wheelie, 40 - 78 * 0.2f, 1e-3f);
    Frames(50);
    // The remaining 24.4 goes at 1.56 a frame, about 16 frames. The exact zero after 50 shows that
    // the fall stops there and doesn't run negative.
    EXPECT_EQ(bike->Wheelie, 0);
}

TEST_F(BikeTest, CrashHoldsTheBodyLevel) {
    NosPress::isNos = true;
    CustomBikeControl* bike = Bike(50, 3);
    Frames(20);
    // Twenty frames at 0.6 give about 12 degrees. Without a raised body the level check below
    // would prove nothing.
    ASSERT_GT(bike->Wheelie, 5);
    // Speed, boost and gauge still call for a wheelie, so the crash flag has to win over them. An
    // ordinary fall would take off only 1.56 in the one frame that follows.
    bike->crash = true;
    Frames(1);
    EXPECT_EQ(bike->Wheelie, 0);
    EXPECT_EQ(bike->MainBody->localRotation(), Quat::identity());
}

TEST_F(BikeTest, HandlebarFollowsTheFrontWheelAndWheelsSpinPerFrame) {
    CustomBikeControl* bike = Bike(60, 1);
    bike->SteerWheel->steerAngle = 20;
    Frames(1);
    // The order matters: the steer turns about the already tilted axis. With the factors swapped
    // the dot product below would be about 0.9995 and miss the limit.
    Quat expected = Quat::Euler(10, 0, 0) * Quat::Euler(0, 20, 0);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::fabs(Quat::Dot(bike->bikeSteer->localRotation(), expected)), 0.99999f);
    // 60 degrees per frame at speed 60, at any frame time.
    Frames(1, 1.0f / 30);
    // The y of the turned up vector is the cosine of the spin, so acos reads the total: 60 from
    // the first frame plus 60 from the longer one. The clamp keeps a rounding error past 1 from
    // turning acos into NaN.
    Vec3 up = bike->frontWheel->localRotation() * Vec3::up();
    EXPECT_NEAR(std::acos(Mathf::Clamp(up.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, 120, 0.05f);
    car_.controller->speed = 0;
    Quat still = bike->RearWheel->localRotation();
    Frames(3);
    EXPECT_EQ(bike->RearWheel->localRotation(), still);
}

TEST_F(BikeTest, NoHandlebarStillRunsTheRest) {
    NosPress::isNos = true;
    CustomBikeControl* bike = Bike(50, 3);
    // Cleared after the wiring but before the first frame, so the component meets the null from
    // its first update. The wheelie must still match the 30 of the speed50 case.
    bike->bikeSteer = nullptr;
    Frames(50);
    EXPECT_NEAR(bike->Wheelie, 30, 1e-3f);
}

TEST_F(StuntTest, IkTargetAimsTheBoneAfterTheFrame) {
    GameObject* rider = CreateGameObject("Rider");
    GameObject* head = rider->CreateChild("Head");
    GameObject* target = CreateGameObject("Target");
    // The tiny z keeps the direction from being exactly vertical, where forward and world up would
    // coincide.
    target->transform.SetPosition({0, 10, 0.0001f});
    auto* ik = rider->AddComponent<IkTarget>();
    // The component sits on the rider but turns the bone it is given, here a child.
    ik->bone = &head->transform;
    ik->targetTransform = &target->transform;
    Frames(1);
    EXPECT_GT(head->transform.forward().y, 0.999f);
}

TEST_F(StuntTest, AnimRandomizerStartsEachAnimatorWithinTwoSeconds) {
    // A fixed seed repeats the same delays on each run, which the lockstep check at the end relies
    // on.
    Random::InitState(3);
    std::vector<Animator*> animators;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = CreateGameObject("Figure");
        animators.push_back(o->AddComponent<Animator>());
        o->AddComponent<AnimRandomizer>();
    }
    Frames(1);
    for (Animator* a : animators) EXPECT_FALSE(a->enabled());
    // -1 means not started yet; the loop records only the first frame in which an animator is seen
    // enabled.
    std::vector<int> startFrame(4, -1);
    for (int f = 0; f < 110; ++f) {
        Frames(1);
        for (int i = 0; i < 4; ++i)
            if (startFrame[i] < 0 && animators[i]->enabled()) startFrame[i] = f;
    }
    for (int i = 0; i < 4; ++i) EXPECT_GE(startFrame[i], 0) << i;  // all within 2.2 s
    // Sorting puts the earliest and latest start at the ends but loses which animator each belongs
    // to, so the check per animator has to come first.
    std::sort(startFrame.begin(), startFrame.end());
    EXPECT_NE(startFrame.front(), startFrame.back());  // not in lockstep
}

// ---- the win dance

class DanceTest : public StuntTest {
protected:
    // Sets up three rider and bike pairs in parallel lists, picked by selectedCarIndex, and five
    // dancing points. All of the dance objects checked later start hidden, so finding one active
    // shows that the dance switched it on.
    void SetUp() override {
        StuntTest::SetUp();
        vehicle_ = CreateGameObject("PlayerBike");
        manager_ = Manager(vehicle_);
        // The middle pair is chosen so that being off by one in either direction would show up in
        // the neighbours.
        manager_->selectedCarIndex = 1;
        GameObject* fxObj = CreateGameObject("DanceFx");
        fx_ = fxObj->AddComponent<DanceFx>();
        for (int i = 0; i < 3; ++i) {
            GameObject* rider = fxObj->CreateChild("Rider");
            rider->AddComponent<Animator>();
            rider->SetActive(false);
            fx_->players.push_back(rider);
            GameObject* bike = fxObj->CreateChild("Bike");
            bike->SetActive(false);
            fx_->bikes.push_back(bike);
        }
        fx_->danceAnimator = std::make_shared<AnimatorController>();
        fx_->humpty = fxObj->CreateChild("Humpty");
        fx_->fxCamera = fxObj->CreateChild("FxCamera");
        fx_->humpty->SetActive(false);
        fx_->fxCamera->SetActive(false);
        manager_->DanceFx = fx_;
        for (int level = 1; level <= 5; ++level) {
            GameObject* point = CreateGameObject("DancingPoint");
            point->transform.SetPosition({float(level) * 100, 0, 0});
            points_.push_back(point);
        }
        // Levels count from 1 and the list from 0, so level 3 gives points_[2] at x = 300. Levels
        // outside 1 to 5 give null. The lambda captures this fixture and is valid only while it
        // lives.
        VehicleRunLinks::levelDancingPoint = [this](int level) {
            asked_ = level;
            return level >= 1 && level <= 5 ? points_[level - 1] : nullptr;
        };
    }
    GameObject* vehicle_ = nullptr;
    PlayerVehicleManager* manager_ = nullptr;
    DanceFx* fx_ = nullptr;
    std::vector<GameObject*> points_;
    int asked_ = 0;
};

TEST_F(DanceTest, TwoSecondsAfterTheWinTheRiderDancesAtTheWonLevel) {
    MConstants::CurrentGameMode = GAME_MODES::STUNTMODE;
    MConstants::CurrentLevelNumber = 3;
    manager_->SpawnDancingPlayer();
    // 95 frames are 1.9 s, just short of the delay; the ten further frames below end at 2.1 s,
    // just past it.
    Frames(95);
    EXPECT_TRUE(vehicle_->activeSelf());
    EXPECT_FALSE(fx_->players[1]->activeSelf());
    Frames(10);
    EXPECT_EQ(asked_, 3);
    EXPECT_FALSE(vehicle_->activeSelf());
    EXPECT_EQ(fx_->gameObject()->parent(), points_[2]);
    EXPECT_EQ(fx_->transform().position(), Vec3(300, 0, 0));
    EXPECT_TRUE(fx_->players[1]->activeSelf());
    EXPECT_EQ(fx_->players[1]->GetComponent<Animator>()->runtimeAnimatorController, fx_->danceAnimator);
    EXPECT_TRUE(fx_->bikes[1]->activeSelf());
    EXPECT_FALSE(fx_->players[0]->activeSelf());
    EXPECT_FALSE(fx_->bikes[2]->activeSelf());
    EXPECT_TRUE(fx_->humpty->activeSelf());
    EXPECT_TRUE(fx_->fxCamera->activeSelf());
}

TEST_F(DanceTest, AVehicleIndexWithoutARiderShowsNoRider) {
    // Only three riders exist, so index 7 must be checked against the lists before it is used. The
    // rest of the dance still runs: the vehicle is hidden and the camera comes on.
    manager_->selectedCarIndex = 7;
    manager_->SpawnDancingPlayer();
    Frames(105);
    EXPECT_FALSE(vehicle_->activeSelf());
    for (GameObject* r : fx_->players) EXPECT_FALSE(r->activeSelf());
    EXPECT_TRUE(fx_->fxCamera->activeSelf());
}
