// On-screen driving controls: layout per steering mode, inputs and the feed,
// driven the way a player drives them: touches on the buttons and the wheel,
// keys and a gamepad on a desktop, and the device's tilt.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "tests/vehicle/drive_controls_fixture.h"

#include "core/m_constants.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace engine;
using physics_test::PhysicsTest;
using vehicle_test::CentreOf;

// Each test sets up a car on a floor with the on-screen controls, injects keys, touches, gamepad
// input or tilt, and runs frames of 1/50 s. Input travels from the input system to a button or the
// wheel, from there to the DriveButtons values, and then to the car's controller, and tests check
// it at several of these points. An injected input or a change of steering mode shows only after a
// frame has run. The vehicle settings and the game-over flag are global, so they are set before
// the controls are built and put back afterwards.
class DriveButtonsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        input_ = vehicle_test::AddInputAndUI(*engine_);
        MConstants::isGameOver = false;
        VehicleSettings::useAccelerometerForSteering = false;
        VehicleSettings::useSteeringWheelForSteering = false;
        VehicleSettings::UIButtonSensitivity = 3;
        VehicleSettings::UIButtonGravity = 5;
        Floor();
        car_ = vehicle_test::SpawnCar({0, 0.4f, 0});
        db_ = vehicle_test::BuildDriveButtons();
        // The first frame is when the controls collect the vehicles, so every test starts with the
        // car already connected.
        Frame();
    }
    void TearDown() override {
        MConstants::isGameOver = false;
        VehicleSettings::UIButtonSensitivity = 3;
        VehicleSettings::UIButtonGravity = 5;
        VehicleSettings::useAccelerometerForSteering = false;
        VehicleSettings::useSteeringWheelForSteering = false;
        PhysicsTest::TearDown();
    }
    // The fixed step is what the expected numbers rest on: 50 frames make one second, so a rate of
    // 3 per second moves a value by 0.06 a frame.
    void Frame(int n = 1) { engine_->RunFrames(n, 1.0f / 50); }
    void Key(KeyCode k, bool down) { input_->InjectKey(k, down); }
    // The position is taken from where the widget is now. The brake button moves between steering
    // modes, so run a frame after a mode change before touching it.
    void TouchDown(Behaviour* widget, int finger = 0) { input_->InjectTouchDown(finger, CentreOf(widget)); }
    void TouchUp(Behaviour* widget, int finger = 0) { input_->InjectTouchUp(finger, CentreOf(widget)); }

    InputSystem* input_ = nullptr;
    vehicle_test::CarParts car_;
    DriveButtons* db_ = nullptr;
};

TEST_F(DriveButtonsTest, FirstFrameCollectsVehiclesAndShowsOtherControls) {
    EXPECT_EQ(VehicleSettings::controllerType, VehicleSettings::ControllerType::Mobile);
    ASSERT_EQ(db_->carControllers.size(), 1u);
    EXPECT_EQ(db_->carControllers[0].get(), car_.controller);
    EXPECT_TRUE(db_->otherControls[0]->activeSelf());
    EXPECT_EQ(db_->orgBrakeButtonPos, Vec3(vehicle_test::kBrakeAt.x, vehicle_test::kBrakeAt.y, 0));
}

TEST_F(DriveButtonsTest, ButtonsModeFullLeftSteersMinusThreeQuarters) {
    Key(KeyCode::A, true);
    // At 0.06 a frame the button is full after 17 frames, and the rest show that it stays capped
    // at 1. Full input gives 0.75 of steering, negative for left.
    Frame(40);  // the button input has reached 1
    EXPECT_TRUE(db_->leftButton->isPressed());
    EXPECT_NEAR(db_->leftInput, 0.75f, 1e-6f);
    EXPECT_NEAR(car_.controller->steerInput, -0.75f, 1e-6f);
    EXPECT_FALSE(db_->steeringWheel->gameObject()->activeSelf());
    EXPECT_TRUE(db_->leftButton->gameObject()->activeSelf());
}

// One nitro button value with the boost and gas it should lead to. The rows fit a boost of three
// times the button's value but never below 1, with gas forced to 1 once the boost is above 1.
struct NitroCase {
    float button;
    float nos;
    float gas;  // what the vehicle is given, with the gas button released
};
class NitroInputTest : public DriveButtonsTest, public ::testing::WithParamInterface<NitroCase> {};

