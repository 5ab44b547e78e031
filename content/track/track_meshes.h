// Small meshes the track builder needs besides the road: boxes away from
// their object's origin and the five-pointed star of the pick-ups.
#pragma once

#include "platform/render/mesh.h"

namespace content {

// A box of `size` centred on `center` in the object's space.
engine::MeshPtr MakeBoxMeshAt(engine::Vec3 size, engine::Vec3 center);
// A flat five-pointed star facing +z, `radius` to its tips, `depth` thick.
engine::MeshPtr MakeStarMesh(float radius, float depth);

}  // namespace content
