// Falls, keyboard steering and the race start in the real gameplay scenes: a
// car driven off the course is put back at the last checkpoint by itself
// about 1.5 s after it fell into the fail zone; the steering keys ease the
// wheels round, less at speed; on the race grid the cars are in view behind
// the count, and neither the clock nor the opponents move before "GO!".
#include "tests/content/real_gameplay.h"

#include "content/autopilot/autopilot.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/check_point_controller.h"
#include "run/fail_trigger.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "run/timer.h"
#include "vehicle/drive_buttons.h"

#include <gtest/gtest.h>

#include <cmath>

using content_test::RealGameplay;
using engine::GameObject;
using engine::KeyCode;
using engine::Vec3;

namespace {

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

engine::VehicleController& Controller(GameObject* car) { return *car->GetComponent<engine::VehicleController>(); }

// Lifts the car off the course, `aside` metres to its right, at rest: it
// falls from there.
void PushOffTheCourse(GameObject& car, float aside) {
    car.transform.SetPosition(car.transform.position() + car.transform.right() * aside + Vec3{0, 2, 0});
    auto* body = car.GetComponent<engine::Rigidbody>();
    body->SetVelocity({});
    body->SetAngularVelocity({});
}

}  // namespace

// The autopilot takes the car through the first checkpoint; pushed off the
// side, the car falls into the fail zone under the course, the reset button
// lights up, and 1.5 s of game time later the car stands at the checkpoint
// it passed, at rest, with the button quiet again; nobody pressed it.
TEST(Falls, ACarThatFellIsPutBackAtTheLastCheckpointByItself) {
    RealGameplay run(GAME_MODES::LEVEL, 1, RealGameplay::Options{true});
    ASSERT_TRUE(run.UntilGo());
    CheckPointController* course = CheckPointController::instance;
    ASSERT_NE(course, nullptr);
    GameObject* const spawn = course->resetPoint;
    ASSERT_TRUE(run.RunUntil([&] { return course->resetPoint != spawn; }, 60)) << "no checkpoint passed";
    GameObject* const checkpoint = course->resetPoint;
    run.scene.autopilot->SetEnabled(false);
    run.Seconds(0.5f);

    GameObject* car = run.car();
    auto* fall = car->GetComponent<FailTrigger>();
    ASSERT_NE(fall, nullptr);
    const int resets = run.scene.vehicles->resetCount;
    PushOffTheCourse(*car, 40);
    ASSERT_TRUE(run.RunUntil([&] { return fall->falling(); }, 10)) << "the car never reached the fail zone";
    const float fellAt = engine::Time::time;
    EXPECT_TRUE(run.scene.resetButton->GetChild(0)->activeInHierarchy()) << "the reset is not offered";

    ASSERT_TRUE(run.RunUntil([&] { return run.scene.vehicles->resetCount != resets; }, 3))
        << "the car was left falling";
    EXPECT_NEAR(engine::Time::time - fellAt, 1.5f, 0.05f);
    EXPECT_EQ(run.scene.vehicles->resetCount, resets + 1);
    const Vec3 at = checkpoint->transform.position() + Vec3{0, 1, 0};
    EXPECT_LT((car->transform.position() - at).Magnitude(), 0.5f);
    EXPECT_LT(car->GetComponent<engine::Rigidbody>()->velocity().Magnitude(), 0.5f);
    EXPECT_FALSE(run.scene.resetButton->GetChild(0)->activeInHierarchy());

    // It drives on from there: on its wheels on the course, no second reset.
    run.Seconds(2);
    EXPECT_EQ(run.scene.vehicles->resetCount, resets + 1);
    EXPECT_GT(car->transform.up().y, 0.9f);
    EXPECT_GE(Controller(car).groundedWheelCount(), 3);
}

// Thrown far off the course, as a car launched sideways off a jump at speed
// can be, the car still falls into the fail zone and is put back.
TEST(Falls, ACarThrownFarFromTheCourseIsCaughtToo) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    auto* fall = car->GetComponent<FailTrigger>();
    const int resets = run.scene.vehicles->resetCount;
    PushOffTheCourse(*car, 400);
    ASSERT_TRUE(run.RunUntil([&] { return fall->falling(); }, 10)) << "the car fell past the fail zone";
    ASSERT_TRUE(run.RunUntil([&] { return run.scene.vehicles->resetCount != resets; }, 3));
    run.Seconds(1);
    EXPECT_GT(car->transform.up().y, 0.9f);
    EXPECT_GE(Controller(car).groundedWheelCount(), 3);
}

// A player who presses the reset while falling is put back once, at once.
TEST(Falls, ThePlayersOwnResetWhileFallingIsTheOnlyOne) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    auto* fall = car->GetComponent<FailTrigger>();
    const int resets = run.scene.vehicles->resetCount;
    PushOffTheCourse(*car, 40);
    ASSERT_TRUE(run.RunUntil([&] { return fall->falling(); }, 10));
    run.Seconds(0.5f);
    auto* button = run.scene.resetButton->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(run.scene.vehicles->resetCount, resets + 1);
    run.Seconds(3);
    EXPECT_EQ(run.scene.vehicles->resetCount, resets + 1);
    EXPECT_GT(car->transform.up().y, 0.9f);
}

