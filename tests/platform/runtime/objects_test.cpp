// Transforms, tags, layers, look-ups, prefabs, random ranges and static events.
#include "recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transforms, WorldAndLocalThroughTheParentChain) {
    Engine engine;
    GameObject* parent = CreateGameObject("parent");
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetRotation(Quat::Euler(0, 90, 0));
    parent->transform.SetLocalScale({2, 2, 2});
    GameObject* child = parent->CreateChild("child");
    child->transform.SetLocalPosition({0, 0, 1});
    // A quarter turn about y swings forward (+z) to the right (+x).
    ExpectNear(child->transform.position(), {12, 0, 0});
    ExpectNear(child->transform.forward(), {1, 0, 0});
    child->transform.SetPosition({10, 4, 0});
    ExpectNear(child->transform.localPosition(), {0, 2, 0});
    ExpectNear(parent->transform.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Reparenting keeps the world pose.
    Vec3 before = child->transform.position();
    child->SetParent(nullptr);
    ExpectNear(child->transform.position(), before);
    ExpectNear(child->transform.lossyScale(), {2, 2, 2});
}

// The world pose is cached; every way of moving an object or an ancestor,
// and every change of parent, must show in the descendants' next read, and a
// cached read must equal a fresh walk of the chain bit for bit.
TEST(Transforms, CachedWorldPosesFollowEveryChangeAboveThem) {
    Engine engine;
    GameObject* root = CreateGameObject("root");
    GameObject* mid = root->CreateChild("mid");
    GameObject* leaf = mid->CreateChild("leaf");
    GameObject* other = CreateGameObject("other");
    other->transform.SetPosition({0, 100, 0});
    leaf->transform.SetLocalPosition({0, 0, 1});
    // A walk of the chain from the local values, as the cache must reproduce it.
    auto walked = [](const GameObject* o) {
        std::vector<const Transform*> chain;
        for (const GameObject* p = o; p; p = p->parent()) chain.insert(chain.begin(), &p->transform);
        Vec3 pos = chain[0]->localPosition();
        Quat rot = chain[0]->localRotation();
        Vec3 scale = chain[0]->localScale();
        for (size_t i = 1; i < chain.size(); ++i) {
            pos = pos + rot * Vec3::Scale(scale, chain[i]->localPosition());
            rot = (rot * chain[i]->localRotation()).Normalized();
            scale = Vec3::Scale(scale, chain[i]->localScale());
        }
        return std::pair{pos, rot};
    };
    struct Move {
        const char* name;
        std::function<void()> apply;
    };
    const Move moves[] = {
        {"root position", [&] { root->transform.SetPosition({5, 0, 0}); }},
        {"mid local rotation", [&] { mid->transform.SetLocalRotation(Quat::Euler(0, 90, 0)); }},
        {"root scale", [&] { root->transform.SetLocalScale({2, 2, 2}); }},
        {"mid translate", [&] { mid->transform.Translate({0, 1, 0}); }},
        {"root rotate", [&] { root->transform.Rotate({0, 0, 30}); }},
        {"mid euler", [&] { mid->transform.SetLocalEulerAngles({10, 0, 0}); }},
        {"root rotate around", [&] { root->transform.RotateAround({0, 0, 0}, Vec3::up(), 45); }},
        {"mid reparented, pose kept", [&] { mid->SetParent(other, true); }},
        {"mid reparented, local kept", [&] { mid->SetParent(root, false); }},
        {"root look at", [&] { root->transform.LookAt(Vec3{3, 4, 5}); }},
    };
    for (const Move& m : moves) {
        (void)leaf->transform.position();  // the cache is warm before each change
        const uint64_t seen = leaf->transform.poseVersion();
        m.apply();
        // Readers that remember the version must learn of the change too.
        EXPECT_NE(leaf->transform.poseVersion(), seen) << m.name;
        auto [pos, rot] = walked(leaf);
        EXPECT_EQ(leaf->transform.position(), pos) << m.name;
        EXPECT_EQ(leaf->transform.rotation(), rot) << m.name;
    }
    // A child attached to a moved parent reads its new parent's pose.
    auto fresh = std::make_unique<GameObject>("fresh");
    fresh->transform.SetLocalPosition({1, 0, 0});
    (void)fresh->transform.position();
    GameObject* attached = leaf->AddChild(std::move(fresh));
    EXPECT_EQ(attached->transform.position(), leaf->transform.TransformPoint({1, 0, 0}));
}

