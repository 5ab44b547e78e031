// The track builder: the volumes the game matches and the markers the level
// run needs come out of a layout, and a level's track is built only when its
// level object is first switched on.
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "content/track/lazy_track.h"
#include "content/track/track_builder.h"
#include "content/track/track_meshes.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/waypoints.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace content;
using engine::GameObject;
using engine::Vec3;

namespace {

TrackPiece Piece(PieceType type, float length, float rise = 0) {
    TrackPiece p;
    p.type = type;
    p.length = length;
    p.rise = rise;
    return p;
}

// Straight, jump (ramp, 30 m gap, landing), loop, curve, finish.
LevelLayout StuntLayout() {
    LevelLayout l;
    l.startPosition = {0, 30, 0};
    l.pieces = {Piece(PieceType::Straight, 40), Piece(PieceType::Ramp, 24, 3), Piece(PieceType::Gap, 30, 1),
                Piece(PieceType::Landing, 40, 4), Piece(PieceType::Straight, 30)};
    TrackPiece loop;
    loop.type = PieceType::Loop;
    loop.radius = 12;
    l.pieces.push_back(loop);
    TrackPiece curve;
    curve.type = PieceType::Curve;
    curve.angle = 90;
    curve.radius = 40;
    l.pieces.push_back(curve);
    l.pieces.push_back(Piece(PieceType::Finish, 40));
    l.checkpoints = {{0, 0.8f, 0}, {4, 0.5f, 0}};
    l.stars = {{3, 0.5f, 1}};
    l.boosters = {{0, 0.5f, 0}};
    return l;
}

}  // namespace

TEST(TrackBuilder, CourseMarkersAndTaggedVolumesComeFromTheLayout) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    BuiltTrack t;
    engine::Instantiate(BuildTrack(StuntLayout(), {}, t));
    ASSERT_EQ(t.checkpoints.size(), 3u);  // two checkpoints and the finish
    EXPECT_TRUE(t.checkpoints[0].isStartPoint);
    EXPECT_TRUE(t.checkpoints[2].isFinishPoint);
    // Only the first checkpoint is armed; each target stands on the road after its volume.
    EXPECT_TRUE(t.checkpoints[0].object->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(t.checkpoints[1].object->GetComponent<engine::BoxCollider>()->enabled());
    for (const CheckpointMarker& m : t.checkpoints) {
        engine::Vec3 local = m.object->transform.InverseTransformPoint(m.target->transform.position());
        EXPECT_GT(local.z, 0.5f);
    }
    ASSERT_EQ(t.failZones.size(), 1u);
    EXPECT_EQ(t.failZones[0]->tag, "FailTrigger");
    EXPECT_LT(t.failZones[0]->transform.position().y, 30 - 5 - 8);  // below the lowest road
    // The loop and the long jump are bracketed by the 360° volumes.
    ASSERT_EQ(t.stuntEnter.size(), 2u);
    ASSERT_EQ(t.stuntExit.size(), 2u);
    for (GameObject* v : t.stuntEnter) EXPECT_EQ(v->tag, "StuntEnter_360");
    for (GameObject* v : t.stuntExit) EXPECT_EQ(v->tag, "StuntExit_360");
    ASSERT_EQ(t.loopVolumes.size(), 1u);
    EXPECT_GT(t.loopVolumes[0]->GetComponent<engine::WaypointPath>()->waypoints.size(), 10u);
    EXPECT_EQ(t.cameraIn.size(), 1u);
    EXPECT_EQ(t.cameraOut.size(), 1u);
    ASSERT_EQ(t.boosters.size(), 1u);
    EXPECT_EQ(t.boosters[0]->tag, "Booster");
    ASSERT_EQ(t.stars.size(), 1u);
    EXPECT_NE(t.stars[0]->FindChild("Model"), nullptr);
    EXPECT_NE(t.stars[0]->FindChild("Effect"), nullptr);
    EXPECT_FALSE(t.winEffect->activeSelf());
    EXPECT_EQ(t.lapChecker, nullptr);
    // The road is solid: a ray from above the straight lands on it, over the gap it does not.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 40, 20}, engine::Vec3::down(), hit, 100, -1, false));
    EXPECT_NEAR(hit.point.y, 30, 0.05f);
    EXPECT_FALSE(engine::Physics::Raycast({0, 40, 80}, engine::Vec3::down(), hit, 30, -1, false));
    // The drive line runs from the spawn to the finish, crossing the gap.
    EXPECT_NEAR(engine::Vec3::Distance(t.driveLine.front().position, t.spawnMarker->transform.position()), 8, 1);
    EXPECT_TRUE(std::any_of(t.driveLine.begin(), t.driveLine.end(), [](const DrivePoint& p) { return !p.road; }));
    EXPECT_TRUE(std::any_of(t.driveLine.begin(), t.driveLine.end(), [](const DrivePoint& p) { return p.loop; }));
}

