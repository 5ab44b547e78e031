// Particle emission, lifetime and play state; animator states, parameters,
// transitions and keyframes.
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/runtime.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine::Vec3;

// Feeds time to particle systems and animators in small steps and checks the state they report
// back. The particle fixture builds a bare object with no engine, so its tests advance it by
// calling Simulate themselves. The frame-log, play-on-awake and animator tests create an Engine
// and let RunFrames or RunSeconds drive the components. Expected values come from rate, lifetime,
// speed and key arithmetic, with tolerances where frame steps blur the result and exact equality
// where two runs must match.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the game's generator at a known point, so a test does not depend on draws made by
        // earlier ones.
        engine::Random::InitState(7);
        go = std::make_unique<engine::GameObject>("Rain");
        ps = go->AddComponent<engine::ParticleSystem>();
        // Emission is left to the tests, which call Play or Emit; particles emitted unasked would
        // upset their counts.
        ps->playOnAwake = false;
    }
    // Owns the object and, through it, the component that ps points to; ps is valid only as long
    // as this is.
    std::unique_ptr<engine::GameObject> go;
    engine::ParticleSystem* ps = nullptr;
};

struct EmissionCase {
    float rate;
    float lifetime;
    float seconds;
    int expected;  // alive at the end
};

class EmissionTest : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, RateTimesTimeUpToTheLifetime) {
    ps->emissionRate = GetParam().rate;
    ps->startLifetime = GetParam().lifetime;
    ps->Play();
    // Adding 0.5 before the cast rounds to the nearest step, so 2 seconds become exactly 100 steps
    // of 0.02.
    for (int i = 0; i < int(GetParam().seconds * 50 + 0.5f); ++i) ps->Simulate(0.02f);
    // One particle of slack covers a birth or death that falls right on a step boundary.
    EXPECT_NEAR(ps->particleCount(), GetParam().expected, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, EmissionTest,
                         ::testing::Values(EmissionCase{10, 5, 1, 10}, EmissionCase{100, 0.5f, 2, 50},
                                           EmissionCase{0, 5, 1, 0}, EmissionCase{200, 10, 2, 400}));

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ps->maxParticles = 30;
    // Emit works without Play, and the part of the burst above the cap is dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesRunOut) {
    ps->emissionRate = 50;
    ps->startLifetime = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Half a second at 50 per second gives about 25 particles, none old enough to die yet.
    for (int i = 0; i < 25; ++i) ps->Simulate(0.02f);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    ps->Simulate(0.5f);
    EXPECT_LE(ps->particleCount(), alive);
    // By now 1.1 s have passed since Stop, more than the 1 s lifetime, so even the youngest
    // particle has expired.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Emit(3);
    // Passing true removes live particles at once, where the plain Stop above let them age out.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesLeaveAlongForwardAtStartSpeed) {
    // With no cone angle and no radius the particle starts at the object and flies exactly along
    // forward, so its path can be computed.
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = 40;  // the booster's "on" speed
    ps->startSize = 0.3f;
    go->transform.SetPosition({1, 2, 3});
    go->transform.SetEulerAngles({90, 0, 0});  // forward turned to point down
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    Vec3 p = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(p.x, 1, 1e-3f);
    // 40 units per second for 0.5 s is 20 units, taken off the starting height of 2.
    EXPECT_NEAR(p.y, 2 - 20, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-3f);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 0.3f);
}

TEST_F(ParticleTest, PausedSystemsDoNotMove) {
    ps->startSpeed = 10;
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->Play();
    ps->Emit(1);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    // A whole second is offered to the paused system, yet the particle's age must stay exactly 0.
    ps->Simulate(1);
    EXPECT_EQ(ps->particles()[0].age, 0);
}

