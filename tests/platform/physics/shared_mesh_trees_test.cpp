// Meshes of the same triangles share one tree; a mesh differing anywhere,
// by one bit of one corner or the order of its triangles, gets its own.
#include "tests/platform/physics/built_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

const std::vector<Vec3> kCorners = {{-3, 0.2f, 0}, {3, 0.2f, 0}, {-3, 0.4f, 2.5f}, {3, 0.4f, 2.5f}, {0, 1, 5}};
const std::vector<int> kTriangles = {0, 2, 1, 1, 2, 3, 2, 4, 3};

using Mesh = physics_test::BuiltMesh;

TEST(SharedMeshTreesTest, MeshesOfTheSameTrianglesShareOneTree) {
    Mesh a(kCorners, kTriangles), b(kCorners, kTriangles);
    ASSERT_NE(a.tree(), nullptr);
    EXPECT_EQ(a.tree(), b.tree());
    EXPECT_EQ(a.slot.meshTree.get(), a.tree());  // held by the slot, not the shape
}

struct Change {
    const char* name;
    std::vector<Vec3> corners;
    std::vector<int> triangles;
};

class SharedMeshTreesChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(SharedMeshTreesChangeTest, AnyChangeGetsItsOwnTree) {
    const Change& c = GetParam();
    Mesh original(kCorners, kTriangles), changed(c.corners, c.triangles);
    EXPECT_NE(original.tree(), changed.tree());
}

std::vector<Vec3> OneBitHigher() {
    std::vector<Vec3> v = kCorners;
    v[4].y = std::nextafter(v[4].y, 2.0f);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SharedMeshTreesChangeTest,
    ::testing::Values(Change{"OneCornerOneBitHigher", OneBitHigher(), kTriangles},
                      Change{"TrianglesReordered", kCorners, {1, 2, 3, 0, 2, 1, 2, 4, 3}},
                      Change{"OneTriangleLess", kCorners, {0, 2, 1, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
