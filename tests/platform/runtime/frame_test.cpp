// Frame order, physics-step accumulation under the time scale, and the clocks.
#include "recorder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Drives the engine with chosen frame lengths and checks callback order, physics step counts and
// the clocks. JournalSystem writes engine phases into the same Journal that the recorded
// behaviours use, so one list shows how both interleave, and its steps counter gives the number of
// physics steps without reading the list. Each test builds its own Engine, then sets the static
// Time::timeScale where it needs one, runs frames and reads the static Time values.
struct JournalSystem : EngineSystem {
    Journal* j;
    int steps = 0;
    explicit JournalSystem(Journal* journal) : j(journal) {}
    void BeginFrame() override { j->Add("sys.BeginFrame"); }
    void PhysicsStep(float dt) override {
        ++steps;
        j->Add("sys.PhysicsStep");
    }
    void AfterPhysicsStep() override { j->Add("sys.AfterPhysicsStep"); }
    void Render() override { j->Add("sys.Render"); }
    void EndFrame() override { j->Add("sys.EndFrame"); }
};

// Both entries are set up in Start and land one frame later: the zero-delay call waits for the
// next frame, and the routine suspends at NextFrame before it writes.
struct Timed : Behaviour {
    Journal* j = nullptr;
    void Start() override {
        Invoke(&Timed::Delayed, 0);
        StartCoroutine(Run());
    }
    void Delayed() { j->Add("t.Delayed"); }
    Routine Run() {
        co_await NextFrame();
        j->Add("t.Routine");
    }
};

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    engine.AddSystem(std::make_unique<JournalSystem>(&j));
    auto built = MakeRecorded(j, "a");
    // The object is not in the scene yet, so j is set before Start can lead to a write through it.
    built->AddComponent<Timed>()->j = &j;
    Instantiate(std::move(built));
    engine.Frame(0.02f);  // Start, one physics step, Update
    // Drops the one-off Awake, OnEnable and Start entries, leaving a single ordinary frame to
    // compare.
    j.Clear();
    engine.Frame(0.02f);  // the delayed call and the routine are due now
    std::vector<std::string> expected = {
        "sys.BeginFrame", "a.FixedUpdate", "sys.PhysicsStep", "sys.AfterPhysicsStep", "a.Update",
        "t.Delayed",      "t.Routine",     "a.LateUpdate",    "sys.Render",           "sys.EndFrame"};
    EXPECT_EQ(j.entries, expected);
}

TEST(Frame, PhysicsStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // 0.02 s steps: 1 s of real time at scale 1 is 50 steps; at 0.4 it is 20;
    // at 0.001 one step needs 20 s of real time.
    const Case cases[] = {{1.0f, 1 / 60.0f, 60, 50}, {0.4f, 1 / 60.0f, 60, 20},
                          {0.001f, 1 / 60.0f, 60 * 19, 0}, {0.001f, 1 / 60.0f, 60 * 21, 1},
                          {0.0f, 1 / 60.0f, 600, 0}, {2.0f, 0.02f, 50, 100}};
    // The two 0.001 cases bracket one step: 19 s of real time gives 0.019 s scaled, short of 0.02,
    // while 21 s gives 0.021 s.
    for (const Case& c : cases) {
        Engine engine;
        Journal j;
        auto* sys = engine.AddSystem(std::make_unique<JournalSystem>(&j));
        Time::timeScale = c.timeScale;
        engine.RunFrames(c.frames, c.frame);
        EXPECT_EQ(sys->steps, c.expectedSteps) << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST(Frame, ALongFrameIsCappedAtAThirdOfASecondOfScaledTime) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    auto* sys = engine.AddSystem(std::make_unique<JournalSystem>(&j));
    engine.Frame(2.0f);
    // The cap limits deltaTime and time only; the unscaled and real-time clocks still advance by
    // the full 2 s.
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
    EXPECT_EQ(sys->steps, 16);  // floor((1/3) / 0.02)
    EXPECT_NEAR(Time::time, 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup, 2.0f, 1e-5);
}

TEST(Frame, ClocksUnderATimeScale) {
    Engine engine;
    struct Probe : Behaviour {
        // No step yields -1, so the check below also fails if FixedUpdate never ran.
        float fixedDelta = -1;
        void FixedUpdate() override { fixedDelta = Time::deltaTime; }
    };
    auto* probe = CreateGameObject("p")->AddComponent<Probe>();
    Time::timeScale = 0.5f;
    engine.RunFrames(60, 1 / 60.0f);
    EXPECT_NEAR(Time::time, 0.5f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup, 1.0f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime, 1.0f, 1e-4);
    EXPECT_NEAR(Time::deltaTime, 0.5f / 60.0f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 60.0f, 1e-6);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);  // inside a physics step
    EXPECT_EQ(Time::frameCount, 60);
}

TEST(Frame, TimeScaleIsKeptBetweenZeroAndAHundred) {
    Engine engine;
    Time::timeScale = 500;
    engine.Frame(0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale, 100.0f);
    // The limit applies before deltaTime is worked out: an unclamped -3 would give -0.03 here, not
    // 0.
    Time::timeScale = -3;
    engine.Frame(0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
}

TEST(Frame, RunUntilStopsWhenTheConditionHolds) {
    Engine engine;
    int frames = 0;
    struct Counter : Behaviour {
        int* n;
        void Update() override { ++*n; }
    };
    CreateGameObject("c")->AddComponent<Counter>()->n = &frames;
    EXPECT_TRUE(engine.RunUntil([&] { return frames >= 10; }, 100));
    EXPECT_EQ(frames, 10);
    // This condition can't hold, so the budget of 5 frames runs out, taking the count from 10 to
    // 15.
    EXPECT_FALSE(engine.RunUntil([&] { return frames < 0; }, 5));
    EXPECT_EQ(frames, 15);
}

}  // namespace
