// On-screen driving controls: layout per steering mode, inputs and the feed.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "tests/vehicle/drive_controls_fixture.h"

#include "core/m_constants.h"
#include "platform/vehicle/vehicle_settings.h"

using namespace engine;
using physics_test::PhysicsTest;
using vehicle_test::FakeKeys;

class DriveButtonsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MConstants::isGameOver = false;
        VehicleSettings::useAccelerometerForSteering = false;
        VehicleSettings::useSteeringWheelForSteering = false;
        VehicleSettings::UIButtonSensitivity = 3;
        VehicleSettings::UIButtonGravity = 5;
        Floor();
        car_ = vehicle_test::SpawnCar({0, 0.4f, 0});
        db_ = vehicle_test::BuildDriveButtons(&keys_);
        Frame();
    }
    void TearDown() override {
        MConstants::isGameOver = false;
        VehicleSettings::UIButtonSensitivity = 3;
        PhysicsTest::TearDown();
    }
    void Frame(int n = 1) { engine_->RunFrames(n, 1.0f / 50); }
    // Holds a button's input at exactly `value`.
    void Hold(DriveControlButton* b, float value) {
        VehicleSettings::UIButtonSensitivity = 0;
        VehicleSettings::UIButtonGravity = 0;
        b->input = value;
    }
    FakeKeys keys_;
    vehicle_test::CarParts car_;
    DriveButtons* db_ = nullptr;
};

TEST_F(DriveButtonsTest, FirstFrameCollectsVehiclesAndShowsOtherControls) {
    EXPECT_EQ(VehicleSettings::controllerType, VehicleSettings::ControllerType::Mobile);
    ASSERT_EQ(db_->carControllers.size(), 1u);
    EXPECT_EQ(db_->carControllers[0].get(), car_.controller);
    EXPECT_TRUE(db_->otherControls[0]->activeSelf());
    EXPECT_EQ(db_->orgBrakeButtonPos, Vec3(800, 100, 0));
}

TEST_F(DriveButtonsTest, ButtonsModeFullLeftSteersMinusThreeQuarters) {
    keys_.held = {DriveKey::Left};
    Frame(40);  // the button input has reached 1
    EXPECT_NEAR(db_->leftInput, 0.75f, 1e-6f);
    EXPECT_NEAR(car_.controller->steerInput, -0.75f, 1e-6f);
    EXPECT_FALSE(db_->steeringWheel->gameObject()->activeSelf());
    EXPECT_TRUE(db_->leftButton->gameObject()->activeSelf());
}

struct NitroCase {
    float button;
    float nos;
    float gas;  // what the vehicle is given, with the gas button released
};
class NitroInputTest : public DriveButtonsTest, public ::testing::WithParamInterface<NitroCase> {};

TEST_P(NitroInputTest, NitroButtonGivesBoostAndForcesGasAboveOne) {
    Hold(db_->NOSButton, GetParam().button);
    Frame();
    EXPECT_NEAR(db_->NOSInput, GetParam().nos, 1e-5f);
    EXPECT_NEAR(car_.controller->boostInput, GetParam().nos, 1e-5f);
    EXPECT_EQ(car_.controller->gasInput, GetParam().gas);
}

INSTANTIATE_TEST_SUITE_P(Nitro, NitroInputTest,
                         ::testing::Values(NitroCase{0.2f, 1.0f, 0.0f}, NitroCase{0.5f, 1.5f, 1.0f},
                                           NitroCase{1.0f, 3.0f, 1.0f}, NitroCase{0.0f, 1.0f, 0.0f}));

TEST_F(DriveButtonsTest, WheelSwitchWhileTiltIsOnTakesOverNextFrame) {
    db_->ChangeController(1);
    Frame();
    EXPECT_EQ(db_->brakeButton->transform().position(), Vec3(100, 100, 0));  // the left button's spot
    EXPECT_FALSE(db_->leftButton->gameObject()->activeSelf());
    VehicleSettings::useSteeringWheelForSteering = true;  // the menu sets it; tilt still on
    Frame();
    EXPECT_FALSE(VehicleSettings::useAccelerometerForSteering);
    EXPECT_TRUE(db_->steeringWheel->gameObject()->activeSelf());
    EXPECT_EQ(db_->brakeButton->transform().position(), Vec3(780, 120, 0));
    EXPECT_FALSE(db_->leftButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->rightButton->gameObject()->activeSelf());
}

TEST_F(DriveButtonsTest, BackToButtonsShowsLeftAndRightAndMovesTheBrake) {
    db_->ChangeController(2);
    Frame();
    db_->ChangeController(0);
    Frame();
    EXPECT_TRUE(db_->leftButton->gameObject()->activeSelf());
    EXPECT_TRUE(db_->rightButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->steeringWheel->gameObject()->activeSelf());
    db_->ChangeController(7);  // unknown: nothing changes
    EXPECT_FALSE(VehicleSettings::useSteeringWheelForSteering || VehicleSettings::useAccelerometerForSteering);
}

TEST_F(DriveButtonsTest, SteeringSumsButtonsWheelTiltAndTheSecondaryInput) {
    db_->ChangeController(1);
    keys_.tilt = 0.1f;
    car_.controller->secondarySteerInput = 0.3f;
    Frame();
    EXPECT_NEAR(car_.controller->steerInput, 0.1f * VehicleSettings::gyroSensitivity + 0.3f, 1e-5f);
}

TEST_F(DriveButtonsTest, AfterTheRunEndsNoInputIsWritten) {
    keys_.held = {DriveKey::Gas};
    Frame(30);
    float gas = car_.controller->gasInput;
    EXPECT_GT(gas, 0.9f);
    MConstants::isGameOver = true;
    keys_.held.clear();
    car_.controller->gasInput = 0.42f;
    Frame(30);
    EXPECT_EQ(car_.controller->gasInput, 0.42f);
}

TEST_F(DriveButtonsTest, ComputerDrivenAndUncontrolledVehiclesAreNotFed) {
    car_.controller->aiController = true;
    keys_.held = {DriveKey::Gas};
    Frame(30);
    EXPECT_EQ(car_.controller->gasInput, 0.0f);
    car_.controller->aiController = false;
    car_.controller->canControl = false;
    Frame(3);
    EXPECT_EQ(car_.controller->gasInput, 0.0f);
}

TEST_F(DriveButtonsTest, HandbrakeHeldByGameOverFlagAndControlsHideAndShow) {
    db_->isHandBreakByGameOver = true;
    Frame();
    EXPECT_EQ(car_.controller->handbrakeInput, 1.0f);
    db_->disableControlles();
    EXPECT_FALSE(db_->gasButton->gameObject()->activeSelf());
    EXPECT_FALSE(db_->gearButton->activeSelf());
    db_->enableControlles();
    EXPECT_TRUE(db_->gasButton->gameObject()->activeSelf());
    db_->DisableOtherControls(false);
    EXPECT_FALSE(db_->otherControls[0]->activeSelf());
}

TEST_F(DriveButtonsTest, ButtonInputRisesAtSensitivityAndFallsAtGravity) {
    keys_.held = {DriveKey::Brake};
    Frame(5);
    EXPECT_NEAR(db_->brakeInput, 5 * 3.0f / 50, 1e-4f);
    keys_.held.clear();
    Frame(1);
    EXPECT_NEAR(db_->brakeInput, 5 * 3.0f / 50 - 5.0f / 50, 1e-4f);
}