// Holding a steering key turns the wheels round over a few frames, not in
// one; the same key turns them less at speed than at a standstill.
TEST(KeyboardSteering, EasesInAndSoftensWithSpeed) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    engine::VehicleController& car = Controller(run.car());
    auto wheelAngle = [&] { return std::fabs(car.frontLeftWheel->steerAngle); };

    run.input->InjectKey(KeyCode::RightArrow, true);
    run.Frames(1);
    const float first = car.steerInput;
    EXPECT_GT(first, 0) << "the key did nothing";
    EXPECT_LT(first, 0.25f) << "full steering in one frame";
    float last = first;
    for (int i = 0; i < 30; ++i) {
        run.Frames(1);
        EXPECT_GE(car.steerInput, last - 1e-4f);
        last = car.steerInput;
    }
    EXPECT_NEAR(car.steerInput, 0.75f, 0.01f) << "the key's full turn";
    const float standing = wheelAngle();
    run.input->InjectKey(KeyCode::RightArrow, false);
    run.Seconds(1);
    EXPECT_LT(wheelAngle(), 1.0f) << "the wheels did not come back";

    // Up to speed on the straight, then the same key.
    run.input->InjectKey(KeyCode::UpArrow, true);
    ASSERT_TRUE(run.RunUntil([&] { return car.speed > 70; }, 10)) << car.speed;
    run.input->InjectKey(KeyCode::RightArrow, true);
    run.Seconds(0.6f);
    const float fast = wheelAngle();
    const float speed = car.speed;
    run.input->InjectKey(KeyCode::RightArrow, false);
    run.input->InjectKey(KeyCode::UpArrow, false);
    EXPECT_GT(fast, 1.0f);
    EXPECT_LT(fast, standing * 0.7f) << "at " << speed << " km/h the key turns the wheels " << fast
                                     << " degrees, standing " << standing;
}

// The race grid during the countdown: the screen is not blacked out, the
// chase camera looks at the player's car with the opponents beside it, and
// until "GO!" the clock reads zero and the opponents stand where they started.
TEST(RaceStart, TheGridIsInViewAndHoldsUntilGo) {
    RealGameplay run(GAME_MODES::MULTIPLAYER, 1);
    run.Seconds(1);  // dropped onto the grid, the cars settle on their wheels
    LevelsManager* levels = LevelsManager::instance;
    ASSERT_TRUE(levels && levels->enemyCreator);
    ASSERT_FALSE(levels->enemyCreator->aiCars.empty());
    std::vector<Vec3> grid;
    for (CarAIControl* rival : levels->enemyCreator->aiCars) grid.push_back(rival->transform().position());
    const HudScreen& hud = run.scene.hud;
    GameObject* flash = hud.countdown.flash;
    auto* flashImage = flash->GetComponent<engine::Image>();
    engine::Camera* camera = run.scene.chase->cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);

    int countdownFrames = 0, coveredFrames = 0;
    bool sawCount = false;
    while (!MConstants::isGameStarted && countdownFrames < 20 * 50) {
        run.Frames(1);
        ++countdownFrames;
        for (GameObject* p : hud.countdown.pictures) sawCount = sawCount || p->activeInHierarchy();
        if (flash->activeInHierarchy() && flashImage->color.a > 0.6f) ++coveredFrames;
        if (MConstants::isGameStarted) break;
        ASSERT_EQ(hud.clock->text, "00 : 00") << "the clock ran before go";
        for (size_t i = 0; i < grid.size(); ++i)
            ASSERT_LT(Flat(levels->enemyCreator->aiCars[i]->transform().position() - grid[i]), 0.3f)
                << "opponent " << i << " left the grid before go";
        // The camera is on the grid: the player's car and the opponents are in front of it.
        if (countdownFrames % 25 == 0) {
            ASSERT_TRUE(camera->gameObject()->activeInHierarchy());
            const engine::Transform& eye = camera->gameObject()->transform;
            for (const Vec3& at : {run.car()->transform.position(), grid.front()}) {
                const Vec3 to = at - eye.position();
                EXPECT_LT(to.Magnitude(), 40.0f);
                EXPECT_GT(Vec3::Dot(to.Normalized(), eye.forward()), std::cos(35 * engine::Mathf::Deg2Rad))
                    << "a car on the grid is out of the picture";
            }
        }
    }
    ASSERT_TRUE(MConstants::isGameStarted);
    EXPECT_TRUE(sawCount);
    EXPECT_GT(countdownFrames, 6 * 50) << "the count of 3, 2, 1, GO";
    EXPECT_LT(coveredFrames, countdownFrames / 10) << "the grid was covered for most of the countdown";
    // After go the opponents race off and the clock runs.
    run.Seconds(3);
    EXPECT_NE(hud.clock->text, "00 : 00");
    float moved = 0;
    for (size_t i = 0; i < grid.size(); ++i)
        moved = std::max(moved, (levels->enemyCreator->aiCars[i]->transform().position() - grid[i]).Magnitude());
    EXPECT_GT(moved, 5.0f);
}

// A player who holds the gas key from the briefing, through the count, is
// away at "GO!": the key's press reaches the gas button once the button is
// shown, not only when the key goes down. Kept up after the start, the key
// keeps driving.
TEST(RaceStart, TheGasKeyHeldThroughTheCountdownDrivesAtGo) {
    for (auto [mode, level] : {std::pair{GAME_MODES::LEVEL, 1}, std::pair{GAME_MODES::MULTIPLAYER, 1}}) {
        SCOPED_TRACE(std::string(mode == GAME_MODES::LEVEL ? "LEVEL" : "MULTIPLAYER") + " 1");
        RealGameplay run(mode, level);
        run.input->InjectKey(KeyCode::UpArrow, true);
        run.Frames(2);
        ASSERT_TRUE(run.UntilGo());
        const Vec3 grid = run.car()->transform.position();
        run.Seconds(3);
        EXPECT_TRUE(run.scene.driveButtons->gasButton->isPressed()) << "the held key never pressed the gas";
        EXPECT_GT(Flat(run.car()->transform.position() - grid), 10.0f) << "the car stood at the start";
        run.input->InjectKey(KeyCode::UpArrow, false);
    }
}
