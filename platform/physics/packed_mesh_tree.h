// Bullet's packed (quantized) tree over a triangle mesh, made in one go
// instead of by btOptimizedBvh::build. Private to platform/physics.
#pragma once

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <memory>
#include <vector>

namespace engine {

// The tree btOptimizedBvh::build makes over these triangles (three corner
// indices each, all in one mesh) with these bounds, node for node and bit for
// bit: the same leaves, split the same way, with the same boxes and subtree
// headers, so every walk of it meets the same triangles in the same order.
// Bullet unpacks and repacks every triangle's box at every level of the tree;
// here each triangle's figures are worked out once. The corners must be
// finite and inside the bounds.
std::unique_ptr<btOptimizedBvh> BuildPackedMeshTree(const std::vector<btVector3>& corners,
                                                    const std::vector<int>& indices, const btVector3& lo,
                                                    const btVector3& hi);

}  // namespace engine