TEST_P(NitroInputTest, NitroButtonGivesBoostAndForcesGasAboveOne) {
    // A sensitivity that moves the button's input exactly to `button` in one frame of a touch.
    VehicleSettings::UIButtonSensitivity = GetParam().button * 50;
    Frame();
    if (GetParam().button > 0) TouchDown(db_->NOSButton);
    Frame();
    EXPECT_NEAR(db_->NOSButton->inputValue(), GetParam().button, 1e-5f);
    EXPECT_NEAR(db_->NOSInput, GetParam().nos, 1e-5f);
    EXPECT_NEAR(car_.controller->boostInput, GetParam().nos, 1e-5f);
    EXPECT_EQ(car_.controller->gasInput, GetParam().gas);
}

// With 0.2, three times the value is 0.6, so the boost stays at its resting 1 and no gas is
// forced, just as with the button released. With 0.5 it is 1.5 and gas is forced.
INSTANTIATE_TEST_SUITE_P(Nitro, NitroInputTest,
                         ::testing::Values(NitroCase{0.2f, 1.0f, 0.0f}, NitroCase{0.5f, 1.5f, 1.0f},
                                           NitroCase{1.0f, 3.0f, 1.0f}, NitroCase{0.0f, 1.0f, 0.0f}));

TEST_F(DriveButtonsTest, WheelSwitchWhileTiltIsOnTakesOverNextFrame) {
    // The mode numbers used in these tests are 0 for buttons, 1 for tilt and 2 for the wheel.
    db_->ChangeController(1);
    Frame();
    EXPECT_EQ(CentreOf(db_->brakeButton), vehicle_test::kLeftAt);  // the left button's spot
    EXPECT_FALSE(db_->leftButton->gameObject()->activeSelf());
    // Both flags are on for a moment. The next frame settles it in the wheel's favour and clears
    // the tilt flag, so the modes do not stay on together.
    VehicleSettings::useSteeringWheelForSteering = true;  // the menu sets it; tilt still on
    Frame();
    EXPECT_FALSE(VehicleSettings::useAccelerometerForSteering);
    EXPECT_TRUE(db_->steeringWheel->gameObject()->activeSelf());
    EXPECT_EQ(CentreOf(db_->brakeButton), vehicle_test::kRightBrakeAt);
    EXPECT_FALSE(db_->leftButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->rightButton->gameObject()->activeSelf());
}

// Going through tilt first matters: it hides the arrows and moves the brake, so this shows that
// both are undone and not merely unchanged.
TEST_F(DriveButtonsTest, BackToButtonsShowsLeftAndRightAndMovesTheBrake) {
    db_->ChangeController(1);
    Frame();
    db_->ChangeController(0);
    Frame();
    EXPECT_TRUE(db_->leftButton->gameObject()->activeSelf());
    EXPECT_TRUE(db_->rightButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->steeringWheel->gameObject()->activeSelf());
    EXPECT_EQ(CentreOf(db_->brakeButton), vehicle_test::kRightBrakeAt);
    db_->ChangeController(7);  // unknown: nothing changes
    EXPECT_FALSE(VehicleSettings::useSteeringWheelForSteering || VehicleSettings::useAccelerometerForSteering);
}

TEST_F(DriveButtonsTest, TiltModeSteersByTheInputSystemsTiltPlusTheSecondaryInput) {
    db_->ChangeController(1);
    input_->InjectAcceleration({0.1f, 0, -0.99f});
    car_.controller->secondarySteerInput = 0.3f;
    Frame();
    EXPECT_NEAR(db_->gyroInput, 0.1f * VehicleSettings::gyroSensitivity, 1e-5f);
    // The secondary input is added to the tilt, not used in its place. With tilt off below, 0.3 is
    // all that remains.
    EXPECT_NEAR(car_.controller->steerInput, 0.1f * VehicleSettings::gyroSensitivity + 0.3f, 1e-5f);
    db_->ChangeController(0);  // tilt off: the same lean no longer steers
    Frame();
    EXPECT_EQ(db_->gyroInput, 0.0f);
    EXPECT_NEAR(car_.controller->steerInput, 0.3f, 1e-5f);
}

