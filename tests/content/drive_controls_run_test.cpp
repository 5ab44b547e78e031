// The driving controls as a touch player meets them in a real level: each
// steering mode of the settings drives the car by its own control alone (the
// left and right buttons, the phone's tilt, the on-screen wheel dragged round
// by a finger); the controls, handbrake included, come back after a level's
// briefing; and a bike shows its handlebar turning, its wheels spinning and
// its wheelie under nitro.
#include "tests/content/real_gameplay.h"

#include "platform/ui/ui.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "vehicle/custom_bike_control.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/nos_press.h"

#include <algorithm>
#include <cmath>

using content_test::RealGameplay;
using engine::GameObject;
using engine::Vec2;
using engine::VehicleSettings;

namespace {

// Where a widget is on the screen, for a finger.
Vec2 ScreenPoint(const engine::Behaviour* widget, Vec2 offset = {}) {
    const auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    Vec2 c = rt->worldRect().center();
    return rt->canvas()->CanvasToScreen({c.x + offset.x, c.y + offset.y});
}

bool Shown(const engine::Behaviour* widget) { return widget && widget->gameObject()->activeInHierarchy(); }

float Heading(const GameObject& car) {
    engine::Vec3 f = car.transform.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

enum class Mode { Buttons, Tilt, Wheel };

struct ModeCase {
    const char* name;
    Mode mode;
};

// A finger steering by the mode's own control: -1 full left, 1 full right, 0 let go.
class Steerer {
public:
    Steerer(RealGameplay& run, Mode mode) : run_(run), db_(*run.scene.driveButtons), mode_(mode) {}

    void Steer(float direction) {
        switch (mode_) {
            case Mode::Buttons: Buttons(direction); break;
            case Mode::Tilt: run_.input->InjectAcceleration({0.25f * direction, 0, -0.97f}); break;
            case Mode::Wheel: Wheel(direction); break;
        }
    }

private:
    static constexpr int kFinger = 1;

    void Buttons(float direction) {
        if (held_) {
            run_.input->InjectTouchUp(kFinger, at_);
            run_.Frames(1);
        }
        held_ = direction != 0;
        if (!held_) return;
        at_ = ScreenPoint(direction < 0 ? db_.leftButton : db_.rightButton);
        run_.input->InjectTouchDown(kFinger, at_);
    }

    // The finger goes down on the wheel's rim and drags it round, a few
    // degrees a frame, to 150 degrees of turn.
    void Wheel(float direction) {
        const float radius = 95;
        auto onRim = [&](float degrees) {
            float a = degrees * engine::Mathf::Deg2Rad;
            return ScreenPoint(db_.steeringWheel, {radius * std::sin(a), radius * std::cos(a)});
        };
        if (direction == 0) {
            if (held_) run_.input->InjectTouchUp(kFinger, onRim(angle_));
            held_ = false;
            angle_ = 0;
            return;
        }
        if (!held_) {
            run_.input->InjectTouchDown(kFinger, onRim(angle_));
            run_.Frames(1);
            held_ = true;
        }
        const float target = 120 * direction;
        while (std::fabs(target - angle_) > 0.01f) {
            angle_ += std::clamp(target - angle_, -15.0f, 15.0f);
            run_.input->InjectTouchMove(kFinger, onRim(angle_));
            run_.Frames(1);
        }
    }

    RealGameplay& run_;
    DriveButtons& db_;
    Mode mode_;
    bool held_ = false;
    Vec2 at_;
    float angle_ = 0;
};

class SteeringModeTest : public ::testing::TestWithParam<ModeCase> {};

}  // namespace

// The settings' steering mode, a finger on the gas and the mode's control
// alone: the car turns left, then right, and the other modes' controls are
// not on the screen.
TEST_P(SteeringModeTest, DrivesTheLevelByItsOwnControlAlone) {
    const Mode mode = GetParam().mode;
    // As the settings screen stores it.
    VehicleSettings::useAccelerometerForSteering = mode == Mode::Tilt;
    VehicleSettings::useSteeringWheelForSteering = mode == Mode::Wheel;
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    DriveButtons& db = *run.scene.driveButtons;
    ASSERT_NE(db.steeringWheel, nullptr) << "the gameplay scene has no steering wheel";
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<engine::VehicleController>();

    // What is on the screen.
    EXPECT_EQ(Shown(db.steeringWheel), mode == Mode::Wheel);
    EXPECT_EQ(Shown(db.leftButton), mode == Mode::Buttons);
    EXPECT_EQ(Shown(db.rightButton), mode == Mode::Buttons);
    EXPECT_TRUE(Shown(db.gasButton) && Shown(db.brakeButton) && Shown(db.NOSButton) && Shown(db.handbrakeButton));
    // Tilting drivers brake with the left thumb, where the left button was.
    const Vec2 brake = db.brakeButton->rectTransform()->worldRect().center();
    const Vec2 spot = mode == Mode::Tilt ? db.leftButton->rectTransform()->worldRect().center()
                                         : db.RightBrakeposition->GetComponent<engine::RectTransform>()->worldRect().center();
    EXPECT_NEAR(brake.x, spot.x, 1);
    EXPECT_NEAR(brake.y, spot.y, 1);

    // Under way, straight, then coasting: the finger leaves the gas.
    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    ASSERT_TRUE(run.RunUntil([&] { return controller->speed > 30; }, 4)) << "the gas button does not drive the car";
    run.input->InjectTouchUp(0, ScreenPoint(db.gasButton));
    Steerer steer(run, mode);

    // Each way in turn: the steering goes that way and so does the car.
    for (float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction < 0 ? "steering left" : "steering right");
        const float from = Heading(*car);
        steer.Steer(direction);
        run.Seconds(0.8f);
        EXPECT_GT(controller->steerInput * direction, 0.3f);
        if (mode == Mode::Wheel) EXPECT_GT(db.steeringWheel->wheelAngle * direction, 100);
        const float turned = std::remainder(Heading(*car) - from, 360.0f);
        EXPECT_GT(turned * direction, 8) << "turned " << turned << " degrees";
    }

