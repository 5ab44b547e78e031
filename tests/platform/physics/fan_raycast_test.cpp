// A fan of short rays cast at once (RaycastAllInBox, or RaycastFanInBox for
// every direction from every origin) must report exactly the hits the same
// rays report cast one by one (RaycastAll): the same colliders
// at the same distances, to the last bit, whether the fan sinks into a
// surface, only grazes it or stays clear, on meshes far from the origin and
// turned, on boxes and spheres, with triggers and a skipped body.
#include "tests/platform/physics/physics_fixture.h"

#include <algorithm>
#include <functional>
#include <tuple>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float kRadius = 0.35f;
constexpr float kHalfWidth = 0.125f;

// The wheel's fan: three origins across the tyre, 37 directions over the
// lower half circle in the plane of `forward` and `down`.
struct Fan {
    std::vector<Vec3> origins, directions;
    std::vector<Ray> Rays() const {
        std::vector<Ray> rays;
        for (Vec3 d : directions)
            for (Vec3 o : origins) rays.push_back({o, d});
        return rays;
    }
};

Fan WheelFan(Vec3 centre, Quat turn) {
    Fan fan;
    const Vec3 right = turn * Vec3::right(), forward = turn * Vec3::forward();
    fan.origins = {centre, centre + right * kHalfWidth, centre - right * kHalfWidth};
    for (int i = 0; i <= 36; ++i) fan.directions.push_back(Quat::AngleAxis(5.0f * float(i), right) * forward);
    return fan;
}

using HitKey = std::tuple<const Collider*, float, float, float, float>;

HitKey Key(const RaycastHit& h) { return {h.collider, h.distance, h.point.x, h.point.y, h.point.z}; }

std::vector<HitKey> Sorted(const std::vector<RaycastHit>& hits) {
    std::vector<HitKey> keys;
    for (const RaycastHit& h : hits) keys.push_back(Key(h));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// What every direction from every origin hits, each ray cast alone.
std::vector<RaycastHit> EachRayAlone(PhysicsWorld& world, const std::vector<Vec3>& origins,
                                     const std::vector<Vec3>& directions, bool hitTriggers = true) {
    std::vector<RaycastHit> alone;
    for (Vec3 d : directions)
        for (Vec3 o : origins)
            for (const RaycastHit& h : world.RaycastAll(o, d, kRadius, LayerMask::DefaultRaycastLayers, hitTriggers))
                alone.push_back(h);
    return alone;
}

struct FanCase {
    const char* name;
    bool hitTriggers;
    bool skipCar;
};

class FanRaycastTest : public PhysicsTest, public ::testing::WithParamInterface<FanCase> {
protected:
    // A bumpy ground of 8 x 8 cells, 2 m each, turned and placed far out.
    GameObject* Ground(Vec3 at, Quat turn) {
        auto* g = CreateGameObject("Ground");
        g->transform.SetPosition(at);
        g->transform.SetRotation(turn);
        auto* mesh = g->AddComponent<MeshCollider>();
        for (int z = 0; z <= 8; ++z)
            for (int x = 0; x <= 8; ++x)
                mesh->vertices.push_back({2.0f * float(x), 0.3f * float((x * 7 + z * 3) % 5) - 0.6f, 2.0f * float(z)});
        for (int z = 0; z < 8; ++z)
            for (int x = 0; x < 8; ++x) {
                const int a = z * 9 + x, b = a + 1, c = a + 9, d = c + 1;
                mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
            }
        return g;
    }
};

}  // namespace