TEST_F(ParticleTest, OneShotStopsAfterItsDuration) {
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionRate = 20;
    ps->startLifetime = 0.2f;
    ps->Play();
    // One second covers the 0.5 s of emission plus the 0.2 s the last particle lives, so the
    // system has both stopped itself and emptied.
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

// The look over a particle's life, at its start, half-way and near its end.
struct LifeCase {
    // The end values multiply the start values. With endSize 3 and endAlpha 0 at half life, size
    // is 2 * 2 = 4 and opacity 0.8 * 0.5 = 0.4.
    float endSize, endAlpha, at;  // `at`: fraction of the life lived
    float size, alpha;            // as drawn then (start size 2, start opacity 0.8)
};

class LifeLookTest : public ParticleTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeLookTest, SizeAndOpacityMoveFromTheStartToTheirEndValues) {
    const LifeCase& c = GetParam();
    ps->startLifetime = 1;
    ps->startSize = 2;
    ps->startColor = {1, 0.5f, 0.2f, 0.8f};
    ps->endSize = c.endSize;
    ps->endAlpha = c.endAlpha;
    ps->Emit(1);
    // The lifetime is 1 s, so the fraction lived equals seconds: 0.9 becomes 45 steps.
    for (int i = 0; i < int(c.at * 50 + 0.5f); ++i) ps->Simulate(0.02f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].size, c.size, 1e-3f);
    EXPECT_NEAR(ps->particles()[0].color.a, c.alpha, 1e-3f);
    // Fading touches alpha alone; the colour channels keep their start values.
    EXPECT_NEAR(ps->particles()[0].color.g, 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Looks, LifeLookTest,
                         ::testing::Values(LifeCase{1, 1, 0.5f, 2, 0.8f}, LifeCase{3, 0, 0.5f, 4, 0.4f},
                                           LifeCase{0.5f, 0, 0.9f, 1.1f, 0.08f}, LifeCase{3, 0.5f, 0.2f, 2.8f, 0.72f}));

TEST_F(ParticleTest, DragSlowsAParticleAndRandomnessScattersItsSpeed) {
    ps->startSpeed = 10;
    ps->shapeAngle = 0;
    ps->drag = 2;
    ps->Emit(1);
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    // e^-2 of the speed is left after a second.
    EXPECT_NEAR(ps->particles()[0].velocity.Magnitude(), 10 * std::exp(-2.0f), 0.05f);

    // Removes the slowed particle, which would otherwise drag the minimum below the range checked
    // next.
    ps->Clear();
    ps->drag = 0;
    ps->randomness = 0.5f;
    ps->Emit(200);
    float lo = 99, hi = 0;
    for (const auto& p : ps->particles()) {
        lo = std::min(lo, p.velocity.Magnitude());
        hi = std::max(hi, p.velocity.Magnitude());
    }
    // Randomness 0.5 may take away up to half the start speed but adds nothing, so speeds lie
    // between 5 and 10.
    EXPECT_GE(lo, 5 - 1e-3f);
    EXPECT_LE(hi, 10 + 1e-3f);
    EXPECT_GT(hi - lo, 3) << "no scatter";
}

TEST_F(ParticleTest, APaletteGivesEachParticleOneOfItsColours) {
    ps->palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ps->Emit(90);
    int counts[3] = {};
    for (const auto& p : ps->particles()) {
        int k = p.color.r > 0.5f ? 0 : p.color.g > 0.5f ? 1 : 2;
        // Each palette entry's channels sum to exactly 1, so a tint or scale laid over it would
        // show here.
        ASSERT_EQ(p.color.r + p.color.g + p.color.b, 1);
        ++counts[k];
    }
    // An even split would be 30 each; 10 leaves ample room for chance.
    for (int n : counts) EXPECT_GT(n, 10);
}

