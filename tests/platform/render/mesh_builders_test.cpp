// Mesh builders: counts, unit normals, consistent winding, bounds, and the
// geometry of loop pieces and road strips.
#include "platform/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::Vec3;
namespace MB = engine::MeshBuilder;

struct BuilderCase {
    std::string name;
    std::function<MeshPtr()> build;
    int vertices;
    int triangles;
    Vec3 boundsSize;
};

class MeshBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderTest, CountsAndBounds) {
    MeshPtr m = GetParam().build();
    std::string why;
    ASSERT_TRUE(m->Validate(&why)) << why;
    EXPECT_EQ(m->vertexCount(), GetParam().vertices);
    EXPECT_EQ(m->triangleCount(), GetParam().triangles);
    Vec3 size = m->bounds().size();
    Vec3 want = GetParam().boundsSize;
    EXPECT_NEAR(size.x, want.x, 1e-3f);
    EXPECT_NEAR(size.y, want.y, 1e-3f);
    EXPECT_NEAR(size.z, want.z, 1e-3f);
}

TEST_P(MeshBuilderTest, NormalsAreUnitLength) {
    MeshPtr m = GetParam().build();
    for (size_t i = 0; i < m->normals.size(); ++i)
        ASSERT_NEAR(m->normals[i].Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
}

// Every triangle's winding gives a face normal on the same side as its
// vertex normals, so back-face culling keeps the outside and lighting agrees.
TEST_P(MeshBuilderTest, WindingMatchesNormals) {
    MeshPtr m = GetParam().build();
    for (int t = 0; t < m->triangleCount(); ++t) {
        uint32_t a = m->triangles[3 * t], b = m->triangles[3 * t + 1], c = m->triangles[3 * t + 2];
        Vec3 face = Vec3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
        if (face.SqrMagnitude() < 1e-12f) continue;
        Vec3 n = m->normals[a] + m->normals[b] + m->normals[c];
        ASSERT_GT(Vec3::Dot(face, n), 0.0f) << GetParam().name << " triangle " << t;
    }
}

// For closed solids the outward normals of a box enclose its centre: the
// face normal of each triangle points away from the centroid.
TEST_P(MeshBuilderTest, ClosedSolidsFaceOutwards) {
    if (GetParam().name == "Plane") GTEST_SKIP() << "a plane is not a solid";
    if (GetParam().name.rfind("Loop", 0) == 0) GTEST_SKIP() << "a loop bends around its centre";
    MeshPtr m = GetParam().build();
    Vec3 centre = m->bounds().center();
    for (int t = 0; t < m->triangleCount(); ++t) {
        uint32_t a = m->triangles[3 * t], b = m->triangles[3 * t + 1], c = m->triangles[3 * t + 2];
        Vec3 face = Vec3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
        Vec3 mid = (m->vertices[a] + m->vertices[b] + m->vertices[c]) / 3.0f;
        ASSERT_GE(Vec3::Dot(face, mid - centre), -1e-4f) << GetParam().name << " triangle " << t;
    }
}

MeshPtr StraightRoad() {
    engine::MeshBuilder::StripOptions o;
    o.width = 8;
    o.thickness = 0.5f;
    return MB::RoadStrip({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}}, o);
}

MeshPtr HalfLoop() {
    engine::MeshBuilder::LoopOptions o;
    o.radius = 10;
    o.startAngle = 0;
    o.endAngle = 180;
    o.segments = 8;
    o.width = 6;
    o.thickness = 0.5f;
    return MB::LoopSegment(o);
}

const BuilderCase kBuilders[] = {
    {"Box", [] { return MB::Box({2, 3, 4}); }, 24, 12, {2, 3, 4}},
    {"Plane", [] { return MB::Plane(10, 20, 5); }, 4, 2, {10, 0, 20}},
    {"Wedge", [] { return MB::Wedge({4, 2, 8}); }, 18, 8, {4, 2, 8}},
    // 2 x 13 side vertices, 2 x (1 + 13) cap vertices; 24 side and 24 cap triangles.
    {"Cylinder", [] { return MB::Cylinder(0.5f, 0.3f, 12, engine::Axis::X); }, 54, 48, {0.3f, 1, 1}},
    // 5 points: 4 faces x 10 vertices + 2 caps x 4; 4 faces x 4 quads x 2 + 2 x 2 triangles.
    {"RoadStrip", StraightRoad, 48, 36, {8, 0.5f, 40}},
    // 9 frames; the band's underside sticks out by its thickness at the bottom, top and front.
    {"LoopHalf", HalfLoop, 4 * 18 + 8, 4 * 16 + 4, {6, 21, 10.5f}},
};

INSTANTIATE_TEST_SUITE_P(Builders, MeshBuilderTest, ::testing::ValuesIn(kBuilders),
                         [](const auto& info) { return info.param.name; });

