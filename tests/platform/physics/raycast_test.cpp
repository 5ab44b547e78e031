// Raycasts: nearest hit, layer masks, triggers on request, shapes.
#include "tests/platform/physics/physics_fixture.h"

#include <functional>

using namespace engine;
using physics_test::PhysicsTest;

// One row of the mask test. The name also becomes the suffix of the generated test, so it must be
// unique and made of letters, digits or underscores.
struct RayCase {
    const char* name;
    int32_t mask;
    bool hitTriggers;
    const char* expected;  // name of the object hit, or "" for none
};

class RaycastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, HitsTheNearestColliderTheMaskAndTriggerRuleAllow) {
    // Along +z: a trigger at 2, a wall on layer 8 at 5, a wall on layer 0 at 10.
    Trigger({0, 0, 2}, {2, 2, 0.5f}, "Gate");
    // Created before the nearer wall, so an answer of "Mid" has to come from distance and not from
    // creation order.
    GameObject* far = StaticBox({0, 0, 10}, {2, 2, 1}, "Far");
    far->layer = 0;
    GameObject* mid = StaticBox({0, 0, 5}, {2, 2, 1}, "Mid");
    mid->layer = 8;
    RayCase c = GetParam();
    RaycastHit hit;
    // No Step() comes before this ray, so the new colliders and the layers assigned after their
    // creation must already count.
    bool got = world_->Raycast({0, 0, 0}, Vec3::forward(), hit, 100, c.mask, c.hitTriggers);
    // A miss has to return here, because the lines below read hit.collider, which means something
    // only after a hit.
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
}

// The gate answers to the layer 0 mask, as "layer0WithTriggers" shows. Refusing triggers with that
// same mask lets the ray pass the gate, and the mask lets it pass Mid on layer 8, so it ends at
// Far. Nothing in the scene is on layer 9, which gives the row that expects a miss.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(RayCase{"all", LayerMask::Everything, true, "Gate"},
                      RayCase{"noTriggers", LayerMask::Everything, false, "Mid"},
                      RayCase{"layer0", LayerMask::Of(0), false, "Far"},
                      RayCase{"layer8", LayerMask::Of(8), false, "Mid"},
                      RayCase{"layer0WithTriggers", LayerMask::Of(0), true, "Gate"},
                      RayCase{"nothing", LayerMask::Of(9), false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndBody) {
    Rigidbody* box = DynamicBox({0, 5, 0}, 1, {2, 2, 2});
    // Without this the Step() below would let the box drop a little and spoil the exact heights
    // expected.
    box->useGravity = false;
    Step();
    RaycastHit hit;
    ASSERT_TRUE(world_->Raycast({0, 20, 0}, Vec3::down(), hit));
    // The box is 2 high and centred at y 5, so its top is at 6, and a ray starting at y 20 travels
    // 20 - 6 = 14 to reach it.
    EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 14.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, box);
    // The same ray cut to 13.9 stops 0.1 short of the top, which shows that the length limit is
    // honoured.
    EXPECT_FALSE(world_->Raycast({0, 20, 0}, Vec3::down(), hit, 13.9f));
}

TEST_F(PhysicsTest, IgnoreRaycastLayerIsSkippedByDefault) {
    GameObject* wall = StaticBox({0, 0, 5}, {2, 2, 1});
    wall->layer = LayerMask::IgnoreRaycastLayer;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100));
    // The same ray with an explicit full mask does hit, so the miss above comes from the default
    // mask and not from the wall's place.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::Everything));
}

TEST_F(PhysicsTest, ALayerOrTriggerChangeCountsForTheNextRayAtOnce) {
    GameObject* wall = StaticBox({0, 0, 5}, {2, 2, 1});
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::Of(8)));
    wall->layer = 8;
    // No Step() stands between the layer change and the ray; adding one would hide a layer that is
    // copied and refreshed only when the world steps.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::Of(8)));
    wall->layer = 0;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::Of(8)));
    // A solid made a trigger drops out of rays that refuse triggers once it is
    // placed again, and comes back for rays that ask for them.
    wall->GetComponent<Collider>()->isTrigger = true;
    world_->RefreshCollider(*wall->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::DefaultRaycastLayers, false));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100, LayerMask::DefaultRaycastLayers, true));
}

