// The five driver aids, each switched on alone against a car with every aid
// off, in the situation it is there for: ABS under full brake, TCS under full
// gas from rest, ESP and the steering helper in a hard turn at speed, and the
// traction helper in a handbrake slide.
#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"

#include "platform/vehicle/vehicle_settings.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using physics_test::PhysicsTest;

namespace {
enum class Aid { None, ABS, TCS, ESP, SteeringHelper, TractionHelper };

void OnlyAid(VehicleController& c, Aid aid) {
    c.ABS = aid == Aid::ABS;
    c.TCS = aid == Aid::TCS;
    c.ESP = aid == Aid::ESP;
    c.steeringHelper = aid == Aid::SteeringHelper;
    c.tractionHelper = aid == Aid::TractionHelper;
}
}  // namespace

class DriverAidsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        VehicleSettings::isResetting = false;
        Floor(2000);
        car_ = {};
        Spawn(1.0f);
    }
    // A fresh car; rearGrip < 1 makes a tail-happy car that oversteers.
    void Spawn(float rearGrip) {
        // Each car on its own lane: the last one is only gone at the end of the frame.
        if (car_.root) Destroy(car_.root);
        auto car = vehicle_test::BuildCar();
        car->transform.SetPosition({lane_, 0.4f, -800});
        lane_ += 60;
        for (const char* n : {"Wheels/Wheel_RL", "Wheels/Wheel_RR"})
            car->FindChild(n)->GetComponent<WheelCollider>()->sidewaysFriction.stiffness = rearGrip;
        car_.controller = car->GetComponent<VehicleController>();
        car_.body = car->GetComponent<Rigidbody>();
        car_.root = Instantiate(std::move(car));
        OnlyAid(*car_.controller, Aid::None);
        Step(50);
    }
    // Up to `kmh` on full gas with every aid off, then the aid under test on.
    void RunUpTo(float kmh, Aid aid) {
        car_.controller->gasInput = 1;
        engine_->RunUntil([&] { return car_.controller->speed >= kmh; }, 1500, 0.02f);
        car_.controller->gasInput = 0;
        OnlyAid(*car_.controller, aid);
    }
    VehicleController& c() { return *car_.controller; }
    vehicle_test::CarParts car_;
    float lane_ = -900;
};

// Share of braking steps with a front wheel locked (turning at under a third
// of the road speed) while the car still moves.
float LockedShare(VehicleController& c, const std::function<void(int)>& step) {
    int locked = 0, moving = 0;
    for (int i = 0; i < 100 && c.speed > 10; ++i) {
        step(1);
        WheelHit hit;
        if (!c.frontLeftWheel->GetGroundHit(hit)) continue;
        ++moving;
        if (hit.forwardSlip < -0.66f) ++locked;
    }
    return moving ? float(locked) / moving : 0;
}

TEST_F(DriverAidsTest, ABSKeepsTheWheelsTurningUnderFullBrake) {
    RunUpTo(80, Aid::None);
    c().brakeInput = 1;
    EXPECT_GT(LockedShare(c(), [&](int n) { Step(n); }), 0.8f);  // without it they lock
    Spawn(1.0f);
    RunUpTo(80, Aid::ABS);
    c().brakeInput = 1;
    EXPECT_LT(LockedShare(c(), [&](int n) { Step(n); }), 0.05f);
    EXPECT_TRUE(c().ABSAct);
}

// Largest forward slip of a driven wheel in the first second of full gas, and the speed reached.
std::pair<float, float> LaunchSlip(VehicleController& c, const std::function<void()>& step) {
    c.gasInput = 1;
    float slip = 0;
    for (int i = 0; i < 50; ++i) {
        step();
        WheelHit hit;
        if (c.rearLeftWheel->GetGroundHit(hit)) slip = std::max(slip, hit.forwardSlip);
    }
    return {slip, c.speed};
}

TEST_F(DriverAidsTest, TCSLimitsWheelSpinOnFullGasAndLaunchesFaster) {
    auto [spinOff, speedOff] = LaunchSlip(c(), [&] { Step(); });
    Spawn(1.0f);
    OnlyAid(c(), Aid::TCS);
    auto [spinOn, speedOn] = LaunchSlip(c(), [&] { Step(); });
    EXPECT_GT(spinOff, 1.0f);
    EXPECT_LT(spinOn, c().TCSThreshold + 0.05f);
    EXPECT_GT(speedOn, speedOff);
}

struct TurnResult {
    float peakYaw = 0;   // rad/s
    float sideSlip = 0;  // sum over the turn of the sideways speed, m/s
    bool espActed = false;
};

class HardTurnTest : public DriverAidsTest {
protected:
    // Two seconds of full right lock at 100 km/h on a little gas.
    TurnResult HardTurn(float rearGrip, Aid aid) {
        Spawn(rearGrip);
        RunUpTo(100, aid);
        c().gasInput = 0.3f;
        c().steerInput = 1;
        TurnResult r;
        for (int i = 0; i < 100; ++i) {
            Step();
            r.peakYaw = std::max(r.peakYaw, std::fabs(Vec3::Dot(car_.body->angularVelocity(), car_.root->transform.up())));
            r.sideSlip += std::fabs(Vec3::Dot(car_.body->velocity(), car_.root->transform.right()));
            r.espActed = r.espActed || c().ESPAct;
        }
        return r;
    }
};

TEST_F(HardTurnTest, ESPBrakesAgainstTheSpinOfATailHappyCar) {
    TurnResult off = HardTurn(0.6f, Aid::None);
    TurnResult on = HardTurn(0.6f, Aid::ESP);
    EXPECT_TRUE(on.espActed);
    EXPECT_LT(on.peakYaw, off.peakYaw * 0.9f);
}

TEST_F(HardTurnTest, ESPLeavesACarThatHoldsItsLineAlone) {
    // Full lock at speed asks for more turn than the tyres give: that is no
    // reason to brake a wheel (braking it would start the spin ESP is for).
    TurnResult off = HardTurn(1.0f, Aid::None);
    TurnResult on = HardTurn(1.0f, Aid::ESP);
    EXPECT_FALSE(on.espActed);
    EXPECT_NEAR(on.peakYaw, off.peakYaw, 0.05f);
}

TEST_F(HardTurnTest, SteeringHelperPullsTheVelocityTowardsTheHeading) {
    for (float grip : {1.0f, 0.6f}) {
        TurnResult off = HardTurn(grip, Aid::None);
        TurnResult on = HardTurn(grip, Aid::SteeringHelper);
        EXPECT_LT(on.sideSlip, off.sideSlip * 0.9f) << "rear grip " << grip;
    }
}

TEST_F(DriverAidsTest, TractionHelperDampsTheYawOfAHandbrakeSlide) {
    auto slide = [&](Aid aid) {
        Spawn(1.0f);
        RunUpTo(70, aid);
        c().steerInput = 1;
        c().handbrakeInput = 1;
        float peak = 0;
        for (int i = 0; i < 75; ++i) {
            Step();
            peak = std::max(peak, std::fabs(Vec3::Dot(car_.body->angularVelocity(), car_.root->transform.up())));
        }
        return peak;
    };
    float off = slide(Aid::None);
    float on = slide(Aid::TractionHelper);
    EXPECT_GT(off, 2.0f);
    EXPECT_LT(on, off * 0.6f);
}
