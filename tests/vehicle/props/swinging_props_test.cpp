// Decoration props: the pendulum swing, the spin, the orbit round a moving
// target, the sine swing with its random start, and detaching at creation.
#include "platform/runtime/runtime.h"
#include "vehicle/props/parentnull.h"
#include "vehicle/props/rotate_arround.h"
#include "vehicle/props/rotate_go.h"
#include "vehicle/props/rotator.h"
#include "vehicle/props/sin_wave_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Signed turn in degrees of a rotation about a single axis.
float SignedTurn(Quat q, Vec3 axis) {
    // The dot product is the signed sine of half the angle and w its cosine, so atan2 yields the
    // half angle: z 0.259 with w 0.966 about Z reads as 15, doubled to 30.
    const float along = q.x * axis.x + q.y * axis.y + q.z * axis.z;
    return 2 * std::atan2(along, q.w) * Mathf::Rad2Deg;
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// With a period of 0.5 the samples fit 30 * sin(2t): the extremes fall on odd multiples of pi/4
// seconds and the zeros on even ones.
TEST(Rotator, SwingsAboutLocalZWithItsAmplitudeAndPeriod) {
    Engine engine;
    auto* pendulum = CreateGameObject("Pendulum")->AddComponent<Rotator>();
    pendulum->_Angle = 30;
    pendulum->_Period = 0.5f;  // a full swing takes pi seconds
    const float quarter = Mathf::PI / 4;
    struct Sample {
        int quarters;
        float angle;
    };
    // One pendulum runs on through all samples in tenths of a quarter. The 1e-3 slack in the loop
    // keeps rounding from adding an eleventh step, which at a zero crossing would put the angle
    // about 4.7 degrees off.
    for (const Sample s : {Sample{1, 30}, Sample{2, 0}, Sample{3, -30}, Sample{4, 0}, Sample{5, 30}}) {
        SCOPED_TRACE(s.quarters);
        while (pendulum->_Time < s.quarters * quarter - 1e-3f) engine.Frame(quarter / 10);
        const Quat q = pendulum->transform().localRotation();
        EXPECT_NEAR(SignedTurn(q, Vec3::forward()), s.angle, 0.1f);
        // For a unit quaternion w*w + z*z reaches 1 only when x and y are both zero.
        EXPECT_NEAR(std::fabs(q.w * q.w + q.z * q.z), 1, 1e-4f);  // about Z only
    }
}

TEST(Rotator, AZeroPeriodHoldsStill) {
    Engine engine;
    auto* pendulum = CreateGameObject("Pendulum")->AddComponent<Rotator>();
    pendulum->_Angle = 30;
    engine.RunFrames(10);
    const Quat q = pendulum->transform().localRotation();
    // _Period was left at its default. Time divided by zero would reach the sine as infinity or
    // NaN and come out as NaN, so that is checked on its own.
    EXPECT_FALSE(std::isnan(q.w));
    EXPECT_EQ(q, Quat::identity());
}

TEST(RotateGO, SpinsAboutItsOwnMinusYAxis) {
    Engine engine;
    GameObject* tilted = CreateGameObject("Tilted");
    tilted->transform.SetRotation(Quat::Euler(90, 0, 0));  // pitched: its own Y is not the world's
    const Vec3 axis = tilted->transform.up();
    auto* spin = tilted->AddComponent<RotateGO>();
    EXPECT_EQ(spin->speed, 10);
    engine.RunSeconds(3, 0.05f);
    // 30 degrees about its own -Y, which is fixed in the world while it spins.
    ExpectNear(tilted->transform.up(), axis, 1e-3f);
    // Multiplying by the inverse of the start pose on the right leaves the turn made since then,
    // in world axes: 3 s at 10 degrees per second, negative because the spin is about -Y.
    const Quat turn = tilted->transform.rotation() * Quat::Euler(90, 0, 0).Inverse();
    EXPECT_NEAR(SignedTurn(turn, axis), -30, 0.2f);
}

TEST(RotateArround, FacesItsTargetAndOrbitsWhereverTheTargetIsNow) {
    Engine engine;
    GameObject* target = CreateGameObject("Target");
    GameObject* moon = CreateGameObject("Moon");
    moon->transform.SetPosition({10, 0, 0});
    auto* orbit = moon->AddComponent<RotateArround>();
    orbit->target = target;
    // A frame of zero length lets the component face its target before the orbit has moved it.
    engine.Frame(0);
    ExpectNear(moon->transform.forward(), {-1, 0, 0});
    engine.RunSeconds(9, 0.05f);  // 90 degrees at 10 per second
    ExpectNear(moon->transform.position(), {0, 0, -10}, 0.05f);
    ExpectNear(moon->transform.forward(), {0, 0, 1}, 1e-2f);

    // The target moves: the orbit goes round its new place at the same distance.
    target->transform.SetPosition({0, 0, -30});
    // The move leaves the moon at z -10 and the target at z -30, so the radius is now 20, not the
    // first 10, and half a turn ends at z -50.
    engine.RunSeconds(18, 0.05f);  // another 180 degrees
    ExpectNear(moon->transform.position(), {0, 0, -50}, 0.1f);
    EXPECT_NEAR(Vec3::Distance(moon->transform.position(), target->transform.position()), 20, 0.05f);
}

TEST(SinWaveRotation, SwingsOnlyAboutEnabledAxesBetweenMinusAndPlusMax) {
    Engine engine;
    GameObject* sign = CreateGameObject("Sign");
    auto* wave = sign->AddComponent<SinWaveRotation>();
    wave->enableVector = {0, 1, 0};
    EXPECT_EQ(wave->speed, 2);
    EXPECT_EQ(wave->maxRotation, 45);
    EXPECT_TRUE(wave->isStarted);
    // s = sin(2t): +max at pi/4, back through 0 at pi/2, -max at 3pi/4, period pi.
    struct Sample {
        float t, yaw;
    };
    // Forty steps make pi seconds, so the samples land on frames 10, 20, 30 and 50.
    const float step = Mathf::PI / 40;
    for (const Sample s : {Sample{Mathf::PI / 4, 45}, Sample{Mathf::PI / 2, 0}, Sample{3 * Mathf::PI / 4, -45},
                           Sample{5 * Mathf::PI / 4, 45}}) {
        SCOPED_TRACE(s.t);
        while (Time::time < s.t - 1e-3f) engine.Frame(step);
        const Quat q = sign->transform.localRotation();
        EXPECT_NEAR(SignedTurn(q, Vec3::up()), s.yaw, 0.2f);
        EXPECT_NEAR(q.x, 0, 1e-4f);
        EXPECT_NEAR(q.z, 0, 1e-4f);
    }
}

TEST(SinWaveRotation, ARandomStartWaitsUpToTwoSeconds) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        Engine engine;
        Random::InitState(seed);
        GameObject* sign = CreateGameObject("Sign");
        auto* wave = sign->AddComponent<SinWaveRotation>();
        wave->enableVector = {1, 0, 0};
        wave->IsRandomStart = true;
        // The first frame runs with IsRandomStart already set, so the wait begins here without
        // using up any time.
        engine.Frame(0);
        EXPECT_FALSE(wave->isStarted);
        float startedAt = -1;
        // Sixty frames of 0.05 cover 3 s, longer than the longest wait. If the swing never starts,
        // startedAt stays -1 and the lower bound below fails. The upper bound allows one frame
        // past 2 s.
        for (int f = 0; f < 60 && startedAt < 0; ++f) {
            EXPECT_EQ(sign->transform.localRotation(), Quat::identity());
            engine.Frame(0.05f);
            if (wave->isStarted) startedAt = Time::time;
        }
        EXPECT_GE(startedAt, 0.0f);
        EXPECT_LE(startedAt, 2.05f);
        engine.Frame(0.05f);
        EXPECT_NE(sign->transform.localRotation(), Quat::identity());
    }
}

TEST(parentnull, LeavesItsParentAtCreationKeepingItsWorldPose) {
    Engine engine;
    auto parent = std::make_unique<GameObject>("Crane");
    parent->transform.SetPosition({5, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    GameObject* hook = parent->CreateChild("Hook");
    hook->transform.SetLocalPosition({0, 0, 2});
    hook->AddComponent<parentnull>();
    GameObject* crane = Instantiate(std::move(parent));
    engine.RunFrames(1);
    EXPECT_EQ(hook->parent(), nullptr);
    // The crane's 90 degree yaw turns the local offset (0, 0, 2) into (2, 0, 0), which added to
    // the crane at x 5 gives 7. Moving the crane afterwards must not change it.
    ExpectNear(hook->transform.position(), {7, 0, 0});
    EXPECT_NEAR(hook->transform.eulerAngles().y, 90, 0.1f);
    crane->transform.SetPosition({100, 0, 0});
    engine.RunFrames(1);
    ExpectNear(hook->transform.position(), {7, 0, 0});
}

}  // namespace
