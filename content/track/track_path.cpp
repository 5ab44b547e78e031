// Laying the pieces out: every piece is a curve in its own start frame
// (forward, right, up of its start heading) evaluated at t = 0..1.
#include "content/track/track_path.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;
namespace Mathf = engine::Mathf;

Vec3 HeadingForward(float heading) {
    float r = heading * Mathf::Deg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

Vec3 HeadingRight(float heading) {
    float r = heading * Mathf::Deg2Rad;
    return {std::cos(r), 0, -std::sin(r)};
}

float PieceWidth(const LevelLayout& layout, const TrackPiece& piece) {
    if (piece.width > 0) return piece.width;
    // Sky tracks are the narrow roads between the platforms.
    return piece.type == PieceType::SkyTrack ? layout.roadWidth * 0.75f : layout.roadWidth;
}

// Enough for the way out, rails and all, to pass the way in's rails with room to spare.
float LoopSideShift(const LevelLayout& layout, const TrackPiece& piece) { return PieceWidth(layout, piece) + 3.0f; }

float LoopSkew(const LevelLayout& layout, const TrackPiece& piece) {
    return std::atan2(LoopSideShift(layout, piece), 2 * Mathf::PI * piece.radius) * Mathf::Rad2Deg;
}

// The loop is a helix of constant pitch round a level axis: on that surface
// a car that goes straight, not steering at all, follows the road's centre
// line exactly (a helix is the straight path of a cylinder), and comes out
// of it on the heading it went in with. The helix leans sideways by its pitch,
// so the whole loop is turned back by that angle: its foot then lies along
// the road on the way in and again on the way out, and the way out starts
// beside the way in, a little further on.
LoopFrame LoopFrameAt(const LevelLayout& layout, const TrackPiece& piece, float t) {
    const float R = piece.radius;
    const float th = 2 * Mathf::PI * t;
    const float shift = LoopSideShift(layout, piece);
    const engine::Quat turn = engine::Quat::AngleAxis(-LoopSkew(layout, piece), Vec3::up());
    Vec3 position{shift * t, R - R * std::cos(th), R * std::sin(th)};
    Vec3 tangent = Vec3{shift / (2 * Mathf::PI), R * std::sin(th), R * std::cos(th)}.Normalized();
    Vec3 inward{0, std::cos(th), -std::sin(th)};  // towards the axis, square to it
    LoopFrame out;
    out.position = turn * position;
    out.forward = turn * tangent;
    out.up = turn * inward;
    return out;
}

namespace {

float PieceLength(const TrackPiece& p) {
    if (p.type == PieceType::Curve) return p.radius * std::fabs(p.angle) * Mathf::Deg2Rad;
    if (p.type == PieceType::Loop) return 2 * Mathf::PI * p.radius;
    return p.length;
}

// Height profile of a piece over t, in units of its rise.
float Height(const TrackPiece& p, float t) {
    switch (p.type) {
        case PieceType::Ramp: return p.rise * t * t;                                   // flat in, steep out
        case PieceType::SkyTrack: return p.rise * 0.5f * (1 - std::cos(Mathf::PI * t)); // eased climb
        case PieceType::MegaRamp: return -p.rise * 0.5f * (1 - std::cos(Mathf::PI * t));
        case PieceType::Landing: return -p.rise * (1 - (1 - t) * (1 - t));            // steep in, flat out
        case PieceType::Gap: return -p.rise * t;
        default: return 0;
    }
}

struct Frame {
    Vec3 position, forward, up;
};

Frame Evaluate(const LevelLayout& layout, const TrackPiece& p, Vec3 start, float heading, float t) {
    Vec3 f = HeadingForward(heading), r = HeadingRight(heading), u = Vec3::up();
    Frame out;
    if (p.type == PieceType::Curve) {
        float side = p.angle >= 0 ? 1.0f : -1.0f;
        float h = heading + p.angle * t;
        out.position = start + (r - HeadingRight(h)) * (side * p.radius);
        out.forward = HeadingForward(h);
        out.up = u;
        return out;
    }
    if (p.type == PieceType::Loop) {
        LoopFrame lf = LoopFrameAt(layout, p, t);
        out.position = start + f * lf.position.z + u * lf.position.y + r * lf.position.x;
        out.forward = (f * lf.forward.z + u * lf.forward.y + r * lf.forward.x).Normalized();
        out.up = (f * lf.up.z + u * lf.up.y + r * lf.up.x).Normalized();
        return out;
    }
    float length = p.length;
    out.position = start + f * (length * t) + u * Height(p, t);
    const float e = 1e-3f;
    float t0 = std::max(0.0f, t - e), t1 = std::min(1.0f, t + e);
    Vec3 a = start + f * (length * t0) + u * Height(p, t0);
    Vec3 b = start + f * (length * t1) + u * Height(p, t1);
    out.forward = (b - a).Normalized();
    Vec3 right = Vec3::Cross(u, out.forward).Normalized();
    out.up = Vec3::Cross(out.forward, right).Normalized();
    return out;
}

}  // namespace

TrackPath LayOutTrack(const LevelLayout& layout) {
    TrackPath path;
    Vec3 at = layout.startPosition;
    float heading = layout.startHeading;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const TrackPiece& p = layout.pieces[i];
        float length = PieceLength(p);
        PieceSpan span;
        span.start = at;
        span.startHeading = heading;
        span.width = PieceWidth(layout, p);
        span.firstSample = path.samples.size();
        // About 3 m between samples; loops need finer steps to stay round.
        float step = p.type == PieceType::Loop ? 1.5f : 3.0f;
        int n = std::max(2, int(std::ceil(length / step)));
        // Pieces share their joint sample, except the very first.
        for (int k = i == 0 ? 0 : 1; k <= n; ++k) {
            float t = float(k) / float(n);
            Frame fr = Evaluate(layout, p, at, heading, t);
            PathSample s;
            s.position = fr.position;
            s.forward = fr.forward;
            s.up = fr.up;
            s.piece = int(i);
            s.at = t;
            s.speed = p.speed;
            s.road = p.type != PieceType::Gap || k == n;
            if (!path.samples.empty())
                path.length += Vec3::Distance(path.samples.back().position, s.position);
            s.distance = path.length;
            path.samples.push_back(s);
        }
        if (i > 0) span.firstSample -= 1;  // the shared joint
        span.lastSample = path.samples.size() - 1;
        Frame end = Evaluate(layout, p, at, heading, 1);
        at = end.position;
        if (p.type == PieceType::Curve) heading += p.angle;
        span.end = at;
        span.endHeading = heading;
        path.pieces.push_back(span);
    }
    return path;
}

PathSample SampleAt(const TrackPath& path, const LevelLayout& layout, const TrackPlace& place) {
    PathSample s;
    if (place.piece < 0 || size_t(place.piece) >= path.pieces.size()) return s;
    const PieceSpan& span = path.pieces[size_t(place.piece)];
    Frame fr = Evaluate(layout, layout.pieces[size_t(place.piece)], span.start, span.startHeading,
                        std::clamp(place.at, 0.0f, 1.0f));
    Vec3 right = Vec3::Cross(fr.up, fr.forward).Normalized();
    s.position = fr.position + right * place.offset;
    s.forward = fr.forward;
    s.up = fr.up;
    s.piece = place.piece;
    s.at = place.at;
    s.speed = layout.pieces[size_t(place.piece)].speed;
    return s;
}

}  // namespace content