TEST(WedgeTest, SlopeRisesFromFrontToBack) {
    MeshPtr m = MB::Wedge({4, 2, 8});
    // The slope's normal leans back towards -z and up: (0, 8, -2) normalised.
    Vec3 want = Vec3{0, 8, -2}.Normalized();
    int found = 0;
    for (const Vec3& n : m->normals)
        if ((n - want).Magnitude() < 1e-4f) ++found;
    EXPECT_EQ(found, 4);
    // Nothing rises above the bottom at the front edge.
    for (const Vec3& v : m->vertices) {
        if (v.z < -3.99f) {
            EXPECT_NEAR(v.y, -1.0f, 1e-5f);
        }
    }
}

// A full loop comes back to where it started; its driving surface lies on
// the circle and faces the circle's axis all the way round.
TEST(LoopSegmentTest, FullLoopIsClosedAndFacesItsAxis) {
    const float r = 12;
    engine::MeshBuilder::LoopOptions o;
    o.radius = r;
    o.segments = 36;
    o.width = 6;
    o.thickness = 0.3f;
    MeshPtr m = MB::LoopSegment(o);
    const int frames = o.segments + 1;
    // The top (driving) face is the first face: two vertices per frame.
    for (int i = 0; i < frames; ++i) {
        for (int side = 0; side < 2; ++side) {
            const Vec3& p = m->vertices[size_t(2 * i + side)];
            const Vec3& n = m->normals[size_t(2 * i + side)];
            Vec3 toAxis = Vec3{p.x, r, 0} - p;
            ASSERT_NEAR(toAxis.Magnitude(), r, 1e-3f) << "frame " << i;
            ASSERT_GT(Vec3::Dot(toAxis.Normalized(), n), 0.999f) << "frame " << i;
        }
    }
    for (int side = 0; side < 2; ++side) {
        Vec3 first = m->vertices[size_t(side)];
        Vec3 last = m->vertices[size_t(2 * (frames - 1) + side)];
        EXPECT_LT((first - last).Magnitude(), 1e-3f);
    }
    // The road reaches the top of the circle upside down.
    EXPECT_NEAR(m->bounds().max.y, 2 * r + o.thickness, 1e-3f);
}

TEST(LoopSegmentTest, SideShiftMovesTheExitSideways) {
    engine::MeshBuilder::LoopOptions o;
    o.radius = 10;
    o.segments = 24;
    o.sideShift = 7;
    MeshPtr m = MB::LoopSegment(o);
    const int frames = 25;
    Vec3 entry = (m->vertices[0] + m->vertices[1]) * 0.5f;
    Vec3 exit = (m->vertices[size_t(2 * (frames - 1))] + m->vertices[size_t(2 * (frames - 1) + 1)]) * 0.5f;
    EXPECT_NEAR(exit.x - entry.x, 7.0f, 1e-3f);
    EXPECT_NEAR(exit.y, entry.y, 1e-3f);
    EXPECT_NEAR(exit.z, entry.z, 1e-3f);
}

TEST(RoadStripTest, FollowsACurvedPathAtConstantWidth) {
    std::vector<Vec3> path;
    for (int i = 0; i <= 16; ++i) {
        float a = float(i) / 16 * engine::Mathf::PI;  // a half circle of radius 30
        path.push_back({30 - 30 * std::cos(a), 0, 30 * std::sin(a)});
    }
    engine::MeshBuilder::StripOptions o;
    o.width = 8;
    o.thickness = 0.4f;
    o.uvLength = 10;
    MeshPtr m = MB::RoadStrip(path, o);
    for (size_t i = 0; i < path.size(); ++i) {
        Vec3 l = m->vertices[2 * i], r = m->vertices[2 * i + 1];
        EXPECT_NEAR(Vec3::Distance(l, r), 8.0f, 1e-3f);
        EXPECT_LT(Vec3::Distance((l + r) * 0.5f, path[i]), 1e-3f);
        EXPECT_NEAR(m->normals[2 * i].y, 1.0f, 1e-4f);  // flat road faces up
    }
    // v grows with the distance driven: half a circle of radius 30 is ~94 units.
    EXPECT_NEAR(m->uv[2 * 16].y, 30 * engine::Mathf::PI / 10, 0.1f);
}

TEST(MeshTest, RecalculateNormalsFollowsWinding) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.uv = {{0, 0}, {0, 1}, {1, 0}};
    m.triangles = {0, 1, 2};
    m.RecalculateNormals();
    // Clockwise seen from above: the face looks up.
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    uint64_t v = m.version();
    m.MarkChanged();
    EXPECT_GT(m.version(), v);
}

TEST(MeshTest, ValidateCatchesBrokenArrays) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals.assign(3, Vec3::up());
    m.uv.assign(3, {});
    m.triangles = {0, 1, 3};
    std::string why;
    EXPECT_FALSE(m.Validate(&why));
    EXPECT_EQ(why, "index out of range");
    m.triangles = {0, 1};
    EXPECT_FALSE(m.Validate(&why));
    m.triangles = {0, 1, 2};
    m.uv.pop_back();
    EXPECT_FALSE(m.Validate(&why));
}

}  // namespace
