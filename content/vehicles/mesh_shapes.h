// The shapes the vehicle models are made of, and the merge that turns a
// model's many parts into one mesh per material. Every vehicle's parts are
// textured from one small atlas (see livery.h): a part either maps a region
// of it (the body's livery, the cabin's windows) or one flat swatch.
#pragma once

#include "platform/render/mesh.h"

#include <vector>

namespace content::shapes {

using engine::Mesh;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// Where a part goes in the merged mesh: scaled, then turned, then moved.
struct Pose {
    Vec3 at{};
    Quat rotation = Quat::identity();
    Vec3 scale{1, 1, 1};
};

// Appends `part` to `into` at `pose` (normals turned with it).
void Add(Mesh& into, const Mesh& part, const Pose& pose = {});
// The same, with every uv of the part set to one point of the atlas: the
// part shows that swatch's flat colour.
void AddSwatch(Mesh& into, const Mesh& part, Vec2 swatch, const Pose& pose = {});

// One station of a lofted shape: a rounded rectangle across x-y at `z`.
// `roundness` is the superellipse exponent: 2 an ellipse, 4 and up ever
// squarer with rounded corners.
struct Section {
    float z;
    float halfWidth;
    float bottom, top;  // y of the lowest and highest points
    float roundness = 4;
    float topWidth = 1;  // the width of the upper half, as a share of halfWidth (a tumblehome)
};

// A smooth skin through the stations (in increasing z, so rear to front),
// closed by flat caps at both ends. Texture: u runs once around the section
// (0 at the bottom centre, 0.25 the right side, 0.5 along the top) mapped
// into [u0, u1]; v runs from the first station to the last into [v0, v1].
// The caps take the swatch `cap`.
struct LoftOptions {
    int around = 24;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    Vec2 cap{0, 0};
};
MeshPtr Loft(const std::vector<Section>& sections, const LoftOptions& options = {});

// A round tube from a to b (no caps needed where it meets other parts).
MeshPtr Tube(Vec3 a, Vec3 b, float radius, int sides = 8);

// An ellipsoid of the given half-sizes: helmets, a tank's knee bumps.
MeshPtr Ellipsoid(Vec3 halfSize, int rings = 8, int sides = 12);

// A mudguard or wheel arch: a curved shell of `width` across x, round the x
// axis at `radius` (its inside), `thickness` thick, from `fromDeg` to `toDeg`
// measured from the front (+z, 0) over the top (90) to the back (180).
MeshPtr Arch(float radius, float thickness, float width, float fromDeg, float toDeg, int segments = 10);

// A wheel on its axle along x, centred: the tyre's tread and walls in the
// `tyre` swatch, and on both faces a rim lip (`rim`), a recessed dark well
// (`hub`) and `spokes` spokes (`rim`) from the hub to the lip, so its turning shows.
struct WheelOptions {
    float radius = 0.36f;
    float width = 0.3f;
    float rimShare = 0.68f;  // rim radius / tyre radius
    int spokes = 5;
    int segments = 20;
    Vec2 tyre, rim, hub;
};
MeshPtr Wheel(const WheelOptions& options);

}  // namespace content::shapes