    // Let go: the steering returns to straight.
    steer.Steer(0);
    run.Seconds(1);
    EXPECT_NEAR(controller->steerInput, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Modes, SteeringModeTest,
                         ::testing::Values(ModeCase{"buttons", Mode::Buttons}, ModeCase{"tilt", Mode::Tilt},
                                           ModeCase{"steeringWheel", Mode::Wheel}),
                         [](const auto& i) { return std::string(i.param.name); });

// After a level's briefing every driving control comes back, the handbrake
// with the others, and it holds the car.
TEST(DriveControlsRun, HandbrakeComesBackAfterTheBriefing) {
    RealGameplay run(GAME_MODES::LEVEL, 1);
    Level* level = run.scene.levels->CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->storyCamera, nullptr) << "level 1 has no briefing";
    DriveButtons& db = *run.scene.driveButtons;
    // The briefing holds the controls.
    ASSERT_TRUE(run.RunUntil([&] { return RealGameplay::Shown(level->storyCamera); }, 2));
    EXPECT_FALSE(Shown(db.gasButton));
    EXPECT_FALSE(Shown(db.handbrakeButton));

    ASSERT_TRUE(run.UntilGo());
    EXPECT_TRUE(Shown(db.gasButton));
    EXPECT_TRUE(Shown(db.handbrakeButton)) << "the handbrake did not come back after the briefing";
    run.input->InjectTouchDown(2, ScreenPoint(db.handbrakeButton));
    run.Seconds(1);
    EXPECT_GT(run.car()->GetComponent<engine::VehicleController>()->handbrakeInput, 0.9f);
}

namespace {

float TurnOf(const engine::Transform& t, engine::Quat rest) { return engine::Quat::Angle(t.localRotation(), rest); }

// The body's nose-up angle, degrees.
float NoseUp(const engine::Transform& body) {
    engine::Vec3 f = body.localRotation() * engine::Vec3::forward();
    return std::atan2(f.y, f.z) * engine::Mathf::Rad2Deg;
}

class BikeRunTest : public ::testing::TestWithParam<int> {};

}  // namespace

// Either bike in a level: steering turns its handlebar, riding spins its two
// wheels, and nitro lifts its nose in a wheelie that comes down after it.
TEST_P(BikeRunTest, HandlebarTurnsWheelsSpinAndNitroRearsItUp) {
    const int vehicle = GetParam();
    content_test::RealGameplayOptions options;
    options.record = [vehicle](PlayerDataSerializeable& r) { r.CurrentSelectedVehicle = vehicle; };
    RealGameplay run(GAME_MODES::LEVEL, 1, options);
    ASSERT_TRUE(run.UntilGo());
    GameObject* bike = run.car();
    ASSERT_NE(bike, nullptr);
    auto* look = bike->GetComponent<CustomBikeControl>();
    ASSERT_NE(look, nullptr) << bike->name << " is not presented as a bike";
    DriveButtons& db = *run.scene.driveButtons;
    const engine::Quat barRest = look->bikeSteer->localRotation();

    run.input->InjectTouchDown(0, ScreenPoint(db.gasButton));
    run.input->InjectTouchDown(1, ScreenPoint(db.rightButton));
    run.Seconds(1.5f);
    EXPECT_GT(TurnOf(*look->bikeSteer, barRest), 5) << "the handlebar does not turn";
    const engine::Quat front = look->frontWheel->localRotation(), rear = look->RearWheel->localRotation();
    run.Frames(1);
    EXPECT_GT(TurnOf(*look->frontWheel, front), 5) << "the front wheel does not spin";
    EXPECT_GT(TurnOf(*look->RearWheel, rear), 5) << "the rear wheel does not spin";
    run.input->InjectTouchUp(1, ScreenPoint(db.rightButton));
    run.Seconds(1);
    EXPECT_LT(TurnOf(*look->bikeSteer, barRest), 2) << "the handlebar does not come back straight";
    EXPECT_NEAR(NoseUp(*look->MainBody), 0, 0.5f);

    // Nitro at speed: the nose comes up.
    ASSERT_GT(look->controllerV3->speed, 10);
    run.input->InjectTouchDown(2, ScreenPoint(db.NOSButton));
    run.Seconds(1);
    EXPECT_TRUE(NosPress::isNos);
    EXPECT_GT(look->Wheelie, 5) << "no wheelie under nitro";
    EXPECT_NEAR(NoseUp(*look->MainBody), look->Wheelie, 0.5f);
    run.input->InjectTouchUp(2, ScreenPoint(db.NOSButton));
    run.Seconds(1.5f);
    EXPECT_EQ(look->Wheelie, 0) << "the wheelie does not come down after the nitro";
}

INSTANTIATE_TEST_SUITE_P(Bikes, BikeRunTest, ::testing::Values(4, 5),
                         [](const auto& i) { return "vehicle" + std::to_string(i.param); });