// The pose version stays put while nothing in the chain is written, reads
// included, and moves after each write even when the pose was not read since
// the last one.
TEST(Transforms, ThePoseVersionMovesOnlyWithWritesInTheChain) {
    Engine engine;
    GameObject* root = CreateGameObject("root");
    GameObject* leaf = root->CreateChild("leaf");
    GameObject* aside = CreateGameObject("aside");
    (void)leaf->transform.position();
    (void)aside->transform.position();
    const uint64_t leafSeen = leaf->transform.poseVersion(), asideSeen = aside->transform.poseVersion();
    (void)leaf->transform.rotation();
    (void)leaf->transform.TransformPoint({1, 2, 3});
    EXPECT_EQ(leaf->transform.poseVersion(), leafSeen);

    root->transform.SetPosition({1, 0, 0});
    const uint64_t afterFirst = leaf->transform.poseVersion();
    EXPECT_NE(afterFirst, leafSeen);
    root->transform.SetPosition({2, 0, 0});  // unread in between: still a change since it was seen
    EXPECT_NE(leaf->transform.poseVersion(), leafSeen);
    EXPECT_EQ(leaf->transform.position(), Vec3(2, 0, 0));
    const uint64_t read = leaf->transform.poseVersion();
    root->transform.SetPosition({3, 0, 0});  // read, then written again
    EXPECT_NE(leaf->transform.poseVersion(), read);
    EXPECT_EQ(aside->transform.poseVersion(), asideSeen) << "an object outside the chain";

    // A behaviour's transform is its own object's, whichever it is asked of first.
    auto* onLeaf = leaf->AddComponent<Behaviour>();
    auto* onAside = aside->AddComponent<Behaviour>();
    EXPECT_EQ(&onAside->transform(), &aside->transform);
    EXPECT_EQ(&onLeaf->transform(), &leaf->transform);
    EXPECT_EQ(&onLeaf->transform(), &leaf->transform);
}

// Placing an object in one call lands it exactly where the two separate
// writes would, under a turned and scaled parent and at the top.
TEST(Transforms, PositionAndRotationTogetherEqualTheTwoWrites) {
    Engine engine;
    GameObject* parent = CreateGameObject("parent");
    parent->transform.SetPosition({3, -2, 7});
    parent->transform.SetRotation(Quat::Euler(20, 75, -10));
    parent->transform.SetLocalScale({2, 0.5f, 1.5f});
    GameObject* together = parent->CreateChild("together");
    GameObject* apart = parent->CreateChild("apart");
    GameObject* topTogether = CreateGameObject("topTogether");
    GameObject* topApart = CreateGameObject("topApart");
    const Vec3 p{1.25f, 4, -3};
    const Quat q = Quat::Euler(33, -120, 5);
    for (auto [one, two] : {std::pair{together, apart}, std::pair{topTogether, topApart}}) {
        (void)one->transform.position();  // seen fresh, as a reader would
        const uint64_t seen = one->transform.poseVersion();
        one->transform.SetPositionAndRotation(p, q);
        two->transform.SetPosition(p);
        two->transform.SetRotation(q);
        EXPECT_NE(one->transform.poseVersion(), seen);
        EXPECT_EQ(one->transform.localPosition(), two->transform.localPosition());
        EXPECT_EQ(one->transform.localRotation(), two->transform.localRotation());
        EXPECT_EQ(one->transform.position(), two->transform.position());
        ExpectNear(one->transform.position(), p, 1e-3f);
    }
}

