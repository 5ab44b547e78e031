// A mesh collider's Bullet shape: the bounds it is built with (which set the
// tree Bullet builds over its triangles) are exactly those Bullet finds by
// itself, to the sign of a zero, whatever the mesh holds.
#include "tests/platform/physics/built_mesh.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using namespace engine;

namespace {

struct MeshCase {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

// The bounds Bullet's own triangle mesh finds, with nothing given up front.
void BulletsOwnBounds(const ColliderSlot& s, btVector3& lo, btVector3& hi) {
    btTriangleIndexVertexArray arrays;
    arrays.addIndexedMesh(IndexedMeshOf(s), PHY_INTEGER);
    btBvhTriangleMeshShape shape(&arrays, true, true);
    lo = shape.getLocalAabbMin();
    hi = shape.getLocalAabbMax();
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class MeshShapeBoundsTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshShapeBoundsTest, AreBulletsOwnToTheBit) {
    const MeshCase& c = GetParam();
    const physics_test::BuiltMesh built(c.vertices, c.triangles);
    ASSERT_EQ(built.shape->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    const auto& triangles = static_cast<const btBvhTriangleMeshShape&>(*built.shape);
    const btVector3 lo = triangles.getLocalAabbMin(), hi = triangles.getLocalAabbMax();
    btVector3 ownLo, ownHi;
    BulletsOwnBounds(built.slot, ownLo, ownHi);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bits(lo[i]), Bits(ownLo[i])) << "axis " << i << ": " << lo[i] << " vs " << ownLo[i];
        EXPECT_EQ(Bits(hi[i]), Bits(ownHi[i])) << "axis " << i << ": " << hi[i] << " vs " << ownHi[i];
    }
}

const float kHuge = 2e30f;
const float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshShapeBoundsTest,
    ::testing::Values(
        MeshCase{"OneTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 2, 3}}, {0, 1, 2}},
        // A corner no triangle uses lies outside the bounds.
        MeshCase{"UnusedCorner", {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {50, -60, 70}}, {0, 1, 2}},
        // Zeros of both signs, in either order: the first one met counts.
        MeshCase{"SignedZeros", {{-0.0f, 1, 2}, {0.0f, -0.0f, 3}, {1, 0.0f, -0.0f}, {2, 5, 0.0f}}, {0, 1, 2, 1, 2, 3}},
        MeshCase{"SignedZerosOtherOrder", {{0.0f, 1, 2}, {-0.0f, 0.0f, 3}, {1, -0.0f, 0.0f}, {2, 5, -0.0f}},
                 {0, 1, 2, 1, 2, 3}},
        MeshCase{"ZeroTops", {{-1, -0.0f, -2}, {-0.0f, -1, 0.0f}, {0.0f, 0.0f, -0.0f}}, {0, 1, 2}},
        // Triangles with a bad index are skipped, their corners with them.
        MeshCase{"BadIndexSkipped", {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {-9, -9, -9}}, {0, 1, 2, 3, 1, 7}},
        // Corners Bullet's own search treats apart: left to Bullet.
        MeshCase{"HugeCorner", {{0, 0, 0}, {kHuge, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
        MeshCase{"NotANumber", {{0, 0, 0}, {1, kNan, 0}, {0, 1, 0}, {3, 3, 3}}, {0, 1, 2, 0, 2, 3}},
        MeshCase{"Road", {{-2, 0.1f, 0}, {2, 0.1f, 0}, {-2, 0.1f, 10}, {2, 0.1f, 10}, {-2, -0.4f, 0}, {2, -0.4f, 10}},
                 {0, 2, 1, 1, 2, 3, 4, 0, 1, 5, 3, 2}}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

}  // namespace