// In tilt mode the left arrow key has to act through the tilt alone. If it also pressed the hidden
// button, the car would be steered twice.
TEST_F(DriveButtonsTest, InTiltModeTheArrowsLeanTheDeviceAndTheHiddenLeftButtonStaysUp) {
    db_->ChangeController(1);
    Frame();
    Key(KeyCode::LeftArrow, true);
    Frame(20);
    EXPECT_FALSE(db_->leftButton->isPressed());
    EXPECT_EQ(db_->leftInput, 0.0f);
    EXPECT_LT(db_->gyroInput, -0.5f);
    EXPECT_LT(car_.controller->steerInput, -0.5f);
}

TEST_F(DriveButtonsTest, DraggingTheWheelAQuarterTurnSteersByItsShareOfFullLock) {
    db_->ChangeController(2);
    Frame();
    Vec2 c = vehicle_test::kWheelAt;
    input_->InjectTouchDown(0, c + Vec2(0, 80));  // top of the wheel
    Frame();
    // A point 45 degrees round the wheel, since 80 times the cosine of 45 degrees is 56.57. The
    // quarter turn is made in two steps, each adding its own angle to the wheel.
    input_->InjectTouchMove(0, c + Vec2(56.57f, 56.57f));
    Frame();
    input_->InjectTouchMove(0, c + Vec2(80, 0));  // a quarter turn clockwise
    Frame();
    EXPECT_NEAR(db_->steeringWheel->wheelAngle, 90.0f, 0.1f);
    // Full lock is 270 degrees, so a quarter turn gives a third of the full steering.
    EXPECT_NEAR(car_.controller->steerInput, 90.0f / 270, 1e-3f);
    input_->InjectTouchUp(0, c + Vec2(80, 0));
    // At 400 degrees per second the wheel returns 8 degrees a frame, so 90 degrees take 12 frames.
    // It must stop at exactly zero and not swing past.
    Frame(20);  // springs back at 400 degrees per second
    EXPECT_EQ(db_->steeringWheel->wheelAngle, 0.0f);
    EXPECT_EQ(car_.controller->steerInput, 0.0f);
}

TEST_F(DriveButtonsTest, InWheelModeTheSteeringKeysTurnTheWheel) {
    db_->ChangeController(2);
    Frame();
    Key(KeyCode::D, true);
    Frame(10);
    EXPECT_GT(db_->steeringWheel->wheelAngle, 45.0f);
    // 45 degrees of 270 is about 0.167, so 0.15 is a slightly looser form of the check above.
    EXPECT_GT(car_.controller->steerInput, 0.15f);
    EXPECT_EQ(db_->rightInput, 0.0f);  // the hidden right button was not pressed
    Key(KeyCode::D, false);
    // One second of spring-back covers 400 degrees, more than the full lock, so the wheel is
    // centred however far the key had turned it.
    Frame(50);
    EXPECT_EQ(db_->steeringWheel->wheelAngle, 0.0f);
}

TEST_F(DriveButtonsTest, AfterTheRunEndsNoInputIsWritten) {
    Key(KeyCode::W, true);
    Frame(30);
    float gas = car_.controller->gasInput;
    EXPECT_GT(gas, 0.9f);
    MConstants::isGameOver = true;
    Key(KeyCode::W, false);
    // A value that neither a held nor a released gas button would settle at, so any write during
    // the next 30 frames would show.
    car_.controller->gasInput = 0.42f;
    Frame(30);
    EXPECT_EQ(car_.controller->gasInput, 0.42f);
}

// The key stays down throughout. The two flags are tried one at a time, which shows that either is
// enough to keep the car from being fed.
TEST_F(DriveButtonsTest, ComputerDrivenAndUncontrolledVehiclesAreNotFed) {
    car_.controller->aiController = true;
    Key(KeyCode::W, true);
    Frame(30);
    EXPECT_EQ(car_.controller->gasInput, 0.0f);
    car_.controller->aiController = false;
    car_.controller->canControl = false;
    Frame(3);
    EXPECT_EQ(car_.controller->gasInput, 0.0f);
}

