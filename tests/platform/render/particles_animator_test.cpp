// Particle emission, lifetime and play state; animator states, parameters,
// transitions and keyframes.
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/runtime.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(7);
        go = std::make_unique<engine::GameObject>("Rain");
        ps = go->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
    }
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
    for (int i = 0; i < int(GetParam().seconds * 50 + 0.5f); ++i) ps->Simulate(0.02f);
    EXPECT_NEAR(ps->particleCount(), GetParam().expected, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, EmissionTest,
                         ::testing::Values(EmissionCase{10, 5, 1, 10}, EmissionCase{100, 0.5f, 2, 50},
                                           EmissionCase{0, 5, 1, 0}, EmissionCase{200, 10, 2, 400}));

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ps->maxParticles = 30;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesRunOut) {
    ps->emissionRate = 50;
    ps->startLifetime = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 0; i < 25; ++i) ps->Simulate(0.02f);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    ps->Simulate(0.5f);
    EXPECT_LE(ps->particleCount(), alive);
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Emit(3);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesLeaveAlongForwardAtStartSpeed) {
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
    ps->Simulate(1);
    EXPECT_EQ(ps->particles()[0].age, 0);
}

TEST_F(ParticleTest, OneShotStopsAfterItsDuration) {
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionRate = 20;
    ps->startLifetime = 0.2f;
    ps->Play();
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleLifecycleTest, PlayOnAwakeStartsWhenActivated) {
    engine::Engine e;
    auto* go = engine::CreateGameObject("Sparks");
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
        ctrl->AddState("Spin").length = 1;
        ctrl->AddTransition("Idle", "Enter", {{engine::AnimatorCondition::Mode::If, "go"}});
        ctrl->AddTransition("Enter", "Spin", {{engine::AnimatorCondition::Mode::Greater, "speed", 5}});
        auto& back = ctrl->AddTransition("Spin", "Idle", {{engine::AnimatorCondition::Mode::IfNot, "spinning"}});
        back.hasExitTime = true;
        back.exitTime = 1;
        anim->runtimeAnimatorController = ctrl;
        anim->onStateUpdate = [this](const std::string& s, float t) {
            lastState = s;
            lastTime = t;
        };
    }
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
    anim->SetFloat("speed", 6);
    anim->SetBool("spinning", true);
    e.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Spin");
    anim->SetBool("spinning", false);
    e.RunSeconds(0.5f);
    EXPECT_EQ(anim->currentState(), "Spin");  // waits for its exit time
    e.RunSeconds(0.6f);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndDisabledAnimatorsHoldStill) {
    anim->Play("Spin");
    anim->speed = 2;
    e.RunSeconds(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.05f);
    anim->SetEnabled(false);
    e.RunSeconds(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.05f);
    anim->SetEnabled(true);
    e.RunSeconds(0.1f);
    EXPECT_NEAR(lastTime, 0.7f, 0.05f);
}

TEST_F(AnimatorTest, NewAnimationSetStartsAtItsDefaultState) {
    e.RunFrames(1);
    auto dance = std::make_shared<engine::AnimatorController>();
    dance->AddState("Dance");
    anim->runtimeAnimatorController = dance;
    e.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Dance");
    test_support::LogCapture log;
    anim->Play("Nope");
    EXPECT_EQ(anim->currentState(), "Dance");
    EXPECT_EQ(log.CountContaining("no state 'Nope'"), 1);
}

TEST(AnimationClipTest, SampleInterpolatesAndClamps) {
    std::vector<engine::AnimationClip::Key> track = {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {3, {10, 20, 0}}};
    EXPECT_EQ(engine::AnimationClip::Sample(track, -1).x, 0);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 0.5f).x, 5);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 2).y, 10);
    EXPECT_FLOAT_EQ(engine::AnimationClip::Sample(track, 9).y, 20);
}

}  // namespace
