// Scene registry, immediate and background loads, objects that survive loads
// and scene-wide singletons.
#include "recorder.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A scene-wide singleton as the game writes them: set at creation, cleared
// when its scene goes.
struct Manager : Behaviour {
    // The pointer is static, so it outlasts any one engine and is shared by the tests in this
    // file. OnDestroy has to clear it, or a later test would start with a pointer to a freed
    // object.
    static inline Manager* instance = nullptr;
    int sceneTag = 0;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        // If a new scene's manager wakes before the old one is destroyed, the pointer already
        // names the new one. Clearing it without this check would lose the replacement.
        if (instance == this) instance = nullptr;
    }
};

// Both builders keep a reference to the journal and run when their scene is loaded, so the journal
// must live as long as a load can happen. The differing sceneTag values tell which scene's manager
// is current.
void RegisterTwoScenes(Journal& j) {
    SceneManager::RegisterScene("First", [&j](Scene& s) {
        s.Add(MakeRecorded(j, "first"));
        s.CreateObject("manager")->AddComponent<Manager>()->sceneTag = 1;
    });
    SceneManager::RegisterScene("Second", [&j](Scene& s) {
        s.Add(MakeRecorded(j, "second"));
        s.CreateObject("manager")->AddComponent<Manager>()->sceneTag = 2;
    });
}

TEST(Scenes, LoadSceneReplacesAtTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    RegisterTwoScenes(j);
    SceneManager::LoadScene("First");
    // The request alone changes nothing: the starting scene stays active until the frame has run.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_EQ(Manager::instance->sceneTag, 1);

    SceneManager::LoadScene("Second");
    engine.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(j.Count("first.OnDestroy"), 1);
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_EQ(Manager::instance->sceneTag, 2);  // replaced, not left dangling
    // The search finds one manager, so the first scene's manager went with its scene.
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
}

TEST(Scenes, BackgroundLoadKeepsTheOldSceneRunningForAFewFrames) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    RegisterTwoScenes(j);
    SceneManager::LoadScene("First");
    engine.RunFrames(1);
    // Drops the updates logged while the first scene was loading, so the count below covers the
    // background load alone.
    j.Clear();
    auto op = SceneManager::LoadSceneAsync("Second");
    engine.RunFrames(1);
    // After a single frame the load must still be under way, which needs asyncLoadFrames to be
    // above 1.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_TRUE(engine.RunUntil([&] { return op->isDone; }, 10));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    // The count includes the frame run before RunUntil, so the old scene updated for the full
    // length of the load.
    EXPECT_EQ(j.Count("first.Update"), engine.asyncLoadFrames);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
}

TEST(Scenes, UnknownSceneLogsOneErrorAndTheCurrentSceneGoesOn) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    RegisterTwoScenes(j);
    SceneManager::LoadScene("First");
    engine.RunFrames(1);
    test_support::LogCapture logs;
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    engine.RunFrames(5);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);  // one per request
    EXPECT_EQ(logs.CountContaining("\"Nowhere\" is not registered"), 2);
    // A refused background load still returns an operation, and its failed flag tells the caller
    // what happened.
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_GT(j.Count("first.Update"), 4);
}

struct Store : Behaviour {
    static inline Store* Instance = nullptr;
    // Marking the object in Awake moves it as soon as the component wakes, before the next load is
    // requested.
    void Awake() override {
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

TEST(Scenes, ObjectsMarkedToSurviveLoadsStay) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    RegisterTwoScenes(j);
    SceneManager::LoadScene("First");
    engine.RunFrames(1);
    GameObject* keeper = Instantiate(MakeRecorded(j, "keeper"));
    keeper->AddComponent<Store>();
    // This child is created after its parent was marked, so it must join the parent's scene
    // without being marked itself.
    keeper->CreateChild("part");
    SceneManager::LoadScene("Second");
    // The first frame ends with the switch, and the second runs the kept object alongside the new
    // scene.
    engine.RunFrames(2);
    EXPECT_FALSE(j.Has("keeper.OnDestroy"));
    EXPECT_EQ(Store::Instance, keeper->GetComponent<Store>());
    EXPECT_NE(FindObjectOfType<Store>(), nullptr);
    EXPECT_EQ(keeper->scene(), &engine.persistentScene());
    EXPECT_EQ(keeper->GetChild(0)->scene(), &engine.persistentScene());
    // Changing scenes must not start the object again: Start ran once, and the load adds no second
    // call.
    EXPECT_EQ(j.Count("keeper.Start"), 1);
}

TEST(Scenes, DelayedCallsOfTheOldSceneAreDropped) {
    Engine engine;
    int calls = 0;
    struct Later : Behaviour {
        int* calls;
        void Fire() { ++*calls; }
    };
    SceneManager::RegisterScene("A", [&](Scene& s) {
        auto* l = s.CreateObject("later")->AddComponent<Later>();
        l->calls = &calls;
        // The call is still waiting when B replaces A, and its target is destroyed with the old
        // scene.
        l->Invoke(&Later::Fire, 1.0f);
    });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    engine.RunFrames(1);
    SceneManager::LoadScene("B");
    // Two seconds is well past the one second delay, so a call that outlived its scene would show
    // in the counter.
    engine.RunSeconds(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
