// Builders of the meshes the track pieces and vehicles are made of. Every
// builder returns a fresh mesh with unit normals, uvs and bounds filled in,
// in the mesh's own space (y up, z forward, x right).
#pragma once

#include "platform/render/mesh.h"

#include <vector>

namespace engine {

enum class Axis { X, Y, Z };

namespace MeshBuilder {

// The pieces every builder is made of, for meshes built by hand: a vertex
// (its normal made unit length), and a triangle or a quad (in perimeter order)
// of existing vertices, flipped where needed so that its front faces `facing`.
uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 t);
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 facing);
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing);

// A box of the given size centred on the origin; each face maps the whole texture.
MeshPtr Box(Vec3 size);
// A flat rectangle in the x-z plane facing up, centred on the origin, with
// uvs repeating once every `uvTile` units (0 = once over the whole plane).
MeshPtr Plane(float width, float depth, float uvTile = 0);
// A ramp: a box of the given size centred on the origin whose top is cut
// into a slope rising from the front-bottom edge (-z) to the back-top edge (+z).
MeshPtr Wedge(Vec3 size);
// A closed cylinder centred on the origin, `length` long along `axis`
// (Axis::X for a wheel on its axle), with `segments` sides.
MeshPtr Cylinder(float radius, float length, int segments = 24, Axis axis = Axis::Y);

// A road band of width x thickness swept along a path. The driving surface is
// the top face; its uvs run 0..1 across and one unit of v every `uvLength`.
struct StripOptions {
    float width = 8;
    float thickness = 0.3f;
    float uvLength = 8;
    Vec3 up = Vec3::up();  // the road's up at every point (its banking is not modelled)
    bool closed = false;   // the last point joins the first
};
MeshPtr RoadStrip(const std::vector<Vec3>& path, const StripOptions& options = {});

// A curved loop piece: the road bends up and over around a circle of `radius`
// whose lowest point is the origin, in the y-z plane, driving along +z at the
// bottom. Angles in degrees (0 = bottom, 180 = top); a full loop is 0..360.
// `sideShift` moves the road sideways (x) over the full angle range so the
// exit can pass beside the entry. The driving surface faces the circle's centre.
struct LoopOptions {
    float radius = 12;
    float startAngle = 0;
    float endAngle = 360;
    int segments = 48;
    float sideShift = 0;
    float width = 6;
    float thickness = 0.3f;
    float uvLength = 8;
};
MeshPtr LoopSegment(const LoopOptions& options);

}  // namespace MeshBuilder
}  // namespace engine
