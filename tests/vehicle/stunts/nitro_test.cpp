// The HUD nitro gauge on the "NOS" button, the kick it arms in the vehicle's
// nitro step, and the vehicle's nitro look.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "platform/vehicle/motion_blur.h"
#include "platform/vehicle/chase_camera.h"
#include "vehicle/nitro_kick.h"
#include "vehicle/nos_controller.h"

using namespace engine;
using stunt_test::StuntTest;

// Builds a nitro gauge on a bare button, presses and releases that button as the input system
// would, and steps frames to see what the gauge, the kick and the car's nitro look make of it.
// Gauge() comes first, since Press() and Release() act on the button it stores. The later fixtures
// add a car and a manager, yet never hand the gauge to the kick or the look, so these tests also
// cover how a press and the fill level reach them. NosPress::isNos and NosPress::pressings are
// static and thus shared by every gauge.
class NitroTest : public StuntTest {
protected:
    NosPress* Gauge(float fill) {
        GameObject* nos = CreateGameObject("NOS");
        button_ = nos->AddComponent<Button>();
        auto* press = nos->AddComponent<NosPress>();
        press->Image = CreateGameObject("Gauge")->AddComponent<Image>();
        press->Image2 = CreateGameObject("Gauge2")->AddComponent<Image>();
        // Both images start at the same fill because the tests expect the second to mirror the
        // first exactly.
        press->Image->fillAmount = press->Image2->fillAmount = fill;
        return press;
    }
    void Press() { button_->OnPointerDown(0, {}); }
    void Release() { button_->OnPointerUp({}, true, true); }
    Button* button_ = nullptr;
};

// ---- the gauge's empty point

struct EmptyCase {
    const char* name;
    float fill;
    bool isNos;
    // Also decides the expected drain: a button let go in the frame costs the gauge nothing.
    bool stillPressed;
};
class GaugeEmptyTest : public NitroTest, public ::testing::WithParamInterface<EmptyCase> {};

// The two flags part at the limit: exactly 0.05 still counts as nitro (isNos) but already lets the
// button go, while 0.049 fails both.
TEST_P(GaugeEmptyTest, AtOrBelow005TheButtonIsLetGoInTheSameFrame) {
    NosPress* gauge = Gauge(GetParam().fill);
    // A frame before the press leaves the fill alone, as a new gauge also waits out its pause
    // before refilling.
    Frames(1, 1.0f / 60);
    Press();
    ASSERT_TRUE(NosPress::pressings);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(NosPress::isNos, GetParam().isNos);
    EXPECT_EQ(button_->isPressed(), GetParam().stillPressed);
    EXPECT_EQ(NosPress::pressings, GetParam().stillPressed);
    // At 0.2 a second, one frame of 1/60 s takes 0.0033, so 0.06 falls to about 0.0567; 0.05 and
    // 0.049 must stay as they were.
    float drained = GetParam().stillPressed ? 0.2f / 60 : 0;
    EXPECT_NEAR(gauge->Image->fillAmount, GetParam().fill - drained, 1e-6f);
    EXPECT_EQ(gauge->Image2->fillAmount, gauge->Image->fillAmount);
}

