// One packed tree for every mesh of the same triangles. Track pieces repeat
// from level to level and within one, and its tree is what costs most in a
// mesh's shape. Private to platform/physics.
#pragma once

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <memory>
#include <vector>

namespace engine {

// The tree BuildPackedMeshTree makes for these corners, indices and bounds
// (which the corners and indices settle), built once in this process while
// it is kept: a mesh of the same corners, to the bit, and the same indices
// gets the same tree, which nothing changes once built. Safe from any thread.
std::shared_ptr<btOptimizedBvh> SharedPackedMeshTree(const std::vector<btVector3>& corners,
                                                     const std::vector<int>& indices, const btVector3& lo,
                                                     const btVector3& hi);

}  // namespace engine