TEST_P(FanRaycastTest, ReportsTheHitsOfEachRayCastAlone) {
    const FanCase c = GetParam();
    const Vec3 base{812.5f, 37.25f, -640.75f};
    const Quat turn = Quat::Euler(6, 33, -4);
    Ground(base, turn);
    StaticBox(base + turn * Vec3{5, 0.2f, 5}, {0.6f, 0.5f, 0.6f}, "Kerb");
    Trigger(base + turn * Vec3{9, 0.2f, 9}, {1.2f, 1.2f, 1.2f}, "Gate");
    auto* ball = CreateGameObject("Ball");
    ball->transform.SetPosition(base + turn * Vec3{13, 0.1f, 5});
    ball->AddComponent<SphereCollider>()->radius = 0.4f;
    Rigidbody* car = DynamicBox(base + turn * Vec3{5, 0.3f, 9}, 1, {0.8f, 0.4f, 0.8f}, "Car");
    car->isKinematic = true;
    Step();

    // Wheel centres over the ground: clear of it, grazing it, sunk into it,
    // against the kerb, in the gate, in the ball and in the car.
    std::vector<Vec3> centres;
    for (int i = 0; i < 40; ++i) {
        const float x = 1.0f + 0.37f * float(i), z = 1.0f + 0.29f * float((i * 11) % 40);
        RaycastHit below;
        const Vec3 top = base + turn * Vec3{x, 5, z};
        ASSERT_TRUE(world_->Raycast(top, turn * Vec3::down(), below, 20, LayerMask::Everything, false));
        const float heights[] = {kRadius + 0.2f, kRadius, kRadius - 1e-6f, kRadius - 0.05f};
        centres.push_back(below.point + turn * Vec3::up() * heights[i % 4]);
    }
    for (Vec3 local : {Vec3{5, 0.5f, 5}, Vec3{9, 0.4f, 9}, Vec3{13, 0.3f, 5}, Vec3{5, 0.5f, 9}})
        centres.push_back(base + turn * local);

    int withHits = 0;
    for (Vec3 centre : centres) {
        const Fan fan = WheelFan(centre, turn * Quat::Euler(0, 20, 0));
        const float reach = kRadius + kHalfWidth;
        const Vec3 box(reach, reach, reach);
        std::vector<RaycastHit> together, asFan;
        world_->RaycastAllInBox(centre - box, centre + box, fan.Rays(), kRadius, together, c.skipCar ? car : nullptr,
                                LayerMask::DefaultRaycastLayers, c.hitTriggers);
        world_->RaycastFanInBox(centre - box, centre + box, fan.origins, fan.directions, kRadius, asFan,
                                c.skipCar ? car : nullptr, LayerMask::DefaultRaycastLayers, c.hitTriggers);
        std::vector<RaycastHit> alone;
        for (const Ray& ray : fan.Rays())
            for (const RaycastHit& h : world_->RaycastAll(ray.origin, ray.direction, kRadius,
                                                          LayerMask::DefaultRaycastLayers, c.hitTriggers))
                if (!(c.skipCar && h.rigidbody == car)) alone.push_back(h);
        EXPECT_EQ(Sorted(together), Sorted(alone)) << "centre " << centre.x << " " << centre.y << " " << centre.z;
        EXPECT_EQ(Sorted(asFan), Sorted(alone)) << "fan at " << centre.x << " " << centre.y << " " << centre.z;
        withHits += !alone.empty();
    }
    // The table above must reach into things, or it proves nothing.
    EXPECT_GT(withHits, 20);
}

