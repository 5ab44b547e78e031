// The bands a track is swept from (its roads, the walls of its rails and the
// beams of its guard rails), written straight into the mesh that keeps them
// with room made for them first: a track has hundreds of bands, and growing
// every array a vertex at a time cost more than working the bands out. Each
// comes out as the render kit's open road strip with the world's up
// (MeshBuilder::RoadStrip) would make it, bit for bit, for the physics reads
// these vertices.
#pragma once

#include "platform/render/mesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

// What one band along `points` points adds to a mesh.
size_t StripVertexCount(size_t points);
size_t StripIndexCount(size_t points);

// A band `width` wide and `thickness` deep along `path`, its driving surface
// on top, the texture running one unit every 8 m.
engine::MeshPtr MakeStrip(const std::vector<engine::Vec3>& path, float width, float thickness);
// Adds the same band's vertices and triangles to `into`; its bounds and
// version are left for the caller to mark once it is done.
void AppendStrip(engine::Mesh& into, const std::vector<engine::Vec3>& path, float width, float thickness);
// Only what a solid mesh collider keeps of the same band: its vertices and
// its triangles' corners, in place of what `vertices` and `triangles` held.
void SolidStrip(const std::vector<engine::Vec3>& path, float width, float thickness,
                std::vector<engine::Vec3>& vertices, std::vector<int32_t>& triangles);

}  // namespace content
