// Delayed calls by operation name and timed routines.
#include "recorder.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Caller : Behaviour {
    int a = 0, b = 0;
    std::vector<float> aTimes;
    // Records the scaled time of each run, so a test can check when a call happened as well as how
    // often.
    void OpA() {
        ++a;
        aTimes.push_back(Time::time);
    }
    void OpB() { ++b; }
};

Caller* MakeCaller() { return CreateGameObject("caller")->AddComponent<Caller>(); }

TEST(DelayedCalls, RunOnScaledTime) {
    Engine engine;
    Caller* c = MakeCaller();
    c->Invoke(&Caller::OpA, 1.0f);
    // Lowered after the call was scheduled, so the delay must follow the scale as time passes, not
    // as it was at scheduling.
    Time::timeScale = 0.5f;
    engine.RunSeconds(1.9f, 0.01f);  // 0.95 s of scaled time
    EXPECT_EQ(c->a, 0);
    // Another 0.2 s at half speed adds 0.1 s, which brings scaled time to about 1.05 s, past the
    // delay.
    engine.RunSeconds(0.2f, 0.01f);
    EXPECT_EQ(c->a, 1);
    // A step of 0.01 s is 0.005 s of scaled time here, so the tolerance allows about two steps of
    // lateness.
    EXPECT_NEAR(c->aTimes[0], 1.0f, 0.011f);
}

TEST(DelayedCalls, DelayZeroRunsInTheNextFrame) {
    Engine engine;
    Caller* c = MakeCaller();
    struct InUpdate : Behaviour {
        Caller* c;
        bool once = false;
        void Update() override {
            // Without the guard the second frame's Update would schedule another call, and the
            // test would no longer follow a single one.
            if (!once) c->Invoke(&Caller::OpA, 0);
            once = true;
        }
    };
    c->gameObject()->AddComponent<InUpdate>()->c = c;
    engine.RunFrames(1);  // Update schedules
    EXPECT_EQ(c->a, 0);
    engine.RunFrames(1);
    EXPECT_EQ(c->a, 1);
}

TEST(DelayedCalls, RunOnInactiveObjectsAndAreDroppedOnDestroy) {
    Engine engine;
    Caller* c = MakeCaller();
    c->Invoke(&Caller::OpA, 0.1f);
    // Deactivating an object leaves its delayed calls pending, unlike its routines, which stop.
    c->gameObject()->SetActive(false);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(c->a, 1);

    c->Invoke(&Caller::OpA, 0.1f);
    Destroy(c->gameObject());
    engine.RunSeconds(0.3f);  // would be a use after free if it ran
    EXPECT_EQ(engine.scheduler().pendingCalls(), 0u);
}

TEST(DelayedCalls, CancelByOperationOrAll) {
    Engine engine;
    Caller* c = MakeCaller();
    c->Invoke(&Caller::OpA, 0.1f);
    c->Invoke(&Caller::OpB, 0.1f);
    EXPECT_TRUE(c->IsInvoking(&Caller::OpA));
    // Calls are matched by object and member function, so the other operation on the same object
    // stays pending.
    c->CancelInvoke(&Caller::OpA);
    EXPECT_FALSE(c->IsInvoking(&Caller::OpA));
    EXPECT_TRUE(c->IsInvoking(&Caller::OpB));
    engine.RunSeconds(0.2f);
    EXPECT_EQ(c->a, 0);
    EXPECT_EQ(c->b, 1);

    c->Invoke(&Caller::OpA, 0.1f);
    c->Invoke(&Caller::OpB, 0.1f);
    c->CancelInvoke();
    engine.RunSeconds(0.2f);
    // Both totals carry over from the first half, so unchanged values mean that neither new call
    // ran.
    EXPECT_EQ(c->a, 0);
    EXPECT_EQ(c->b, 1);
}

TEST(DelayedCalls, RepeatingCallKeepsItsRate) {
    Engine engine;
    Caller* c = MakeCaller();
    c->InvokeRepeating(&Caller::OpA, 0.5f, 0.25f);
    // The extra 0.01 s leaves room for rounding in the summed steps, so the call due at 1.0 s is
    // surely reached.
    engine.RunSeconds(1.01f, 0.01f);
    EXPECT_EQ(c->a, 3);  // 0.5, 0.75, 1.0
    c->CancelInvoke(&Caller::OpA);
    // Had the repetition gone on, this second would have added about four more calls.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(c->a, 3);
}

