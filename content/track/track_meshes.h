// Small meshes the track builder needs besides the straight roads: boxes
// away from their object's origin, the five-pointed star of the pick-ups and
// the band of road swept round a loop.
#pragma once

#include "platform/render/mesh.h"

#include <vector>

namespace content {

// A box of `size` centred on `center` in the object's space.
engine::MeshPtr MakeBoxMeshAt(engine::Vec3 size, engine::Vec3 center);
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