TEST(Transforms, EulerRoundTripAndLookAt) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {0, 0, 350}};
    for (Vec3 e : angles) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    Engine engine;
    GameObject* go = CreateGameObject("looker");
    go->transform.LookAt(Vec3{0, 0, -5});
    ExpectNear(go->transform.forward(), {0, 0, -1});
    go->transform.Rotate({0, 90, 0});
    ExpectNear(go->transform.forward(), {-1, 0, 0});
}

TEST(Objects, FindByTypeTagAndNameSeeActiveObjectsOnly) {
    Engine engine;
    struct Marker : Behaviour {};
    GameObject* a = CreateGameObject("a");
    a->tag = "Player";
    a->layer = 8;
    a->AddComponent<Marker>();
    GameObject* b = CreateGameObject("b");
    b->tag = "Player";
    b->SetActive(false);
    b->AddComponent<Marker>();
    EXPECT_EQ(FindWithTag("Player"), a);
    EXPECT_EQ(FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindByName("b"), nullptr);
    EXPECT_EQ(FindByName("a"), a);
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(a->layer, 8);
}

// Searches stop at the first match of a depth-first walk of the scene, then
// of the objects that survive loads.
TEST(Objects, SearchesAnswerWithTheFirstMatchInSceneOrder) {
    Engine engine;
    struct Marker : Behaviour {};
    GameObject* kept = CreateGameObject("twin");
    kept->AddComponent<Marker>();
    DontDestroyOnLoad(kept);
    GameObject* first = CreateGameObject("first");
    GameObject* nested = first->CreateChild("twin");
    nested->AddComponent<Marker>();
    GameObject* later = CreateGameObject("twin");
    later->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), nested->GetComponent<Marker>());
    EXPECT_EQ(FindByName("twin"), nested);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
    nested->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), later->GetComponent<Marker>());
    EXPECT_EQ(FindByName("twin"), later);
    later->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), kept->GetComponent<Marker>());
    EXPECT_EQ(FindByName("twin"), kept);
}

// A remembered search must give what a fresh search gives after every change
// a player's scene goes through, without being told about it.
TEST(Objects, ARememberedFindAgreesWithAFreshSearchAsTheSceneChanges) {
    Engine engine;
    struct Marker : Behaviour {};
    RememberedFind<Marker> activeOnly;
    RememberedFind<Marker> withInactive(true);
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* holder = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing to find yet", [] {}},
        {"an inactive object gets the component",
         [&] {
             first = CreateGameObject("first");
             first->SetActive(false);
             first->AddComponent<Marker>();
         }},
        {"the object is activated", [&] { first->SetActive(true); }},
        {"its parent hides it",
         [&] {
             holder = CreateGameObject("holder");
             first->SetParent(holder);
             holder->SetActive(false);
         }},
        {"a second one survives loads",
         [&] {
             second = CreateGameObject("second");
             second->AddComponent<Marker>();
             DontDestroyOnLoad(second);
         }},
        {"the parent shows it again", [&] { holder->SetActive(true); }},
        {"the first is destroyed", [&] { Destroy(first); }},
        {"a frame frees it", [&] { engine.RunFrames(1); }},
        {"the component alone is destroyed", [&] { Destroy(second->GetComponent<Marker>()); }},
        {"and freed", [&] { engine.RunFrames(1); }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(activeOnly.Get(), FindObjectOfType<Marker>()) << step.name;
        EXPECT_EQ(withInactive.Get(), FindObjectOfType<Marker>(true)) << step.name;
    }
    // The table went through both answers, so the checks above compared something.
    EXPECT_EQ(withInactive.Get(), nullptr);
}