TEST(TrackBuilder, LapRaceHasGatesStartPositionsAndOneCircuitPerOpponent) {
    LevelLayout l;
    l.mode = GAME_MODES::MULTIPLAYER;
    l.laps = 2;
    TrackPiece s = Piece(PieceType::Straight, 80), c;
    c.type = PieceType::Curve;
    c.angle = 180;
    c.radius = 40;
    l.pieces = {s, c, s, c};
    l.checkpoints = {{1, 0.5f, 0}};
    l.startOffsets = {-3, 3};
    l.circuitOffsets = {-2, 2};
    BuiltTrack t;
    auto root = BuildTrack(l, {}, t);
    ASSERT_NE(t.lapChecker, nullptr);
    ASSERT_NE(t.lapCounter, nullptr);
    EXPECT_TRUE(t.closedCourse);
    EXPECT_EQ(t.checkpoints.size(), 1u);  // no finish point: the laps end the race
    ASSERT_EQ(t.startPositions.size(), 2u);
    ASSERT_EQ(t.circuits.size(), 2u);
    EXPECT_GT(t.circuits[0]->waypoints.size(), 20u);
    // The circuit closes: the last piece ends where the first began.
    EXPECT_LT(engine::Vec3::Distance(t.driveLine.front().position, t.driveLine.back().position), 0.1f);
    float side = engine::Vec3::Distance(t.startPositions[0]->transform.position(), t.startPositions[1]->transform.position());
    EXPECT_NEAR(side, 6, 0.01f);
}

TEST(LazyTrack, BuildsOnlyWhenItsLevelIsFirstSwitchedOnAndOnlyOnce) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    auto level = std::make_unique<GameObject>("Level1");
    level->SetActive(false);
    auto* lazy = level->AddComponent<LazyTrack>();
    lazy->layout = StuntLayout();
    int built = 0;
    lazy->onBuilt = [&](LazyTrack& l) {
        ++built;
        EXPECT_NE(l.track().spawnMarker, nullptr);
    };
    GameObject* object = engine::Instantiate(std::move(level));
    engine.RunFrames(2);
    EXPECT_FALSE(lazy->isBuilt());
    EXPECT_EQ(object->childCount(), 0u);
    object->SetActive(true);
    EXPECT_TRUE(lazy->isBuilt());
    EXPECT_EQ(object->childCount(), 1u);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(object->childCount(), 1u);
}

