// The centre line of a level's track: each piece of the layout laid end to
// end from the start pose, sampled every few metres. Each sample knows its
// road direction, the road's up, the piece it belongs to and the speed
// advised there. The builder sweeps the road along it; drivers follow it.
#pragma once

#include "content/track/level_layout.h"
#include "platform/runtime/math.h"

#include <vector>

namespace content {

struct PathSample {
    engine::Vec3 position;  // on the road surface, on the centre line
    engine::Vec3 forward;   // along the road
    engine::Vec3 up;        // the road surface's normal
    int piece = 0;
    float at = 0;           // 0..1 along the piece
    float distance = 0;     // metres from the start along the centre line
    float speed = 0;        // advised km/h (0: none)
    bool road = true;       // false over a gap
};

struct PieceSpan {
    engine::Vec3 start, end;
    float startHeading = 0, endHeading = 0;  // degrees about y
    float width = 0;                         // road width of the piece
    size_t firstSample = 0, lastSample = 0;  // inclusive range in TrackPath::samples
};

struct TrackPath {
    std::vector<PathSample> samples;
    std::vector<PieceSpan> pieces;
    float length = 0;
};

// Ground direction of a heading (degrees about y, 0 = +z, 90 = +x).
engine::Vec3 HeadingForward(float heading);
engine::Vec3 HeadingRight(float heading);

TrackPath LayOutTrack(const LevelLayout& layout);
// The pose of a place on the track (position on the road, offset sideways).
PathSample SampleAt(const TrackPath& path, const LevelLayout& layout, const TrackPlace& place);
float PieceWidth(const LevelLayout& layout, const TrackPiece& piece);
// Sideways drift of a loop piece along its axis, so its exit passes beside its entry.
float LoopSideShift(const LevelLayout& layout, const TrackPiece& piece);
// How far (degrees) a loop's axis is turned from square to the road: the
// pitch of its helix.
float LoopSkew(const LevelLayout& layout, const TrackPiece& piece);

// A point of a loop piece at t = 0..1 round it, in the frame of the road
// coming in: x to its right, y up, z along it, the foot at the origin.
// `up` is the road surface's normal (towards the loop's axis).
struct LoopFrame {
    engine::Vec3 position, forward, up;
};
LoopFrame LoopFrameAt(const LevelLayout& layout, const TrackPiece& piece, float t);

}  // namespace content
