// The track builder: turns a level layout into scene objects under one root:
// road meshes with matching static mesh colliders, side rails, loops, the
// trigger volumes the game matches by tag ("FailTrigger" under the raised
// track, "StuntEnter_360"/"StuntExit_360" around stunts, "Booster"), and the
// markers of the course, ramp cameras, switch zones (with the parking spots
// of the fixed zones' vehicles), the ball drops, the lap race's gates and
// barrier, the fuel drums and the decorations. It knows nothing of the level-run behaviours: it
// returns a plain description of the markers (BuiltTrack) that whoever
// assembles the scene uses to attach them.
#pragma once

#include "content/track/level_layout.h"
#include "content/track/track_path.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <vector>

namespace engine {
class WaypointCircuit;
class WaypointPath;
}  // namespace engine

namespace content {

// Shared materials of the track; a piece whose material is empty gets no
// renderer (the headless tools build the physics only).
struct TrackStyle {
    engine::MaterialPtr platform;   // road surface
    engine::MaterialPtr container;  // rails, gates and supports
    engine::MaterialPtr megaRamp;   // mega ramps and their landings
    engine::MaterialPtr marker;     // checkpoints, stars, boosters, health kits
    engine::MaterialPtr support;    // pillars under raised track (none: no pillars)
};

// A point the drivers aim along: the centre line with its advised speed.
struct DrivePoint {
    engine::Vec3 position;
    engine::Vec3 forward;
    float speed = 0;    // km/h, 0 = no advice
    bool road = true;   // false over a gap (keep straight, full throttle)
    bool loop = false;  // inside a loop
    int piece = 0;
};

struct CheckpointMarker {
    engine::GameObject* object = nullptr;  // trigger volume; only the first one starts enabled
    engine::GameObject* target = nullptr;  // arrow target while next, reset point once passed
    bool isStartPoint = false;
    bool isFinishPoint = false;
};

// A ramp camera: the trigger across the road and the camera beside it (off).
struct RampCameraMarker {
    engine::GameObject* trigger = nullptr;
    engine::GameObject* camera = nullptr;
};

// A random vehicle switch zone and where the new vehicle starts.
struct SwitchZoneMarker {
    engine::GameObject* zone = nullptr;
    engine::GameObject* target = nullptr;
};

// A fixed vehicle switch zone and where its vehicle waits, parked facing
// along the road.
struct FixedSwitchMarker {
    engine::GameObject* zone = nullptr;
    engine::GameObject* parking = nullptr;
    int vehicle = 1;  // 1-based vehicle number
};

// A ball drop: the volume across the road and the balls it lets go (each
// with a kinematic rigid body, hanging beside the road).
struct BallDropMarker {
    engine::GameObject* trigger = nullptr;
    std::vector<engine::GameObject*> balls;
};

// The fuel drums by a lap race's finish line: `object` is the stand, where
// the blast is centred; `drums` are loose bodies resting on it, `fuses` the
// lamps that go out with the blast, `blast` the effect (switched off).
struct ExplosionMarker {
    engine::GameObject* object = nullptr;
    std::vector<engine::GameObject*> drums;
    std::vector<engine::GameObject*> fuses;
    engine::GameObject* blast = nullptr;
};

// A decoration beside the track: `moving` is the part that swings, spins or
// orbits; `pivot` is the post an orbit goes round.
struct PropMarker {
    engine::GameObject* object = nullptr;
    engine::GameObject* moving = nullptr;
    engine::GameObject* pivot = nullptr;
    PropKind kind = PropKind::Swing;
};

struct BuiltTrack {
    engine::GameObject* root = nullptr;
    engine::GameObject* spawnMarker = nullptr;  // "LastKnownPosition"
    engine::GameObject* storyCamera = nullptr;  // switched off; null when the level has none
    engine::GameObject* dancingPoint = nullptr;
    engine::GameObject* winEffect = nullptr;    // switched off
    std::vector<CheckpointMarker> checkpoints;  // course order; the finish last (none in lap races)
    std::vector<engine::GameObject*> stars;     // each with children "Model" and "Effect"
    std::vector<engine::GameObject*> boosters;
    std::vector<engine::GameObject*> healthKits;  // each with child "Inner"
    std::vector<engine::GameObject*> failZones;
    std::vector<engine::GameObject*> stuntEnter, stuntExit;
    std::vector<engine::GameObject*> loopVolumes;  // one per loop, with its WaypointPath
    std::vector<engine::GameObject*> cameraIn, cameraOut;
    std::vector<RampCameraMarker> rampCameras;
    std::vector<SwitchZoneMarker> switchZones;
    std::vector<FixedSwitchMarker> fixedSwitchZones;
    std::vector<BallDropMarker> ballDrops;
    std::vector<PropMarker> props;
    // Rails of pulsing pieces; when drawn, their renderer has a second slot to pulse.
    std::vector<engine::GameObject*> pulsingRails;
    std::vector<engine::GameObject*> startPositions;  // race: opponents' start poses
    std::vector<engine::WaypointCircuit*> circuits;   // race: one per opponent
    engine::GameObject* lapChecker = nullptr;  // lap race: validates a crossing
    engine::GameObject* lapCounter = nullptr;  // lap race: counts a validated crossing
    // Lap race: the line's fail barrier, between the checker and the start
    // grid, with the hurdle across the road that a valid crossing removes
    // and the cylinder beside it that goes once a lap has been driven round.
    engine::GameObject* lapBarrier = nullptr;
    engine::GameObject* lapHurdle = nullptr;
    engine::GameObject* lapCylinder = nullptr;
    ExplosionMarker explosion;  // object null when the level has none
    std::vector<DrivePoint> driveLine;
    bool closedCourse = false;  // lap race: the drive line wraps
    int colliderCount = 0;
    int meshCount = 0;
};

// Builds the whole track as a detached tree under a new root named after the level.
std::unique_ptr<engine::GameObject> BuildTrack(const LevelLayout& layout, const TrackStyle& style, BuiltTrack& out);
// Same, under an existing object (which may already be in a scene).
void BuildTrackUnder(engine::GameObject& parent, const LevelLayout& layout, const TrackStyle& style, BuiltTrack& out);

}  // namespace content
