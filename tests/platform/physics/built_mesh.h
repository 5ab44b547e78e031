// A mesh collider of given corners and triangles, and the Bullet shape its
// slot gets, built as the world builds it: for the tests of mesh shapes.
#pragma once

#include "platform/physics/bullet_internal.h"

#include <memory>
#include <vector>

namespace physics_test {

struct BuiltMesh {
    engine::GameObject object{"Mesh"};
    engine::ColliderSlot slot;
    std::unique_ptr<btCollisionShape> shape;

    BuiltMesh(const std::vector<engine::Vec3>& corners, const std::vector<int>& triangles) {
        auto* mesh = object.AddComponent<engine::MeshCollider>();
        mesh->vertices = corners;
        mesh->triangles = triangles;
        slot.collider = mesh;
        shape = engine::BuildShape(slot, false);
    }
    // The shape's tree (null for a shape that is no triangle mesh).
    btOptimizedBvh* tree() const {
        if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
        return static_cast<btBvhTriangleMeshShape&>(*shape).getOptimizedBvh();
    }
};

}  // namespace physics_test