INSTANTIATE_TEST_SUITE_P(Gauge, GaugeEmptyTest,
                         ::testing::Values(EmptyCase{"exactly005", 0.05f, true, false},
                                           EmptyCase{"below005", 0.049f, false, false},
                                           EmptyCase{"above005", 0.06f, true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(NitroTest, HoldingDrainsAFullGaugeInFiveSecondsThenLetsGo) {
    NosPress* gauge = Gauge(1);
    Frames(1);
    Press();
    Frames(125);  // 2.5 s
    EXPECT_NEAR(gauge->Image->fillAmount, 0.5f, 0.01f);
    EXPECT_TRUE(button_->isPressed());
    // 255 frames in all, some 17 past the release. That is still inside the 33-frame pause, so
    // refilling cannot yet have lifted the gauge over 0.05.
    Frames(130);
    EXPECT_FALSE(button_->isPressed());
    EXPECT_FALSE(NosPress::pressings);
    EXPECT_LE(gauge->Image->fillAmount, 0.05f);
    // Pressing again on an empty gauge is let go at once.
    Press();
    Frames(1);
    EXPECT_FALSE(button_->isPressed());
}

// The parameter is the frame time in seconds.
class RefillPauseTest : public NitroTest, public ::testing::WithParamInterface<float> {};

// The pause is counted in frames, not time: 33 frames last 0.55 s at 60 fps and 1.1 s at 30 fps,
// and both must hold the fill exactly. Only the refill itself scales with the frame time.
TEST_P(RefillPauseTest, RefillingStartsOn34thFrameAfterReleaseAtAnyFrameRate) {
    float dt = GetParam();
    NosPress* gauge = Gauge(0.5f);
    Frames(1, dt);
    Press();
    Frames(1, dt);
    Release();
    float held = gauge->Image->fillAmount;
    Frames(33, dt);
    EXPECT_EQ(gauge->Image->fillAmount, held);
    Frames(1, dt);
    EXPECT_NEAR(gauge->Image->fillAmount, held + 0.2f * dt, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RefillPauseTest, ::testing::Values(1.0f / 60, 1.0f / 30));

TEST_F(NitroTest, RefillTakesFiveSecondsAndStopsFull) {
    NosPress* gauge = Gauge(0.05f);
    // The button is never pressed here, so the pause applies to a fresh gauge too; without it the
    // fill would reach about 0.69 rather than 0.55.
    Frames(34 + 125);  // the pause, then 2.5 s
    EXPECT_NEAR(gauge->Image->fillAmount, 0.05f + 0.5f, 0.01f);
    Frames(300);
    // Exact equality, because the fill has to be clamped at 1: the missing 0.45 takes about 113
    // frames and the other frames must add nothing.
    EXPECT_EQ(gauge->Image->fillAmount, 1.0f);
    EXPECT_EQ(gauge->Image2->fillAmount, 1.0f);
}

// ---- the kick: one per press, at the first boosting physics step

class KickTest : public NitroTest {
protected:
    void SetUp() override {
        NitroTest::SetUp();
        Floor(4000);
        car_ = vehicle_test::SpawnCar({0, 0.4f, 0});
        kick_ = car_.root->AddComponent<NitroKick>();
        Manager(car_.root);
        Gauge(1);
        Frames(50);
        car_.controller->gasInput = 1;
        Frames(100);  // rolling
    }
    // Physics steps in the next n frames whose forward speed jumped by a kick.
    int Kicks(int n) {
        int kicks = 0;
        for (int i = 0; i < n; ++i) {
            float before = Vec3::Dot(car_.body->velocity(), car_.root->transform.forward());
            Frames(1);
            float after = Vec3::Dot(car_.body->velocity(), car_.root->transform.forward());
            // A kick adds about 450 x 0.02 = 9 m/s in one step. The bar sits at 60% of that, 5.4
            // m/s, which leaves room for losses yet stays above what plain boosting gains in a
            // step.
            if (after - before > 450 * 0.02f * 0.6f) ++kicks;
        }
        return kicks;
    }
    vehicle_test::CarParts car_;
    NitroKick* kick_ = nullptr;
};

TEST_F(KickTest, EachPressGivesOneKickWhileBoosting) {
    car_.controller->boostInput = 3;
    EXPECT_EQ(Kicks(10), 0);  // boosting without a press
    Press();
    // False means armed: the press clears the flag, and the step that kicks sets it again.
    EXPECT_FALSE(kick_->check);
    EXPECT_EQ(Kicks(40), 1);
    EXPECT_TRUE(kick_->check);
    // Letting go and pressing again arms a second kick. Holding for 40 frames used only 0.16 of
    // the full gauge, so this press is not let go as empty.
    Release();
    Press();
    EXPECT_EQ(Kicks(40), 1);
}

struct KickCase {
    const char* name;
    float boost, gas, nitro;
    bool kicks;
};
class KickConditionTest : public KickTest, public ::testing::WithParamInterface<KickCase> {};

// A press with the conditions unmet must leave the kick unspent, hence check is expected to stay
// false. No frame runs between the press and the inputs, so the single step counted sees the
// case's values.
TEST_P(KickConditionTest, OnlyARealBoostKicks) {
    Press();
    car_.controller->boostInput = GetParam().boost;
    car_.controller->gasInput = GetParam().gas;
    car_.controller->nitroAmount = GetParam().nitro;
    car_.controller->useNitro = false;  // hold the amount where the case puts it
    // With the refill running, the case at exactly 5 could creep over the limit before the kick is
    // decided.
    car_.controller->nitroRefillPerSecond = 0;
    EXPECT_EQ(Kicks(1), GetParam().kicks ? 1 : 0);
    EXPECT_EQ(kick_->check, GetParam().kicks);
}

// The first three cases each fail on one value only: boost must exceed 1.5, gas must reach 0.8 and
// nitro must exceed 5. The last sits just inside all three limits at once.
INSTANTIATE_TEST_SUITE_P(Conditions, KickConditionTest,
                         ::testing::Values(KickCase{"boostAt1_5", 1.5f, 1, 100, false},
                                           KickCase{"gasBelow0_8", 3, 0.79f, 100, false},
                                           KickCase{"nitroAt5", 3, 1, 5, false},
                                           KickCase{"justEnough", 1.51f, 0.8f, 5.1f, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- flames and motion blur

struct LookCase {
    const char* name;
    float boost;
    float fill;
    bool shown;
};
class NitroLookTest : public NitroTest, public ::testing::WithParamInterface<LookCase> {};

// The controller is given only its flames; it has to find the car above it and the blur on the
// camera under the chase rig by itself.
TEST_P(NitroLookTest, FlamesAndBlurOnlyWhileBoostingWithGaugeLeft) {
    vehicle_test::CarParts car = HeldCar({0, 10, 0});
    Manager(car.root);
    GameObject* rig = CreateGameObject("ChaseCamera");
    rig->AddComponent<ChaseCamera>();
    GameObject* camera = rig->CreateChild("Camera");
    auto* blur = camera->AddComponent<MotionBlur>();
    GameObject* flames = car.root->CreateChild("Flames");
    auto* nos = car.root->CreateChild("Nos")->AddComponent<NosController>();
    nos->nosParticles = flames;
    Gauge(GetParam().fill);
    car.controller->boostInput = GetParam().boost;
    Frames(2);
    EXPECT_EQ(nos->carController, car.controller);
    EXPECT_EQ(nos->motionBlur, blur);
    EXPECT_EQ(flames->activeSelf(), GetParam().shown);
    EXPECT_EQ(blur->enabled(), GetParam().shown);
}

// Flames need less boost than the kick: 1.2 shows them, though it is under the kick's 1.5. The
// 0.04 gauge is below the 0.05 empty point, so even a boost of 3 shows nothing.
INSTANTIATE_TEST_SUITE_P(Look, NitroLookTest,
                         ::testing::Values(LookCase{"boosting", 1.2f, 1, true},
                                           LookCase{"notBoosting", 1, 1, false},
                                           LookCase{"emptyGauge", 3, 0.04f, false}),
                         [](const auto& i) { return std::string(i.param.name); });
