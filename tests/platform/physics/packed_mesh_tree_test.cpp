// A mesh collider's tree is the one Bullet's own build makes from the same
// triangles: every node (box, triangle, skip count), every subtree header and
// the packing itself are the same bytes, so every walk of the tree meets the
// same triangles in the same order.
#include "tests/platform/physics/built_mesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace engine;

namespace {

struct TreeCase {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

// Triangles scattered through a box, some of them flat along an axis.
TreeCase Scattered(const char* name, int count, unsigned seed) {
    TreeCase c{name, {}, {}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(-40, 40), near(-1.5f, 1.5f);
    for (int t = 0; t < count; ++t) {
        const Vec3 at{along(random), along(random) * 0.1f, along(random)};
        for (int k = 0; k < 3; ++k) {
            Vec3 corner = at + Vec3{near(random), near(random), near(random)};
            if (t % 5 == 0) corner.y = at.y;  // flat: opened up to the least box size
            c.triangles.push_back(int(c.vertices.size()));
            c.vertices.push_back(corner);
        }
    }
    return c;
}

// A road's strip of quads, corners shared, many centres on one line.
TreeCase Strip(const char* name, int quads) {
    TreeCase c{name, {}, {}};
    for (int i = 0; i <= quads; ++i) {
        c.vertices.push_back({-3, 0.2f, float(i) * 2.5f});
        c.vertices.push_back({3, 0.2f, float(i) * 2.5f});
    }
    for (int i = 0; i < quads; ++i) {
        const int a = 2 * i;
        c.triangles.insert(c.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return c;
}

class PackedMeshTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(PackedMeshTreeTest, IsBulletsOwnTreeByteForByte) {
    const TreeCase& c = GetParam();
    const physics_test::BuiltMesh built(c.vertices, c.triangles);
    ASSERT_EQ(built.shape->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    btOptimizedBvh* made = built.tree();
    ASSERT_NE(made, nullptr);

    btTriangleIndexVertexArray arrays;
    arrays.addIndexedMesh(IndexedMeshOf(built.slot), PHY_INTEGER);
    btBvhTriangleMeshShape own(&arrays, true, true);
    btOptimizedBvh* bullets = own.getOptimizedBvh();

    ASSERT_TRUE(made->isQuantized());
    auto& nodes = made->getQuantizedNodeArray();
    auto& ownNodes = bullets->getQuantizedNodeArray();
    ASSERT_EQ(nodes.size(), ownNodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        ASSERT_EQ(std::memcmp(&nodes[i], &ownNodes[i], sizeof(btQuantizedBvhNode)), 0) << "node " << i;
    auto& headers = made->getSubtreeInfoArray();
    auto& ownHeaders = bullets->getSubtreeInfoArray();
    ASSERT_EQ(headers.size(), ownHeaders.size());
    // A header's padding is never written, by Bullet or by us: only its figures count.
    for (int i = 0; i < headers.size(); ++i) {
        const btBvhSubtreeInfo &a = headers[i], &b = ownHeaders[i];
        ASSERT_EQ(std::memcmp(a.m_quantizedAabbMin, b.m_quantizedAabbMin, sizeof a.m_quantizedAabbMin), 0) << i;
        ASSERT_EQ(std::memcmp(a.m_quantizedAabbMax, b.m_quantizedAabbMax, sizeof a.m_quantizedAabbMax), 0) << i;
        ASSERT_EQ(a.m_rootNodeIndex, b.m_rootNodeIndex) << "header " << i;
        ASSERT_EQ(a.m_subtreeSize, b.m_subtreeSize) << "header " << i;
    }
    // The packing: the same packed figures unpack to the same points.
    for (unsigned short q : {0, 1, 777, 32768, 65534, 65535}) {
        const unsigned short at[3] = {q, q, q};
        const btVector3 p = made->unQuantize(at), ownP = bullets->unQuantize(at);
        EXPECT_EQ(std::memcmp(&p, &ownP, 3 * sizeof(btScalar)), 0) << "packed " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, PackedMeshTreeTest,
    ::testing::Values(TreeCase{"OneTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 2, 3}}, {0, 1, 2}},
                      TreeCase{"TwoTriangles", {{0, 0, 0}, {1, 0, 0}, {0, 2, 3}, {5, 5, 5}}, {0, 1, 2, 1, 3, 2}},
                      // The same triangle over and over: every centre on the mean.
                      TreeCase{"AllAlike", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}},
                      Strip("RoadStrip", 40),
                      Scattered("Scattered", 60, 7),
                      // Big enough that Bullet splits it into subtrees with headers.
                      Scattered("ManySubtrees", 700, 11)),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

}  // namespace
