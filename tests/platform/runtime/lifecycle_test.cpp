// Behaviour lifecycle: Awake, OnEnable, Start, OnDisable, OnDestroy and enabled.
#include "recorder.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<std::string> Filter(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : j.entries)
        if (e.rfind(prefix, 0) == 0 && e.find("Update") == std::string::npos) out.push_back(e);
    return out;
}

TEST(Lifecycle, ActiveObjectGetsAwakeAndOnEnableWhenAttachedThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    Instantiate(MakeRecorded(j, "a"));
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.RunFrames(1);
    ASSERT_GE(j.entries.size(), 4u);
    EXPECT_EQ(j.entries[2], "a.Start");
    EXPECT_EQ(j.Count("a.Start"), 1);
    engine.RunFrames(3);
    EXPECT_EQ(j.Count("a.Start"), 1);
    EXPECT_EQ(j.Count("a.Update"), 4);
}

TEST(Lifecycle, InactiveObjectWaitsForFirstActivation) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    auto built = MakeRecorded(j, "a");
    built->SetActive(false);
    GameObject* go = Instantiate(std::move(built));
    engine.RunFrames(2);
    EXPECT_TRUE(j.entries.empty());
    go->SetActive(true);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(j.Count("a.Awake"), 1);
    EXPECT_EQ(j.Count("a.OnEnable"), 2);
    EXPECT_EQ(j.Count("a.OnDisable"), 1);
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndStopsTheirRoutines) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    GameObject* parent = CreateGameObject("parent");
    Recorder* child = nullptr;
    parent->AddChild(MakeRecorded(j, "child", &child));
    int ticks = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    child->StartCoroutine(routine());
    engine.RunFrames(3);
    int before = ticks;
    parent->SetActive(false);
    EXPECT_TRUE(j.Has("child.OnDisable"));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    engine.RunFrames(3);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(j.Count("child.Update"), 3);
    // Reactivation does not restart the routine.
    parent->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(j.Count("child.Update"), 5);
}

TEST(Lifecycle, EnabledFlagSwitchesUpdatesAndCallbacksButKeepsRoutines) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    Recorder* r = nullptr;
    Instantiate(MakeRecorded(j, "a", &r));
    int ticks = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    r->StartCoroutine(routine());
    engine.RunFrames(1);
    r->SetEnabled(false);
    EXPECT_TRUE(j.Has("a.OnDisable"));
    engine.RunFrames(2);
    EXPECT_EQ(j.Count("a.Update"), 1);
    EXPECT_EQ(ticks, 4);  // once at start, then every frame: a disabled behaviour keeps its routines
    r->SetEnabled(true);
    EXPECT_EQ(j.Count("a.OnEnable"), 2);
    engine.RunFrames(1);
    EXPECT_EQ(j.Count("a.Update"), 2);
}

TEST(Lifecycle, DisabledBehaviourGetsAwakeButNoStartUntilEnabled) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    Recorder* r = nullptr;
    auto built = MakeRecorded(j, "a", &r);
    r->SetEnabled(false);
    Instantiate(std::move(built));
    engine.RunFrames(2);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a.Awake"}));
    r->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(Filter(j, "a."), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    Recorder* r = nullptr;
    GameObject* go = Instantiate(MakeRecorded(j, "a", &r));
    Weak<GameObject> handle(go);
    engine.RunFrames(1);
    Destroy(go);
    EXPECT_TRUE(handle);  // still there for the rest of this frame
    EXPECT_FALSE(j.Has("a.OnDestroy"));
    Destroy(go);  // twice is harmless
    engine.RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(j.Count("a.OnDisable"), 1);
    EXPECT_EQ(j.Count("a.OnDestroy"), 1);
    EXPECT_TRUE(engine.activeScene().rootObjects().empty());
}

TEST(Lifecycle, DestroyDuringUpdateStillLetsTheFrameFinish) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    struct Killer : Behaviour {
        Weak<GameObject> victim;
        void Update() override { Destroy(victim.get()); }
    };
    GameObject* victim = Instantiate(MakeRecorded(j, "v"));
    GameObject* killer = CreateGameObject("killer");
    engine.RunFrames(1);
    killer->AddComponent<Killer>()->victim = victim;
    j.Clear();
    engine.RunFrames(2);
    // The victim's LateUpdate still ran in the frame of its destruction.
    EXPECT_EQ(j.Count("v.LateUpdate"), 1);
    EXPECT_EQ(j.Count("v.OnDestroy"), 1);
}

TEST(Lifecycle, OnDestroyOnlyForBehavioursThatWereAwoken) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    auto built = MakeRecorded(j, "never");
    built->SetActive(false);
    GameObject* go = Instantiate(std::move(built));
    Destroy(go);
    engine.RunFrames(1);
    EXPECT_TRUE(j.entries.empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    Recorder* r = nullptr;
    GameObject* go = Instantiate(MakeRecorded(j, "a", &r));
    engine.RunFrames(1);
    Destroy(r);
    engine.RunFrames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.Count("a.OnDestroy"), 1);
    EXPECT_EQ(engine.activeScene().rootObjects().size(), 1u);
}

TEST(Lifecycle, ComponentAddedToActiveObjectIsAwokenAtOnce) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    GameObject* go = CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    // Awake already ran before the fields could be set: the journal sees nothing.
    r->journal = &j;
    r->tagName = "a";
    engine.RunFrames(1);
    EXPECT_EQ(j.entries.front(), "a.Start");
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    struct Spawner : Behaviour {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Instantiate(MakeRecorded(*j, "spawned"));
        }
    };
    GameObject* s = CreateGameObject("spawner");
    engine.RunFrames(1);
    s->AddComponent<Spawner>()->j = &j;
    engine.RunFrames(1);  // spawner starts and spawns in its first Update
    EXPECT_EQ(j.Count("spawned.Update"), 0);
    EXPECT_TRUE(j.Has("spawned.Awake"));
    engine.RunFrames(1);
    EXPECT_EQ(j.Count("spawned.Start"), 1);
    EXPECT_EQ(j.Count("spawned.Update"), 1);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    GameObject* off = CreateGameObject("off");
    off->SetActive(false);
    GameObject* a = Instantiate(MakeRecorded(j, "a"));
    a->SetParent(off);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(j.Has("a.OnDisable"));
    EXPECT_EQ(engine.activeScene().rootObjects().size(), 1u);
}

}  // namespace