INSTANTIATE_TEST_SUITE_P(Filters, FanRaycastTest,
                         ::testing::Values(FanCase{"everything", true, false}, FanCase{"noTriggers", false, false},
                                           FanCase{"skipTheCar", true, true},
                                           FanCase{"noTriggersSkipTheCar", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AFanWithNothingInItsBoxHitsNothing) {
    StaticBox({0, 0, 10}, {2, 2, 2});
    Fan fan = WheelFan({0, 0, 0}, Quat::identity());
    std::vector<RaycastHit> hits;
    world_->RaycastAllInBox({-1, -1, -1}, {1, 1, 1}, fan.Rays(), kRadius, hits);
    world_->RaycastFanInBox({-1, -1, -1}, {1, 1, 1}, fan.origins, fan.directions, kRadius, hits);
    EXPECT_TRUE(hits.empty());
    // The same fan next to the box does hit it, both ways.
    fan = WheelFan({0, 0, 8.8f}, Quat::identity());
    world_->RaycastAllInBox({-1, -1, 7.8f}, {1, 1, 9.8f}, fan.Rays(), kRadius, hits);
    EXPECT_FALSE(hits.empty());
    hits.clear();
    world_->RaycastFanInBox({-1, -1, 7.8f}, {1, 1, 9.8f}, fan.origins, fan.directions, kRadius, hits);
    EXPECT_FALSE(hits.empty());
}

// A finely cut ground puts hundreds of triangles within reach of each origin,
// more than one pass over the planes takes at a time; a direction of no
// length in the fan casts nothing. Every hit must still be the one each ray
// reports alone, for wheels at several heights over the ground.
TEST_F(PhysicsTest, AFanOverAFinelyCutGroundReportsTheHitsOfEachRayCastAlone) {
    auto* g = CreateGameObject("FineGround");
    g->transform.SetPosition({-3.1f, 0, -2.9f});
    auto* mesh = g->AddComponent<MeshCollider>();
    constexpr int kCells = 120;  // 0.05 m each
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            mesh->vertices.push_back({0.05f * float(x), 0.02f * float((x * 5 + z * 3) % 4), 0.05f * float(z)});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    Step();
    int hitFans = 0;
    for (float height : {kRadius + 0.1f, kRadius, kRadius - 0.03f, 0.1f}) {
        const Vec3 centre{0.013f, height, 0.021f};
        Fan fan = WheelFan(centre, Quat::Euler(0, 17, 3));
        fan.directions.insert(fan.directions.begin() + 5, Vec3{0, 0, 0});
        const float reach = kRadius + kHalfWidth;
        const Vec3 box(reach, reach, reach);
        std::vector<RaycastHit> asFan;
        world_->RaycastFanInBox(centre - box, centre + box, fan.origins, fan.directions, kRadius, asFan);
        const std::vector<RaycastHit> alone = EachRayAlone(*world_, fan.origins, fan.directions);
        EXPECT_EQ(Sorted(asFan), Sorted(alone)) << "height " << height;
        hitFans += !alone.empty();
    }
    EXPECT_GE(hitFans, 3);
}

namespace {

// A small ground mesh of 2 m cells whose height steps with `bump`.
MeshCollider* SmallGround(Vec3 at, float bump) {
    auto* g = CreateGameObject("SmallGround");
    g->transform.SetPosition(at);
    auto* mesh = g->AddComponent<MeshCollider>();
    for (int z = 0; z <= 4; ++z)
        for (int x = 0; x <= 4; ++x)
            mesh->vertices.push_back({2.0f * float(x), bump * float((x * 3 + z) % 3), 2.0f * float(z)});
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            const int a = z * 5 + x, b = a + 1, c = a + 5, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

// A cached fan's hits against those of its rays cast one by one.
class CachedFanTest : public PhysicsTest {
protected:
    RaycastFanCache cache_;
    // The wheel's fan at `centre` through the cache: whether it hit anything,
    // after checking each hit is one a ray cast alone reports.
    // Without triggers, as the wheels cast, the fan also keeps the solid
    // static objects around it between fans.
    bool FanHits(Vec3 centre, bool hitTriggers = true) {
        const Fan fan = WheelFan(centre, Quat::Euler(0, 25, 0));
        const float reach = kRadius + kHalfWidth;
        const Vec3 box(reach, reach, reach);
        std::vector<RaycastHit> cached;
        world_->RaycastFanInBox(centre - box, centre + box, fan.origins, fan.directions, kRadius, cached, nullptr,
                                LayerMask::DefaultRaycastLayers, hitTriggers, &cache_);
        const std::vector<RaycastHit> alone = EachRayAlone(*world_, fan.origins, fan.directions, hitTriggers);
        EXPECT_EQ(Sorted(cached), Sorted(alone)) << "centre " << centre.x << " " << centre.y << " " << centre.z;
        return !alone.empty();
    }
};

}  // namespace

TEST_F(CachedFanTest, AWheelRollingOverTheGroundSearchesItOnlyWhenItLeavesTheSearchedBox) {
    SmallGround({0, 0, 0}, 0.2f);
    Step();
    // Rolling 5 cm a frame along the ground, sunk a little into it.
    int hitting = 0;
    for (int i = 0; i < 20; ++i) hitting += FanHits({3.0f + 0.05f * float(i), kRadius - 0.02f, 3.1f});
    EXPECT_EQ(hitting, 20);
    EXPECT_EQ(cache_.searches(), 1);
    // A jump far along it makes the cache search again, and still agree.
    EXPECT_TRUE(FanHits({6.5f, kRadius - 0.02f, 6.5f}));
    EXPECT_EQ(cache_.searches(), 2);
}

TEST_F(CachedFanTest, AMovedOrRemovedMeshIsHitWhereItNowIs) {
    MeshCollider* ground = SmallGround({0, 0, 0}, 0.2f);
    Step();
    const Vec3 centre{3.0f, kRadius - 0.02f, 3.1f};
    EXPECT_TRUE(FanHits(centre));
    EXPECT_EQ(cache_.searches(), 1);
    // The ground slides along under the wheel: its triangles
    // are searched again where they now are (the old ones would hit elsewhere).
    ground->transform().SetPosition({0.7f, 0, -0.4f});
    Step();
    EXPECT_TRUE(FanHits(centre));
    EXPECT_EQ(cache_.searches(), 2);
    // Sunk away under the wheel: clear of it.
    ground->transform().SetPosition({0, -1, 0});
    Step();
    EXPECT_FALSE(FanHits(centre));
    // Back up again: hit again.
    ground->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(FanHits(centre));
    // Removed: nothing is left to hit.
    ground->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(FanHits(centre));
    // Another, flat ground a little higher in its place is hit as it stands.
    SmallGround({0, 0.1f, 0}, 0);
    Step();
    const int before = cache_.searches();
    EXPECT_TRUE(FanHits(centre));
    EXPECT_EQ(cache_.searches(), before + 1);
}

// A wheel rolling fast searches the ground once where it started, then far
// ahead along its way: at 30 cm a frame it crosses 6 m of ground on two
// searches, every fan agreeing with its rays cast alone.
TEST_F(CachedFanTest, AWheelRollingFastSearchesTheGroundAheadOfItself) {
    SmallGround({0, 0, 0}, 0.2f);
    Step();
    int hitting = 0;
    for (int i = 0; i < 20; ++i) hitting += FanHits({1.0f + 0.3f * float(i), kRadius - 0.02f, 3.1f});
    EXPECT_EQ(hitting, 20);
    EXPECT_EQ(cache_.searches(), 2);
}

// Two meshes under the wheel, one of them moving: the cache starts afresh
// for the moved one, whichever of the two the fan meets first, and the other
// is taken again as it stands.
TEST_F(CachedFanTest, OneOfTwoMeshesUnderTheWheelMovingIsHitWhereItNowIs) {
    MeshCollider* low = SmallGround({0, 0, 0}, 0.2f);
    // Another ground crossing the first, its corners shifted in its own frame
    // so no triangle of one matches a triangle of the other.
    MeshCollider* high = SmallGround({-0.07f, 0.05f, -0.43f}, 0.1f);
    for (Vec3& v : high->vertices) v = v + Vec3{0.37f, 0.05f, 0.23f};
    high->transform().SetRotation(Quat::Euler(3, 40, -2));
    Step();
    const Vec3 centre{3.0f, kRadius - 0.02f, 3.1f};
    EXPECT_TRUE(FanHits(centre));
    // The broadphase lists a moved mesh apart from the settled ones for a
    // while, so the moves come in every order and after every wait.
    for (int i = 1; i <= 24; ++i) {
        MeshCollider* moved = (i / 3) % 2 ? low : high;
        moved->transform().SetPosition(moved->transform().position() + Vec3{0.011f, 0.003f, -0.007f});
        for (int wait = 0; wait <= i % 3 * 2; ++wait) Step();
        EXPECT_TRUE(FanHits(centre)) << "move " << i;
        EXPECT_TRUE(FanHits(centre)) << "again after move " << i;
    }
}

namespace {

// A small solid box, static or (with a body) free of gravity, so it stays
// where it is put.
GameObject* SmallBox(Vec3 at, bool body = false) {
    auto object = std::make_unique<GameObject>(body ? "Body" : "Box");
    object->transform.SetPosition(at);
    object->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.6f};
    if (body) object->AddComponent<Rigidbody>()->useGravity = false;
    return Instantiate(std::move(object));
}

const Vec3 kUnderTheWheel{0.3f, 0.1f, -0.2f};

// What changes around a wheel between two of its fans, after the first kept
// the solid objects around it: each fan must still find what its rays cast
// alone find.
struct AroundTheWheel {
    const char* name;
    // Made before the first fan, far out of its kept box or under the wheel.
    std::function<GameObject*()> make;
    std::function<void(GameObject&)> change;
    Vec3 secondFan;  // from the first
    bool hitAfter;
};

class KeptSolidsTest : public CachedFanTest, public ::testing::WithParamInterface<AroundTheWheel> {};

}  // namespace

TEST_P(KeptSolidsTest, TheNextFanFindsWhatItsRaysCastAloneFind) {
    const AroundTheWheel& c = GetParam();
    // Ground far below, out of every ray's reach, so each hit comes from the
    // thing that changed.
    StaticBox({0, -3, 0}, {40, 0.1f, 40}, "Ground");
    GameObject* thing = c.make();
    Step();
    const Vec3 centre{0.3f, 0.4f, -0.2f};
    FanHits(centre, false);
    c.change(*thing);
    Step();
    EXPECT_EQ(FanHits(centre + c.secondFan, false), c.hitAfter);
    // And again, once the change has settled in the broadphase.
    Step(3);
    EXPECT_EQ(FanHits(centre + c.secondFan, false), c.hitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    ChangesBetweenFans, KeptSolidsTest,
    ::testing::Values(
        AroundTheWheel{"ABoxSetDownUnderTheWheel", [] { return CreateGameObject("Placeholder"); },
                       [](GameObject&) { SmallBox(kUnderTheWheel); }, {0, 0, 0}, true},
        AroundTheWheel{"ABoxMovedInFromAfar", [] { return SmallBox({30, 0, 30}); },
                       [](GameObject& o) { o.transform.SetPosition(kUnderTheWheel); }, {0, 0, 0}, true},
        AroundTheWheel{"ABodyMovedInFromAfar", [] { return SmallBox({30, 0, 30}, true); },
                       [](GameObject& o) { o.transform.SetPosition(kUnderTheWheel); }, {0, 0, 0}, true},
        AroundTheWheel{"ABoxUnderTheWheelTakenAway", [] { return SmallBox(kUnderTheWheel); },
                       [](GameObject& o) { o.SetActive(false); }, {0, 0, 0}, false},
        AroundTheWheel{"ABoxBeyondTheKeptBoxReachedByTheWheel", [] { return SmallBox(kUnderTheWheel + Vec3{6, 0, 0}); },
                       [](GameObject&) {}, {6, 0, 0}, true}),
    [](const ::testing::TestParamInfo<AroundTheWheel>& info) { return std::string(info.param.name); });

TEST_F(CachedFanTest, ACopiedCacheStartsEmpty) {
    SmallGround({0, 0, 0}, 0.2f);
    Step();
    EXPECT_TRUE(FanHits({3.0f, kRadius - 0.02f, 3.1f}));
    RaycastFanCache copy(cache_);
    EXPECT_EQ(copy.searches(), 0);
    cache_ = copy;
    EXPECT_TRUE(FanHits({3.0f, kRadius - 0.02f, 3.1f}));
    EXPECT_EQ(cache_.searches(), 2);  // the first search, then a fresh one after the copy
}

// The fan passes over directions by how their products with each plane rise
// and fall along the fan, so it must give the hits of each ray alone
// whichever way the directions run: the wheel's lower half circle (falling
// then rising against the ground), the upper half (rising then falling), the
// lower half reversed, a whole circle and a shuffled half, from above the
// ground, grazing it, sunk into it and under it.
TEST_F(PhysicsTest, AFanReportsTheHitsOfEachRayCastAloneWhicheverWayItsDirectionsRun) {
    SmallGround({-4.1f, 0, -3.9f}, 0.35f);
    StaticBox({0.6f, 0.2f, 0.3f}, {0.3f, 0.4f, 0.3f}, "Kerb");
    Step();
    const Vec3 right = Quat::Euler(0, 21, 0) * Vec3::right(), forward = Quat::Euler(0, 21, 0) * Vec3::forward();
    const auto arc = [&](int from, int to, int step) {
        std::vector<Vec3> out;
        for (int a = from; a != to + step; a += step) out.push_back(Quat::AngleAxis(float(a), right) * forward);
        return out;
    };
    std::vector<Vec3> shuffled = arc(0, 180, 5);
    for (size_t i = 0; i < shuffled.size(); ++i) std::swap(shuffled[i], shuffled[(i * 17 + 5) % shuffled.size()]);
    const std::vector<std::vector<Vec3>> orders = {arc(0, 180, 5), arc(180, 360, 5), arc(180, 0, -5), arc(0, 355, 5),
                                                   shuffled};
    int withHits = 0;
    for (size_t order = 0; order < orders.size(); ++order)
        for (float x : {0.1f, 0.45f, 1.3f, 2.7f})
            for (float height : {kRadius + 0.2f, kRadius, kRadius - 1e-6f, 0.1f, -0.1f, -kRadius + 0.05f}) {
                RaycastHit below;
                ASSERT_TRUE(world_->Raycast({x, 5, 0.35f}, Vec3::down(), below, 20));
                const Vec3 centre = below.point + Vec3::up() * height;
                const std::vector<Vec3> origins = {centre, centre + right * kHalfWidth, centre - right * kHalfWidth};
                const float reach = kRadius + kHalfWidth;
                const Vec3 box(reach, reach, reach);
                std::vector<RaycastHit> asFan;
                world_->RaycastFanInBox(centre - box, centre + box, origins, orders[order], kRadius, asFan);
                const std::vector<RaycastHit> alone = EachRayAlone(*world_, origins, orders[order]);
                EXPECT_EQ(Sorted(asFan), Sorted(alone)) << "order " << order << " x " << x << " height " << height;
                withHits += !alone.empty();
            }
    // Most of those fans must reach into the ground or the kerb, or the table
    // proves nothing.
    EXPECT_GT(withHits, 60);
}

// The fan makes its directions unit four at a time: directions of any length
// (long, short, too short to point anywhere, none at all), in every place of
// a group of four and in the few left over, cast as each would be alone.
TEST_F(PhysicsTest, AFanOfDirectionsOfAnyLengthReportsTheHitsOfEachRayCastAlone) {
    SmallGround({-4.1f, 0, -3.9f}, 0.35f);
    StaticBox({0.6f, 0.2f, 0.3f}, {0.3f, 0.4f, 0.3f}, "Kerb");
    Step();
    const Vec3 right = Quat::Euler(0, 21, 0) * Vec3::right(), forward = Quat::Euler(0, 21, 0) * Vec3::forward();
    const float lengths[] = {1, 3.7f, 0.013f, 0, 211.0f, 4e-6f, 0.71f, 1e-5f, 2.5e-5f, 17.3f, 0};
    int withHits = 0;
    for (size_t count : {size_t(3), size_t(8), size_t(11), size_t(37)})
        for (size_t shift = 0; shift < 4; ++shift) {
            std::vector<Vec3> directions;
            for (size_t i = 0; i < count; ++i)
                directions.push_back(Quat::AngleAxis(180.0f * float(i) / float(count - 1), right) * forward *
                                     lengths[(i + shift) % std::size(lengths)]);
            RaycastHit below;
            ASSERT_TRUE(world_->Raycast({0.45f, 5, 0.35f}, Vec3::down(), below, 20));
            const Vec3 centre = below.point + Vec3::up() * (kRadius - 0.05f);
            const std::vector<Vec3> origins = {centre, centre + right * kHalfWidth};
            const Vec3 box(kRadius + kHalfWidth, kRadius + kHalfWidth, kRadius + kHalfWidth);
            std::vector<RaycastHit> asFan;
            world_->RaycastFanInBox(centre - box, centre + box, origins, directions, kRadius, asFan);
            const std::vector<RaycastHit> alone = EachRayAlone(*world_, origins, directions);
            EXPECT_EQ(Sorted(asFan), Sorted(alone)) << "count " << count << " shift " << shift;
            withHits += !alone.empty();
        }
    EXPECT_GT(withHits, 12);
}

// The fan passes over, once for all its origins, what none of them can reach
// from where they stand around their middle: origins spread far apart along
// and across the wheel (and one alone well off to the side, so the middle is
// no origin at all) must each still hit what its rays cast alone hit, the
// ground under the outermost ones and a kerb only one of them reaches.
TEST_F(PhysicsTest, AFanOfOriginsFarApartReportsTheHitsOfEachRayCastAlone) {
    SmallGround({-4.1f, 0, -3.9f}, 0.35f);
    StaticBox({0.6f, 0.2f, 0.3f}, {0.3f, 0.4f, 0.3f}, "Kerb");
    Step();
    const Quat turn = Quat::Euler(0, 21, 0);
    const Vec3 right = turn * Vec3::right(), forward = turn * Vec3::forward();
    std::vector<Vec3> directions;
    for (int a = 0; a <= 180; a += 5) directions.push_back(Quat::AngleAxis(float(a), right) * forward);
    const std::vector<std::vector<Vec3>> spreads = {
        {right * -1.6f, right * -0.8f, Vec3{0, 0, 0}, right * 0.8f, right * 1.6f},
        {forward * -1.2f, forward * 1.2f},
        {Vec3{0, 0, 0}, right * 0.125f, right * 1.9f + forward * 0.5f},
    };
    int withHits = 0, hitsFromOutermost = 0;
    for (size_t spread = 0; spread < spreads.size(); ++spread)
        for (float x : {-1.9f, -0.7f, 0.45f, 1.3f})
            for (float height : {kRadius + 0.2f, kRadius, kRadius - 1e-6f, kRadius - 0.05f, 0.1f}) {
                std::vector<Vec3> origins;
                for (Vec3 offset : spreads[spread]) {
                    const Vec3 top = Vec3{x, 5, 0.35f} + offset;
                    RaycastHit below;
                    ASSERT_TRUE(world_->Raycast(top, Vec3::down(), below, 20));
                    origins.push_back(below.point + Vec3::up() * height);
                }
                Vec3 lo = origins[0], hi = origins[0];
                for (Vec3 o : origins) {
                    lo = {std::min(lo.x, o.x), std::min(lo.y, o.y), std::min(lo.z, o.z)};
                    hi = {std::max(hi.x, o.x), std::max(hi.y, o.y), std::max(hi.z, o.z)};
                }
                const Vec3 box(kRadius + 0.01f, kRadius + 0.01f, kRadius + 0.01f);
                std::vector<RaycastHit> asFan, alone;
                world_->RaycastFanInBox(lo - box, hi + box, origins, directions, kRadius, asFan);
                for (Vec3 d : directions)
                    for (size_t o = 0; o < origins.size(); ++o)
                        for (const RaycastHit& h : world_->RaycastAll(origins[o], d, kRadius)) {
                            alone.push_back(h);
                            hitsFromOutermost += o + 1 == origins.size();
                        }
                EXPECT_EQ(Sorted(asFan), Sorted(alone)) << "spread " << spread << " x " << x << " height " << height;
                withHits += !alone.empty();
            }
    // The fans must reach into the ground, from their outermost origins too,
    // or the table proves nothing.
    EXPECT_GT(withHits, 40);
    EXPECT_GT(hitsFromOutermost, 100);
}