TEST_F(DriveButtonsTest, HandbrakeHeldByGameOverFlagAndControlsHideAndShow) {
    // The flag gives full handbrake with no button touched.
    db_->isHandBreakByGameOver = true;
    Frame();
    EXPECT_EQ(car_.controller->handbrakeInput, 1.0f);
    db_->disableControlles();
    EXPECT_FALSE(db_->gasButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->handbrakeButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->gearButton->activeSelf());
    db_->enableControlles();
    EXPECT_TRUE(db_->gasButton->gameObject()->activeSelf());
    EXPECT_TRUE(db_->handbrakeButton->gameObject()->activeSelf()) << "the handbrake never comes back";
    // The argument is the state wanted: false switches the extra controls off.
    db_->DisableOtherControls(false);
    EXPECT_FALSE(db_->otherControls[0]->activeSelf());
}

TEST_F(DriveButtonsTest, ButtonInputRisesAtSensitivityAndFallsAtGravity) {
    TouchDown(db_->brakeButton);
    Frame(5);
    EXPECT_NEAR(db_->brakeInput, 5 * 3.0f / 50, 1e-4f);
    TouchUp(db_->brakeButton);
    Frame(1);
    EXPECT_NEAR(db_->brakeInput, 5 * 3.0f / 50 - 5.0f / 50, 1e-4f);
}

TEST_F(DriveButtonsTest, ATouchOnTheGasButtonPressesItAndDrivesTheCar) {
    TouchDown(db_->gasButton);
    // Two seconds: the input is full after 17 frames and the car gathers speed in the rest. On
    // release the input loses 0.1 a frame, so 20 frames are twice what it needs to reach zero.
    Frame(100);
    EXPECT_TRUE(db_->gasButton->isPressed());
    EXPECT_EQ(car_.controller->gasInput, 1.0f);
    EXPECT_GT(car_.controller->speed, 15.0f);
    TouchUp(db_->gasButton);
    Frame(20);
    EXPECT_FALSE(db_->gasButton->isPressed());
    EXPECT_EQ(car_.controller->gasInput, 0.0f);
}

// ---- the desktop: keys and a gamepad press the on-screen buttons ------------------

enum class Which { Gas, Brake, Left, Right, Handbrake, Nitro };
// One physical control and the button it should press. Exactly one of key, pad and axis is set;
// the other two hold the value that means unused.
struct BindingCase {
    const char* name;
    KeyCode key;        // None: not a key
    GamepadButton pad;  // Count: not a gamepad button
    GamepadAxis axis;   // Count: not a gamepad axis
    Which button;
};
class KeyBindingTest : public DriveButtonsTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    // Looked up when called, because the buttons exist only after SetUp has run, later than the
    // parameter table is built.
    Button* Target() {
        switch (GetParam().button) {
            case Which::Gas: return db_->gasButton;
            case Which::Brake: return db_->brakeButton;
            case Which::Left: return db_->leftButton;
            case Which::Right: return db_->rightButton;
            case Which::Handbrake: return db_->handbrakeButton;
            case Which::Nitro: return db_->NOSButton;
        }
        return nullptr;
    }
    // Changes only the input that the case uses. An axis is pushed to its positive end, so the
    // stick case covers steering right and not left.
    void Hold(bool down) {
        const BindingCase& c = GetParam();
        if (c.key != KeyCode::None) Key(c.key, down);
        if (c.pad != GamepadButton::Count) input_->InjectGamepadButton(c.pad, down);
        if (c.axis != GamepadAxis::Count) input_->InjectGamepadAxis(c.axis, down ? 1.0f : 0.0f);
    }
};

TEST_P(KeyBindingTest, PressesTheOnScreenButtonWhileHeld) {
    Hold(true);
    Frame(10);
    EXPECT_TRUE(Target()->isPressed());
    // Ten frames at 0.06 give 0.6, so 0.4 leaves some room for the frame in which the press
    // arrives.
    EXPECT_GT(Target()->inputValue(), 0.4f);
    // The remaining buttons are checked too, so a control bound to two buttons at once would fail.
    for (Button* other : {db_->gasButton, db_->brakeButton, db_->leftButton, db_->rightButton,
                          db_->handbrakeButton, db_->NOSButton})
        if (other != Target()) {
            EXPECT_FALSE(other->isPressed()) << other->name();
        }
    Hold(false);
    Frame();
    EXPECT_FALSE(Target()->isPressed());
}