TEST(DelayedCalls, DelayedDestroyOfAnObject) {
    Engine engine;
    GameObject* go = CreateGameObject("temp");
    // The weak reference turns false once the object is freed, which a raw pointer could not show.
    Weak<GameObject> w(go);
    Destroy(go, 0.5f);
    engine.RunSeconds(0.4f);
    EXPECT_TRUE(w);
    // The total is now about 0.6 s, past the 0.5 s delay.
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(w);
}

struct Waiter : Behaviour {
    std::vector<std::string> log;
    bool flag = false;
    // The routines log after their waits, so the order of the entries is the order in which the
    // waits ended.
    Routine Scaled() {
        co_await WaitSeconds(1.0f);
        log.push_back("scaled");
    }
    Routine Real() {
        co_await WaitRealSeconds(1.0f);
        log.push_back("real");
    }
    Routine Until() {
        // The condition reads a member through this, so the routine must not outlive its
        // behaviour.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitSeconds(0.5f);
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        // The parent stays suspended until the child has finished, including the child's own wait.
        co_await Child();
        log.push_back("parent-end");
    }
};

TEST(Routines, ScaledAndRealWaitsUnderALoweredTimeScale) {
    Engine engine;
    auto* w = CreateGameObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Real());
    Time::timeScale = 0.001f;
    // About 1.05 s of real time passes but only about 0.001 s of scaled time, so the real wait
    // alone ends.
    engine.RunSeconds(1.05f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
    Time::timeScale = 1;
    engine.RunSeconds(1.05f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, RunAtOnceToTheFirstWaitAndWaitUntilChecksEachFrame) {
    Engine engine;
    auto* w = CreateGameObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Parent());
    // No frame has run yet: starting the parent carries it into the child and up to the child's
    // wait.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    engine.RunSeconds(0.6f);
    EXPECT_EQ(w->log.back(), "parent-end");

    w->log.clear();
    w->StartCoroutine(w->Until());
    // The flag is still false, so the routine stays suspended however many frames pass.
    engine.RunFrames(5);
    EXPECT_TRUE(w->log.empty());
    w->flag = true;
    engine.RunFrames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"until"}));
}

TEST(Routines, StopOneOrAllAndNoneAfterDestroy) {
    Engine engine;
    auto* w = CreateGameObject("w")->AddComponent<Waiter>();
    RoutineId id = w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Real());
    EXPECT_TRUE(engine.scheduler().IsRunning(id));
    w->StopCoroutine(id);
    EXPECT_FALSE(engine.scheduler().IsRunning(id));
    engine.RunSeconds(1.1f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));

    w->StartCoroutine(w->Scaled());
    w->StopAllCoroutines();
    engine.RunSeconds(1.1f);
    // The one entry is "real" from the first half, so the stopped routine added nothing.
    EXPECT_EQ(w->log.size(), 1u);

    w->StartCoroutine(w->Scaled());
    Destroy(w->gameObject());
    engine.RunSeconds(1.1f);
    // Destroying the object must also remove its routine from the scheduler, not merely keep it
    // from logging.
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST(Routines, NotStartedOnAnInactiveObject) {
    Engine engine;
    test_support::LogCapture logs;
    auto* w = CreateGameObject("w")->AddComponent<Waiter>();
    w->gameObject()->SetActive(false);
    // A refused start returns 0 in place of a routine id.
    EXPECT_EQ(w->StartCoroutine(w->Scaled()), 0);
    EXPECT_EQ(logs.CountContaining("inactive"), 1);
    w->gameObject()->SetActive(true);
    // Activating the object later does not revive the refused routine, even after its wait would
    // have ended.
    engine.RunSeconds(1.1f);
    EXPECT_TRUE(w->log.empty());
}

TEST(Routines, ARoutineMayDeactivateItsOwnObject) {
    Engine engine;
    struct SelfOff : Behaviour {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            gameObject()->SetActive(false);
            ++after;  // the frame is kept until the routine suspends again
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = CreateGameObject("s")->AddComponent<SelfOff>();
    s->StartCoroutine(s->Run());
    engine.RunFrames(5);
    // The first increment runs in the same resumption as the deactivation. The second would need
    // another resumption, which the inactive object no longer gets, so the count stops at 1.
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

}  // namespace