// Frames only note their steps until someone reads the particles. A system
// read after every frame and a twin read only at the end must hold the very
// same particles, through everything a run does to an effect between two
// looks: its object moving, settings changed from code, bursts, stop and play.
TEST(ParticleFrames, ReadingLateGivesExactlyWhatReadingEveryFrameGives) {
    engine::Engine engine;
    // Both twins get identical settings, and neither is given a seed, so the exact comparison also
    // relies on their default seeds being equal.
    auto make = [](const char* name) {
        engine::GameObject* o = engine::CreateGameObject(name);
        auto* p = o->AddComponent<engine::ParticleSystem>();
        p->emissionRate = 40;
        p->startLifetime = 0.7f;
        p->randomness = 0.5f;
        p->drag = 0.4f;
        p->endSize = 2;
        p->flutter = 3;
        p->gravityModifier = 0.2f;
        return p;
    };
    engine::ParticleSystem* watched = make("Watched");
    engine::ParticleSystem* late = make("Late");
    struct Change {
        int frame;
        std::function<void(engine::ParticleSystem&)> apply;
    };
    // Each change arrives while the late twin may still have unsimulated frames behind it; those
    // must run with the old values and later ones with the new.
    const Change changes[] = {
        {5, [](engine::ParticleSystem& p) { p.emissionRate = 90; }},
        {12, [](engine::ParticleSystem& p) { p.startSpeed = 2; p.palette = {engine::Color(1, 0, 0, 1), engine::Color::blue()}; }},
        {20, [](engine::ParticleSystem& p) { p.Emit(7); }},
        {27, [](engine::ParticleSystem& p) { p.Stop(); }},
        {33, [](engine::ParticleSystem& p) { p.Play(); }},
        {40, [](engine::ParticleSystem& p) { p.simulationSpace = engine::ParticleSimulationSpace::Local; }},
    };
    for (int frame = 0; frame < 50; ++frame) {
        for (const Change& c : changes)
            if (c.frame == frame) {
                c.apply(*watched);
                c.apply(*late);
            }
        // The emitter moves and turns every frame, so a late catch-up that used only the final
        // transform would place particles wrongly.
        for (engine::ParticleSystem* p : {watched, late}) {
            p->transform().SetPosition({float(frame) * 0.3f, 1, -float(frame) * 0.1f});
            p->transform().SetRotation(engine::Quat::Euler(0, float(frame) * 7, 0));
        }
        engine.RunFrames(1, 0.02f);
        // Called for its side effect: reading the count simulates the pending steps.
        watched->particleCount();  // a look every frame, as a drawn system gets
        EXPECT_EQ(watched->stepsBehind(), 0);
    }
    EXPECT_GT(late->stepsBehind(), 0);  // the twin really was left unsimulated
    const auto& a = watched->particles();
    // This read makes the late twin catch up, which is why its backlog is checked before it.
    const auto& b = late->particles();
    EXPECT_EQ(late->stepsBehind(), 0);
    // Two empty lists would pass the loop below without comparing anything.
    ASSERT_GT(a.size(), 0u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality is intended: catching up must repeat the same float operations in the
        // same order.
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].velocity, b[i].velocity) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        EXPECT_EQ(a[i].age, b[i].age) << i;
    }
    EXPECT_EQ(watched->isPlaying(), late->isPlaying());
}

// A system no one ever looks at keeps a bounded log of noted frames.
TEST(ParticleFrames, AnUnreadSystemCatchesUpBeforeItsLogGrowsWithoutBound) {
    engine::Engine engine;
    auto* p = engine::CreateGameObject("Unseen")->AddComponent<engine::ParticleSystem>();
    p->emissionRate = 5;
    // More frames than the 8192 limit, so the system must have caught up by itself at least once.
    engine.RunFrames(10000, 0.02f);
    EXPECT_GT(p->stepsBehind(), 0);
    EXPECT_LE(p->stepsBehind(), 8192);
}