TEST(Objects, ASystemAddedAfterAFailedLookupIsFound) {
    struct Counter : EngineSystem {};
    struct Other : EngineSystem {};
    {
        Engine engine;
        EXPECT_EQ(engine.GetSystem<Counter>(), nullptr);
        engine.AddSystem(std::make_unique<Other>());
        Counter* counter = engine.AddSystem(std::make_unique<Counter>());
        EXPECT_EQ(engine.GetSystem<Counter>(), counter);
        EXPECT_EQ(engine.GetSystem<Counter>(), counter);  // remembered
        EXPECT_NE(engine.GetSystem<Other>(), nullptr);
    }
    // Another engine does not inherit the first one's answers.
    Engine engine;
    EXPECT_EQ(engine.GetSystem<Counter>(), nullptr);
}

TEST(Objects, ComponentsInParentsAndChildrenAndTheRoot) {
    Engine engine;
    struct Body : Behaviour {};
    struct Wheel : Behaviour {};
    GameObject* car = CreateGameObject("car");
    car->AddComponent<Body>();
    GameObject* axle = car->CreateChild("axle");
    GameObject* fl = axle->CreateChild("Wheel_FL");
    auto* wheel = fl->AddComponent<Wheel>();
    GameObject* fr = axle->CreateChild("Wheel_FR");
    fr->AddComponent<Wheel>();
    fr->SetActive(false);
    EXPECT_EQ(fl->GetComponentInParent<Body>(), car->GetComponent<Body>());
    EXPECT_EQ(car->GetComponentInChildren<Wheel>(), wheel);
    EXPECT_EQ(car->GetComponentsInChildren<Wheel>().size(), 1u);
    EXPECT_EQ(car->GetComponentsInChildren<Wheel>(true).size(), 2u);
    EXPECT_EQ(fl->root(), car);
    EXPECT_EQ(car->FindChild("axle/Wheel_FR"), fr);
    EXPECT_EQ(car->transform.Find("axle/none"), nullptr);
}

TEST(Objects, PrefabBuildsAFreshTreeEachTime) {
    Journal j;  // outlives the engine, whose shutdown still reports OnDisable/OnDestroy
    Engine engine;
    int built = 0;
    Prefab prefab = [&] {
        ++built;
        auto go = MakeRecorded(j, "copy");
        go->CreateChild("part");
        return go;
    };
    GameObject* one = Instantiate(prefab, Vec3{1, 2, 3}, Quat::identity());
    GameObject* two = Instantiate(prefab);
    EXPECT_NE(one, two);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(j.Count("copy.Awake"), 2);
    ExpectNear(one->transform.position(), {1, 2, 3});
    EXPECT_EQ(two->childCount(), 1u);
}

TEST(RandomSource, IntegerRangesExcludeTheUpperBoundAndSeedsReplay) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 2);
        EXPECT_TRUE(v == 0 || v == 1);
        seen.insert(v);
        float f = Random::Range(20.0f, 49.0f);
        EXPECT_GE(f, 20.0f);
        EXPECT_LE(f, 49.0f);
        float u = Random::value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(StaticEvents, ListenersAddAndRemoveThemselves) {
    static Event onCheckPoint;
    struct Popup {
        int shown = 0;
        void Show() { ++shown; }
    };
    Popup a, b;
    onCheckPoint.Add(&a, &Popup::Show);
    onCheckPoint.Add(&a, &Popup::Show);  // added once only
    onCheckPoint.Add(&b, &Popup::Show);
    onCheckPoint.Invoke();
    onCheckPoint.Remove(&a, &Popup::Show);
    onCheckPoint.Invoke();
    EXPECT_EQ(a.shown, 1);
    EXPECT_EQ(b.shown, 2);
    EXPECT_EQ(onCheckPoint.listenerCount(), 1u);
    onCheckPoint.Clear();
}

TEST(Maths, NoiseStaysInTheUnitRangeAndIsSmooth) {
    float prev = Mathf::PerlinNoise(0.0f, 0.3f);
    for (int i = 1; i < 1000; ++i) {
        float v = Mathf::PerlinNoise(i * 0.01f, 0.3f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LT(std::fabs(v - prev), 0.05f);
        prev = v;
    }
}

}  // namespace