// The adapter reads every control once a frame from the input system it finds:
// only the bound one reads as held, and not once it is let go.
TEST_P(KeyBindingTest, OnlyTheBoundControlReadsAsHeld) {
    Hold(true);
    Frame();
    // The button's position in Which is used as the adapter's control number, so the two enums
    // must keep the same order.
    const auto bound = DesktopDriveInput::Control(int(GetParam().button));
    for (int i = 0; i < DesktopDriveInput::ControlCount; ++i) {
        const auto control = DesktopDriveInput::Control(i);
        EXPECT_EQ(DesktopDriveInput::Held(*input_, control), control == bound) << i;
    }
    Hold(false);
    Frame();
    EXPECT_FALSE(DesktopDriveInput::Held(*input_, bound));
}

// These three helpers fill in the unused markers, so each row of the table names only the input it
// tests.
constexpr BindingCase KeyCase(const char* n, KeyCode k, Which w) { return {n, k, GamepadButton::Count, GamepadAxis::Count, w}; }
constexpr BindingCase PadCase(const char* n, GamepadButton b, Which w) { return {n, KeyCode::None, b, GamepadAxis::Count, w}; }
constexpr BindingCase AxisCase(const char* n, GamepadAxis a, Which w) { return {n, KeyCode::None, GamepadButton::Count, a, w}; }

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Bindings, KeyBindingTest,
    ::testing::Values(KeyCase("W", KeyCode::W, Which::Gas), KeyCase("Up", KeyCode::UpArrow, Which::Gas),
                      KeyCase("S", KeyCode::S, Which::Brake), KeyCase("Down", KeyCode::DownArrow, Which::Brake),
                      KeyCase("A", KeyCode::A, Which::Left), KeyCase("RightArrow", KeyCode::RightArrow, Which::Right),
                      KeyCase("Space", KeyCode::Space, Which::Handbrake),
                      KeyCase("Shift", KeyCode::LeftShift, Which::Nitro),
                      AxisCase("PadTrigger", GamepadAxis::RightTrigger, Which::Gas),
                      PadCase("PadB", GamepadButton::B, Which::Brake),
                      PadCase("PadX", GamepadButton::X, Which::Handbrake),
                      PadCase("PadY", GamepadButton::Y, Which::Nitro),
                      AxisCase("PadStickRight", GamepadAxis::LeftX, Which::Right)),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(DriveButtonsTest, AKeyPressMovesTheCarsGasInputThroughTheGasButton) {
    Key(KeyCode::UpArrow, true);
    Frame(3);
    EXPECT_TRUE(db_->gasButton->isPressed());
    EXPECT_GT(db_->gasInput, 0.0f);
    // After three frames the input is still rising, so equality here shows that the car gets the
    // button's own value and not a separate one derived from the key.
    EXPECT_EQ(car_.controller->gasInput, db_->gasButton->inputValue());
    Frame(50);
    EXPECT_EQ(car_.controller->gasInput, 1.0f);
    EXPECT_GT(car_.controller->speed, 5.0f);
}

TEST_F(DriveButtonsTest, AButtonForcedUpStaysUpUntilTheKeyIsPressedAgain) {
    Key(KeyCode::LeftShift, true);
    Frame(5);
    ASSERT_TRUE(db_->NOSButton->isPressed());
    // What the nitro gauge does when it runs dry: the press is taken away.
    db_->NOSButton->OnPointerUp(CentreOf(db_->NOSButton), true, false);
    // The key is still down for these five frames. The button stays up because a press follows
    // from the key going down, not from its being held.
    Frame(5);
    EXPECT_FALSE(db_->NOSButton->isPressed());
    Key(KeyCode::LeftShift, false);
    // Controls are read once a frame, so the release needs a frame of its own; without it the key
    // would seem to have been held all along and the new press would be missed.
    Frame();
    Key(KeyCode::LeftShift, true);
    Frame();
    EXPECT_TRUE(db_->NOSButton->isPressed());
}

// Finger and key press the same button. Letting go of the key must not end a press that the finger
// still holds.
TEST_F(DriveButtonsTest, ReleasingAKeyLeavesAFingersPressAlone) {
    TouchDown(db_->gasButton);
    Frame();
    Key(KeyCode::W, true);
    Frame();
    Key(KeyCode::W, false);
    Frame();
    EXPECT_TRUE(db_->gasButton->isPressed());
}
