// The track builder: the volumes the game matches and the markers the level
// run needs come out of a layout, and a level's track is built only when its
// level object is first switched on.
#include "content/track/lazy_track.h"
#include "content/track/track_builder.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/waypoints.h"

#include <gtest/gtest.h>

using namespace content;
using engine::GameObject;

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
    // The loop starts and ends at the same distance along the road; its last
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