// The scatter has its own generator: an effect's particles never change the
// game's own draws, and the same seed scatters the same way.
TEST_F(ParticleTest, TheScatterLeavesTheGamesRandomDrawsAlone) {
    engine::Random::InitState(99);
    const float expected = engine::Random::value();
    // Rewinds the game's generator; the next draw equals the expected one only if the particles
    // took none in between.
    engine::Random::InitState(99);
    ps->randomness = 1;
    ps->Emit(100);
    ps->Simulate(0.1f);
    EXPECT_EQ(engine::Random::value(), expected);

    auto other = std::make_unique<engine::GameObject>("Twin");
    auto* twin = other->AddComponent<engine::ParticleSystem>();
    twin->playOnAwake = false;
    twin->randomness = 1;
    twin->seed = ps->seed;
    twin->Emit(100);
    auto again = std::make_unique<engine::GameObject>("Again");
    auto* same = again->AddComponent<engine::ParticleSystem>();
    same->playOnAwake = false;
    same->randomness = 1;
    same->seed = twin->seed;
    same->Emit(100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(twin->particles()[i].velocity, same->particles()[i].velocity);
}

TEST(ParticleLifecycleTest, PlayOnAwakeStartsWhenActivated) {
    engine::Engine e;
    auto* go = engine::CreateGameObject("Sparks");
    // Deactivating first keeps the new component from starting on being added, so activation is
    // what sets it off.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 50;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    e.RunFrames(30);  // half a second
    EXPECT_NEAR(ps->particleCount(), 25, 2);
}

// ---- Animator ------------------------------------------------------------

class AnimatorTest : public ::testing::Test {
protected:
    // Builds a loop of three states: Idle to Enter on the trigger, Enter to Spin above speed 5,
    // and Spin back to Idle once spinning is false. Idle is added first and is where the animator
    // starts.
    void SetUp() override {
        go = engine::CreateGameObject("Car");
        anim = go->AddComponent<engine::Animator>();
        ctrl = std::make_shared<engine::AnimatorController>();
        auto enter = std::make_shared<engine::AnimationClip>();
        enter->length = 2;
        enter->loop = false;
        enter->localPosition = {{0, {0, 0, -10}}, {2, {0, 0, 0}}};
        ctrl->AddState("Idle");
        ctrl->AddState("Enter", enter);
        // Spin has no clip, so it is given a length directly for its exit time to be measured
        // against.
        ctrl->AddState("Spin").length = 1;
        ctrl->AddTransition("Idle", "Enter", {{engine::AnimatorCondition::Mode::If, "go"}});
        ctrl->AddTransition("Enter", "Spin", {{engine::AnimatorCondition::Mode::Greater, "speed", 5}});
        auto& back = ctrl->AddTransition("Spin", "Idle", {{engine::AnimatorCondition::Mode::IfNot, "spinning"}});
        back.hasExitTime = true;
        // One full pass of the state, which is 1 s for Spin.
        back.exitTime = 1;
        anim->runtimeAnimatorController = ctrl;
        anim->onStateUpdate = [this](const std::string& s, float t) {
            lastState = s;
            lastTime = t;
        };
    }
    // As a member it exists before SetUp runs, which creates objects in it.
    engine::Engine e;
    engine::GameObject* go = nullptr;
    engine::Animator* anim = nullptr;
    std::shared_ptr<engine::AnimatorController> ctrl;
    std::string lastState;
    float lastTime = -1;
};

TEST_F(AnimatorTest, TriggerStartsTheEntranceAndKeyframesMoveTheObject) {
    e.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("go");
    // Half of the 2 s clip, so z is half-way from -10 to 0.
    e.RunSeconds(1.0f);
    EXPECT_EQ(anim->currentState(), "Enter");
    EXPECT_NEAR(go->transform.localPosition().z, -5, 0.3f);
    EXPECT_EQ(lastState, "Enter");
    e.RunSeconds(1.5f);
    EXPECT_NEAR(go->transform.localPosition().z, 0, 1e-4f);  // the clip holds its end
    EXPECT_EQ(anim->currentState(), "Enter");  // the trigger was used up
}

TEST_F(AnimatorTest, FloatAndBoolConditionsWithExitTime) {
    anim->Play("Enter");
    anim->SetFloat("speed", 4);
    e.RunFrames(2);
    EXPECT_EQ(anim->currentState(), "Enter");
    // Both parameters are set before the frame runs; entering Spin with spinning still false would
    // already meet the condition for leaving it.
    anim->SetFloat("speed", 6);
    anim->SetBool("spinning", true);
    e.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Spin");
    anim->SetBool("spinning", false);
    e.RunSeconds(0.5f);
    EXPECT_EQ(anim->currentState(), "Spin");  // waits for its exit time
    // In total 1.1 s in Spin, past its 1 s exit time.
    e.RunSeconds(0.6f);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisabledAnimatorsHoldStill) {
    anim->Play("Spin");
    anim->speed = 2;
    // 0.25 s at double speed covers 0.5 s of a 1 s state.
    e.RunSeconds(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.05f);
    anim->SetEnabled(false);
    e.RunSeconds(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.05f);
    anim->SetEnabled(true);
    // Continues from 0.5 rather than jumping over the disabled time: 0.1 s at double speed adds
    // 0.2.
    e.RunSeconds(0.1f);
    EXPECT_NEAR(lastTime, 0.7f, 0.05f);
}

TEST_F(AnimatorTest, NewAnimationSetStartsAtItsDefaultState) {
    e.RunFrames(1);
    auto dance = std::make_shared<engine::AnimatorController>();
    dance->AddState("Dance");
    // The current state, Idle, does not exist in the new set, so the next frame has to begin
    // afresh.
    anim->runtimeAnimatorController = dance;
    e.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Dance");
    test_support::LogCapture log;
    // An unknown name leaves the current state alone and logs one message.
    anim->Play("Nope");
    EXPECT_EQ(anim->currentState(), "Dance");
    EXPECT_EQ(log.CountContaining("no state 'Nope'"), 1);
}

TEST(AnimationClipTest, SampleInterpolatesAndClamps) {
    // The keys are unevenly spaced, so time 2 is half-way through the second span and gives y =
    // 10. Times before the first key or after the last return that key's value.
    std::vector<engine::AnimationClip::Key> track = {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {3, {10, 20, 0}}};
    EXPECT_EQ(engine::AnimationClip::Sample(track, -1).x, 0);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 0.5f).x, 5);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 2).y, 10);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 9).y, 20);
}

}  // namespace
