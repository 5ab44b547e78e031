// Small meshes the track builder needs besides the straight roads: boxes
// away from their object's origin, the five-pointed star of the pick-ups and
// the band of road swept round a loop.
#pragma once

#include "platform/render/mesh.h"

#include <vector>

namespace content {

// A box of `size` centred on `center` in the object's space.
engine::MeshPtr MakeBoxMeshAt(engine::Vec3 size, engine::Vec3 center);
// Appends a box of `size` centred on `center` and turned by `rotation`.
void AppendBox(engine::Mesh& into, engine::Vec3 size, engine::Vec3 center, engine::Quat rotation);
// Appends `part` (its vertices, normals, uv and triangles) turned by
// `rotation` about its origin and moved to `center`.
void AppendTurned(engine::Mesh& into, const engine::Mesh& part, engine::Vec3 center, engine::Quat rotation);
// The flat arrow that floats over the car towards the next checkpoint:
// pointing along +z, `length` long, lying in the x-z plane.
engine::MeshPtr MakeArrowMesh(float length, float width, float thickness);

// A guard rail along `line` (points on the road's edge at road height, with
// the road's up at each): two steel beams on posts every `postEvery` metres,
// `height` tall. Drawn only; the rail's collider is a wall of its own.
engine::MeshPtr MakeGuardRail(const std::vector<engine::Vec3>& line, const std::vector<engine::Vec3>& ups,
                              float height, float postEvery = 3.5f);
// A flat five-pointed star facing +z, `radius` to its tips, `depth` thick.
engine::MeshPtr MakeStarMesh(float radius, float depth);

// One cross-section of a swept road: the centre of its driving surface, the
// road's right and its surface normal.
struct RoadSection {
    engine::Vec3 position, right, up;
};
// A road `width` wide and `thickness` deep swept through the sections in
// order: the driving surface on the side `up` points to, the underside, both
// edges and the two end faces. The texture runs one unit every `uvLength` m.
engine::MeshPtr MakeSweptRoad(const std::vector<RoadSection>& sections, float width, float thickness,
                              float uvLength = 8);

}  // namespace content