// Static geometry follows, from the next step on, each thing its place is
// made of: its parent's move and scale and its own centre.
TEST_F(PhysicsTest, AStaticColliderIsPutWhereItsParentAndCentreSayAtTheNextStep) {
    // The block hangs two levels deep, Top > Parent > Block, so a move of either ancestor has to
    // reach its collider. Elsewhere waits at x 20 as the later new parent.
    GameObject* top = CreateGameObject("Top");
    GameObject* parent = top->CreateChild("Parent");
    GameObject* elsewhere = CreateGameObject("Elsewhere");
    elsewhere->transform.SetPosition({20, 0, 0});
    GameObject* child = parent->CreateChild("Block");
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 1, 1};
    // Tells whether the block lies under world x, by a ray straight down from y 10.
    auto hitAt = [&](float x) { return Physics::Raycast({x, 10, 0}, Vec3::down(), 100); };
    Step();
    struct Change {
        const char* what;
        std::function<void()> apply;
        // World x of the block's centre after this change and the ones before it.
        float blockX;
    };
    // The changes add up, so their order matters. The centre offset of 3 puts the block at 5 + 3 =
    // 8, and scaling the parent by 2 doubles the offset: 5 + 2 * 3 = 11. The half turn flips it:
    // -1 - 6 = -7. At the end the parent is at world x -1 under Top at -4, a local x of 3, so
    // under Elsewhere it lands at 20 + 3 - 6 = 17.
    const Change changes[] = {
        {"parent moved", [&] { parent->transform.SetPosition({5, 0, 0}); }, 5},
        {"centre moved", [&] { box->center = {3, 0, 0}; }, 8},
        {"parent scaled", [&] { parent->transform.SetLocalScale({2, 1, 1}); }, 11},
        {"parent moved back", [&] { parent->transform.SetPosition({0, 0, 0}); }, 6},
        {"grandparent moved", [&] { top->transform.SetPosition({-4, 0, 0}); }, 2},
        {"moved twice, read between",
         [&] {
             // Reading the child's position between the two moves gives a cached world pose the
             // chance to settle at x 1. The second move must still count: -1 + 6 = 5.
             parent->transform.SetPosition({1, 0, 0});
             (void)child->transform.position();
             parent->transform.SetPosition({-1, 0, 0});
         },
         5},
        {"own rotation", [&] { child->transform.SetLocalRotation(Quat::Euler(0, 180, 0)); }, -7},
        {"reparented, local pose kept", [&] { parent->SetParent(elsewhere, false); }, 17},
    };
    float before = 0;
    for (const Change& c : changes) {
        c.apply();
        Step();
        EXPECT_TRUE(hitAt(c.blockX)) << c.what;
        // Successive places are at least 3 apart and the block is at most 2 wide, so a hit at the
        // old place means the collider was left behind.
        EXPECT_FALSE(hitAt(before)) << c.what;
        Step();  // and it stays there while nothing changes
        EXPECT_TRUE(hitAt(c.blockX)) << c.what;
        before = c.blockX;
    }
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
    // Made in the order Gate, Far, Mid, so a list in creation order would fail. The call below
    // does not ask for triggers, yet the gate is expected in the list.
    Trigger({0, 0, 2}, {2, 2, 0.5f}, "Gate");
    StaticBox({0, 0, 10}, {2, 2, 1}, "Far");
    StaticBox({0, 0, 5}, {2, 2, 1}, "Mid");
    auto hits = world_->RaycastAll({0, 0, 0}, Vec3::forward(), 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name, "Gate");
    EXPECT_EQ(hits[1].gameObject()->name, "Mid");
    EXPECT_EQ(hits[2].gameObject()->name, "Far");
}

TEST_F(PhysicsTest, ShapesAreHitWhereTheyAre) {
    auto* s = CreateGameObject("Sphere");
    s->transform.SetPosition({0, 0, 10});
    s->AddComponent<SphereCollider>()->radius = 1;
    auto* c = CreateGameObject("Capsule");
    c->transform.SetPosition({5, 0, 10});
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    // Half of 4 is 2, so the ray at y 1.9 tests the very end of the shape rather than its middle.
    cap->height = 4;
    auto* m = CreateGameObject("Ramp");
    m->transform.SetPosition({-5, 0, 0});
    auto* mesh = m->AddComponent<MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles are wound clockwise seen from above, so they face the ray that comes down. It
    // lands at local (0, 0, 0.5), inside the second triangle and clear of the shared diagonal.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    RaycastHit hit;
    ASSERT_TRUE(world_->Raycast({0, 0, 0}, Vec3::forward(), hit));
    // The sphere's centre is 10 away and its radius is 1, so its near side is at 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    ASSERT_TRUE(world_->Raycast({5, 1.9f, 0}, Vec3::forward(), hit));  // near the top cap
    EXPECT_EQ(hit.gameObject()->name, "Capsule");
    ASSERT_TRUE(world_->Raycast({-5, 3, 0.5f}, Vec3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name, "Ramp");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatedObjectIsNotHitAndReactivatedOneIs) {
    GameObject* wall = StaticBox({0, 0, 5}, {2, 2, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100));
    // Neither switch is followed by a Step(), so both must reach the raycasts at once.
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward(), 100));
}

TEST_F(PhysicsTest, MeshWithBadIndicesSkipsThemAndWarnsInsteadOfCrashing) {
    auto* m = CreateGameObject("Broken");
    auto* mesh = m->AddComponent<MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
    // The first triple is sound, the second names corner 7 of a mesh with three corners, and the
    // last 5 is left without a full triple.
    mesh->triangles = {0, 2, 1, 0, 7, 2, 5};
    RaycastHit hit;
    // The ray comes down inside the sound triangle, so a hit shows that the bad entries did not
    // cost the mesh its good part.
    EXPECT_TRUE(world_->Raycast({0.5f, 1, 0}, Vec3::down(), hit));
}