// The loop's guided path runs on along the way out, and the ramp cameras,
// switch zones and props stand where the layout puts them: ramp cameras and
// props off the road, the switch zone's new vehicle further on than its zone.
TEST(TrackBuilder, LoopPathRampCamerasSwitchZonesAndPropsComeFromTheLayout) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    LevelLayout l = StuntLayout();
    l.rampCameras = {{4, 0.5f, 0}};
    l.switchZones = {{4, 0.2f, 0}};
    l.props = {{{0, 0.5f, 14}, PropKind::Swing}, {{4, 0.5f, -14}, PropKind::Orbit}};
    BuiltTrack t;
    engine::Instantiate(BuildTrack(l, {}, t));

    ASSERT_EQ(t.loopVolumes.size(), 1u);
    const auto& path = t.loopVolumes[0]->GetComponent<engine::WaypointPath>()->waypoints;
    ASSERT_FALSE(path.empty());
    // The loop ends a little further along the road than it starts; its last
    // waypoint lies well past that, on the run-out.
    const engine::Vec3 loopStart = t.driveLine[0].position;
    float loopEndAlong = 0;
    for (const DrivePoint& p : t.driveLine)
        if (p.loop) loopEndAlong = engine::Vec3::Dot(p.position - loopStart, t.driveLine[0].forward);
    EXPECT_GT(engine::Vec3::Dot(path.back()->position() - loopStart, t.driveLine[0].forward), loopEndAlong + 15);

    ASSERT_EQ(t.rampCameras.size(), 1u);
    EXPECT_NE(t.rampCameras[0].trigger->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(t.rampCameras[0].trigger->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_FALSE(t.rampCameras[0].camera->activeSelf());
    EXPECT_GT(engine::Vec3::Distance(t.rampCameras[0].camera->transform.position(),
                                     t.rampCameras[0].trigger->transform.position()),
              10);

    ASSERT_EQ(t.switchZones.size(), 1u);
    const engine::Vec3 zone = t.switchZones[0].zone->transform.position();
    const engine::Vec3 start = t.switchZones[0].target->transform.position();
    EXPECT_GT(engine::Vec3::Dot(start - zone, t.switchZones[0].zone->transform.forward()), 5);

    ASSERT_EQ(t.props.size(), 2u);
    EXPECT_EQ(t.props[0].kind, PropKind::Swing);
    ASSERT_NE(t.props[0].moving, nullptr);
    EXPECT_EQ(t.props[0].moving->parent(), t.props[0].object);
    EXPECT_EQ(t.props[1].pivot, t.props[1].object);
    // Decorations never block the road: they carry no colliders.
    for (const PropMarker& p : t.props) EXPECT_TRUE(p.object->GetComponentsInChildren<engine::Collider>(true).empty());
}

namespace {

// The drive-line index nearest to a point.
size_t Along(const BuiltTrack& t, engine::Vec3 at) {
    size_t best = 0;
    for (size_t i = 1; i < t.driveLine.size(); ++i)
        if (engine::Vec3::Distance(t.driveLine[i].position, at) < engine::Vec3::Distance(t.driveLine[best].position, at))
            best = i;
    return best;
}

}  // namespace

// A lap round the circuit meets the checker, then the line's barrier, then
// the grid and the counting gate; the hurdle and the cylinder are only shown,
// and the drums stand loose on a stand off the road with their blast off.
TEST(TrackBuilder, LapRaceBarrierSitsBetweenTheCheckerAndTheStartGrid) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    LevelLayout l = GenerateLevel(GAME_MODES::MULTIPLAYER, 6, DefaultSeed(GAME_MODES::MULTIPLAYER, 6));
    ASSERT_GT(l.laps, 0);
    ASSERT_TRUE(l.hasExplosion);
    BuiltTrack t;
    engine::Instantiate(BuildTrack(l, {}, t));
    ASSERT_NE(t.lapBarrier, nullptr);
    auto* volume = t.lapBarrier->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    const size_t checker = Along(t, t.lapChecker->transform.position());
    const size_t barrier = Along(t, t.lapBarrier->transform.position());
    const size_t spawn = Along(t, t.spawnMarker->transform.position());
    const size_t counter = Along(t, t.lapCounter->transform.position());
    EXPECT_LT(checker, barrier);
    EXPECT_LT(spawn, counter);
    // The grid is clear of the barrier, behind it round the closed course.
    float gap = 0;
    for (size_t i = barrier; i + 1 < t.driveLine.size(); ++i)
        gap += engine::Vec3::Distance(t.driveLine[i].position, t.driveLine[i + 1].position);
    gap += engine::Vec3::Distance(t.driveLine.front().position, t.spawnMarker->transform.position());
    EXPECT_GT(gap, 12);
    ASSERT_NE(t.lapHurdle, nullptr);
    ASSERT_NE(t.lapCylinder, nullptr);
    for (GameObject* shown : {t.lapHurdle, t.lapCylinder}) {
        EXPECT_TRUE(shown->GetComponentsInChildren<engine::Collider>(true).empty());
        EXPECT_TRUE(shown->activeSelf());
    }

    const ExplosionMarker& drums = t.explosion;
    ASSERT_NE(drums.object, nullptr);
    ASSERT_EQ(drums.drums.size(), 4u);
    for (GameObject* drum : drums.drums) {
        ASSERT_NE(drum->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FALSE(drum->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_EQ(drum->parent(), drums.object);
    }
    ASSERT_NE(drums.blast, nullptr);
    EXPECT_FALSE(drums.blast->activeSelf());
    EXPECT_FALSE(drums.fuses.empty());
    // Off the road, a little way from the barrier.
    const size_t near = Along(t, drums.object->transform.position());
    EXPECT_GT(engine::Vec3::Distance(drums.object->transform.position(), t.driveLine[near].position),
              l.roadWidth * 0.5f + 3);
    EXPECT_LT(engine::Vec3::Distance(drums.object->transform.position(), t.lapBarrier->transform.position()), 20);
}

// A fixed zone's vehicle is parked on the road after the zone, facing along
// it; a ball drop's balls hang held high beside the road; pulsing pieces give
// their rails a second material slot to pulse.
TEST(TrackBuilder, FixedSwitchParkingAndPulsingRailsComeFromTheLayout) {
    engine::Engine engine;
    LevelLayout l = StuntLayout();
    l.fixedSwitchZones = {{{4, 0.15f, 0}, {4, 0.6f, 0}, 3}};
    l.ballDrops = {{0, 0.3f, -14}};
    l.pieces[3].pulse = true;
    TrackStyle style;
    style.container = std::make_shared<engine::Material>(nullptr, "Container");
    BuiltTrack t;
    engine::Instantiate(BuildTrack(l, style, t));

    ASSERT_EQ(t.fixedSwitchZones.size(), 1u);
    const FixedSwitchMarker& m = t.fixedSwitchZones[0];
    EXPECT_EQ(m.vehicle, 3);
    ASSERT_NE(m.zone->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(m.zone->GetComponent<engine::BoxCollider>()->isTrigger);
    const engine::Vec3 zone = m.zone->transform.position(), park = m.parking->transform.position();
    const size_t p = Along(t, park);
    EXPECT_GT(engine::Vec3::Dot(park - zone, m.zone->transform.forward()), 10);
    EXPECT_LT(engine::Vec3::Distance(park, t.driveLine[p].position), 1);
    EXPECT_GT(engine::Vec3::Dot(m.parking->transform.forward(), t.driveLine[p].forward), 0.95f);

    ASSERT_EQ(t.ballDrops.size(), 1u);
    EXPECT_TRUE(t.ballDrops[0].trigger->GetComponent<engine::BoxCollider>()->isTrigger);
    ASSERT_FALSE(t.ballDrops[0].balls.empty());
    for (GameObject* ball : t.ballDrops[0].balls) {
        auto* body = ball->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);  // held until a vehicle drives in
        const Vec3 at = ball->transform.position();
        const DrivePoint& road = t.driveLine[Along(t, at)];
        Vec3 aside = at - road.position;
        aside.y = 0;
        EXPECT_GT(aside.Magnitude(), 12);  // beside the road, not over it
        EXPECT_GT(at.y, road.position.y + 10);
    }

    ASSERT_EQ(t.pulsingRails.size(), 2u);  // both rails of the one pulsing piece
    for (GameObject* rail : t.pulsingRails) {
        EXPECT_EQ(rail->parent()->name.find("Piece3"), 0u);
        auto* drawn = rail->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->sharedMaterials.size(), 2u);
        EXPECT_EQ(drawn->sharedMaterials[0], style.container);
        EXPECT_NE(drawn->sharedMaterials[1], style.container);  // its own, so only it pulses
    }
    // The rails of the other pieces keep one slot.
    GameObject* plain = t.root->FindChild("Piece4_straight");
    ASSERT_NE(plain, nullptr);
    int rails = 0;
    for (engine::MeshRenderer* drawn : plain->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (drawn->gameObject()->name.rfind("Rail", 0) == 0) {
            ++rails;
            EXPECT_EQ(drawn->sharedMaterials.size(), 1u);
        }
    EXPECT_EQ(rails, 2);
}

// The free drive's open ground is a playground: solid kicker ramps out past
// the course on every side, high enough to jump from, and cones to weave
// through, all clear of the road; a course up in the air has none.
TEST(TrackBuilder, TheFreeDriveGroundHasRampsAndConesOffTheRoad) {
    const LadderLoad free = LoadLadder(GAME_MODES::FREE);
    ASSERT_EQ(free.levels.size(), 1u);
    const LevelLayout& layout = free.levels[0];
    ASSERT_TRUE(layout.ground);
    BuiltTrack t;
    auto root = BuildTrack(layout, TrackStyle{}, t);
    GameObject* ramps = root->FindChild("Playground/Ramps");
    GameObject* cones = root->FindChild("Playground/Cones");
    ASSERT_TRUE(ramps && cones);
    auto* solid = ramps->GetComponent<engine::MeshCollider>();
    ASSERT_NE(solid, nullptr) << "the ramps cannot be driven on";
    ASSERT_FALSE(solid->triangles.empty());

    engine::Bounds course{t.driveLine.front().position, t.driveLine.front().position};
    for (const DrivePoint& p : t.driveLine) course.Encapsulate(p.position);
    // Each kicker is a separate rise: count the vertices at a top edge well
    // off the road, 2 m or more above it.
    int high = 0, onRoad = 0;
    for (const Vec3& v : solid->vertices) {
        const bool inside = v.x > course.min.x - 8 && v.x < course.max.x + 8 && v.z > course.min.z - 8 &&
                            v.z < course.max.z + 8;
        if (inside) ++onRoad;
        if (v.y >= course.min.y + 2) ++high;
    }
    EXPECT_EQ(onRoad, 0) << "a ramp stands on the course";
    EXPECT_GE(high, 12) << "no ramp rises high enough to jump from";
}

TEST(TrackBuilder, ACourseUpInTheAirHasNoPlayground) {
    BuiltTrack t;
    auto root = BuildTrack(StuntLayout(), TrackStyle{}, t);
    EXPECT_EQ(root->FindChild("Playground"), nullptr);
}

// A guard rail's posts stand every `postEvery` metres along its line, from a
// little under the road to its top beam, each a box of the post's size.
TEST(GuardRail, PostsStandAtTheirSpacingFromUnderTheRoadToTheTopBeam) {
    std::vector<Vec3> line, ups;
    for (int i = 0; i <= 10; ++i) {
        line.push_back({2, 1, float(i)});
        ups.push_back(Vec3::up());
    }
    const auto rail = MakeGuardRail(line, ups, 1.0f, 3.5f);
    const float expected[] = {0, 4, 8};  // the first point at or past each 3.5 m
    constexpr size_t kBoxVertices = 24;
    ASSERT_GE(rail->vertices.size(), std::size(expected) * kBoxVertices);
    const size_t first = rail->vertices.size() - std::size(expected) * kBoxVertices;
    for (size_t k = 0; k < std::size(expected); ++k) {
        Vec3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (size_t v = first + k * kBoxVertices; v < first + (k + 1) * kBoxVertices; ++v) {
            const Vec3 p = rail->vertices[v];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(lo.x, 1.92f, 1e-4f) << "post " << k;
        EXPECT_NEAR(hi.x, 2.08f, 1e-4f) << "post " << k;
        EXPECT_NEAR(lo.y, 0.7f, 1e-4f) << "post " << k;  // 0.3 m under the road
        EXPECT_NEAR(hi.y, 2.0f, 1e-4f) << "post " << k;  // the top beam's height
        EXPECT_NEAR((lo.z + hi.z) * 0.5f, expected[k], 1e-4f) << "post " << k;
        EXPECT_NEAR(hi.z - lo.z, 0.16f, 1e-4f) << "post " << k;
    }
    EXPECT_EQ(rail->triangles.size() % 3, 0u);
    EXPECT_EQ(rail->normals.size(), rail->vertices.size());
}
