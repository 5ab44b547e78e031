// A level's layout as the level files describe it: the chain of track pieces
// laid end to end from the start pose, and the markers placed along them
// (checkpoints, stars, boosters, health kits, stunt and camera volumes, switch
// zones, ball drops, decorations, hazards, a lap race's fuel drums), plus the level's mission data,
// race start positions, opponent circuits and lap gates. Markers name a piece and a share of its length, so a layout stays
// valid when a piece is lengthened.
#pragma once

#include "core/game_modes.h"
#include "platform/runtime/math.h"

#include <string>
#include <vector>

namespace content {

enum class PieceType { Straight, Curve, Ramp, MegaRamp, Gap, Landing, Loop, SkyTrack, Finish };

struct TrackPiece {
    PieceType type = PieceType::Straight;
    float length = 40;  // metres along the road (gap: the jump's span)
    float rise = 0;     // ramp and sky track: height gained; mega ramp, gap, landing: height lost
    float angle = 0;    // curve: degrees, positive turns right
    float radius = 0;   // curve and loop: metres
    float width = 0;    // 0 uses the level's road width
    float speed = 0;    // advised speed over the piece for drivers, km/h (0: no advice)
    bool pulse = false; // the rails glow, pulsing between two colours (a warning on narrow roads)
};

// A point on the track: a piece, how far along it (0..1) and how far to the
// right of the centre line (metres).
struct TrackPlace {
    int piece = 0;
    float at = 0.5f;
    float offset = 0;
};

// Decorations beside the track and how they move: a pendulum swing, a spin
// about the vertical, an orbit round a post, a sine sway.
enum class PropKind { Swing, Spin, Orbit, Sway };

struct PropPlace {
    TrackPlace place;  // offset well clear of the road
    PropKind kind = PropKind::Swing;
};

// Hazards on the road that cost the player health when they catch the car: a
// hammer swinging across the road from a post beside it, a ball that drops
// onto the road and is hauled back up, a stack of fuel drums that blows up
// when driven into.
enum class HazardKind { Hammer, Ball, Barrel };

struct HazardPlace {
    TrackPlace place;  // hammer: where it swings (offset: the post's side); ball, barrels: their lane
    HazardKind kind = HazardKind::Hammer;
};

// Where along the last piece of a lap race the finish line's fail barrier
// stands: after the checker gate (at 0.6 of that piece) and short of the start
// grid, which is a few metres into the first piece.
inline constexpr float kLapBarrierAt = 0.92f;

// A fixed vehicle switch zone: driving in hands control to the vehicle parked
// further on along the road, facing along it.
struct FixedSwitchPlace {
    TrackPlace zone;
    TrackPlace park;  // after the zone along the course
    int vehicle = 1;  // 1-based vehicle number, as in the progress record
};

struct LevelLayout {
    std::string file;  // where it was read from (for messages)
    GAME_MODES mode = GAME_MODES::LEVEL;
    int number = 1;  // 1-based in its ladder; 0 for the free-drive level
    std::string name;
    bool handMade = false;
    unsigned seed = 0;
    float difficulty = 0;  // 0..1 along its ladder

    // Mission clock (LEVEL only): seconds, a survival mission wins at zero.
    bool isTimedMission = false;
    bool isSurvivalMission = false;
    float time = 0;
    // How the clock was set: the autopilot's measured time from go to the
    // finish (seconds) and the share of it added (a timed run) or taken away
    // (a survival run, whose clock runs out before the finish).
    float measuredTime = 0;
    float clockMargin = 0;
    // Briefing camera: where it stands and what it looks at.
    bool hasStoryCamera = false;
    engine::Vec3 storyCameraPosition, storyCameraLookAt;
    std::string missionText;

    engine::Vec3 startPosition{0, 20, 0};
    float startHeading = 0;  // degrees about y, 0 = +z
    float roadWidth = 10;
    bool ground = false;  // a wide ground plane under the track (free drive)
    // Circuit races: laps to drive; the last piece must end where the first begins.
    int laps = 0;

    std::vector<TrackPiece> pieces;
    std::vector<TrackPlace> checkpoints;  // in course order; the finish follows the last
    std::vector<TrackPlace> stars;
    std::vector<TrackPlace> boosters;
    std::vector<TrackPlace> healthKits;
    std::vector<TrackPlace> rampCameras;  // a trigger across the road; the camera stands beside it
    std::vector<TrackPlace> switchZones;  // random vehicle switch; the new vehicle starts a little on
    std::vector<FixedSwitchPlace> fixedSwitchZones;
    // A volume across the road that lets go of balls held high beside it,
    // `offset` to the side; they tumble off into the drop.
    std::vector<TrackPlace> ballDrops;
    std::vector<PropPlace> props;
    std::vector<HazardPlace> hazards;
    // Hard crashes and landings on the roof cost health (not in the free drive).
    bool hardImpacts = true;
    // Lap race: where the stack of fuel drums stands beside the finish line
    // that blows up when the line's barrier catches a player cutting the lap.
    bool hasExplosion = false;
    TrackPlace explosion;
    // The weather roll: one run in four is rainy.
    bool weather = false;
    std::vector<float> startOffsets;    // race: sideways offsets of the opponents' start positions
    std::vector<float> circuitOffsets;  // race: sideways offset of each opponent's circuit
};

const char* PieceTypeName(PieceType type);
const char* PropKindName(PropKind kind);
bool ParsePropKind(const std::string& name, PropKind& out);
const char* HazardKindName(HazardKind kind);
bool ParseHazardKind(const std::string& name, HazardKind& out);
bool ParsePieceType(const std::string& name, PieceType& out);
const char* ModeName(GAME_MODES mode);
bool ParseModeName(const std::string& name, GAME_MODES& out);

}  // namespace content
