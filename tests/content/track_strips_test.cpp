// The track's bands and boxes are the render kit's strips and boxes to the
// last bit, whatever the path: the physics reads their vertices, so a sum
// done in another order would move every run.
#include "content/track/track_meshes.h"
#include "content/track/track_strips.h"

#include "platform/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace content;
using engine::Vec3;

namespace {

// Compares memory, not values: a -0 against a +0 fails though == would call them equal. The sizes
// are compared first, so memcmp never reads past the shorter vector, and empty vectors skip it
// because their data() may be null.
template <class T> bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Uses EXPECT for each array, so one failure still reports the others. Name and bounds are not
// compared here; tests that care check those themselves.
void ExpectSameMesh(const engine::Mesh& got, const engine::Mesh& want, const std::string& what) {
    EXPECT_TRUE(SameBits(got.vertices, want.vertices)) << what << ": vertices";
    EXPECT_TRUE(SameBits(got.normals, want.normals)) << what << ": normals";
    EXPECT_TRUE(SameBits(got.uv, want.uv)) << what << ": uvs";
    EXPECT_TRUE(SameBits(got.triangles, want.triangles)) << what << ": triangles";
}

struct PathCase {
    const char* name;
    std::vector<Vec3> path;
    float width, thickness;
};

// Besides ordinary roads, the set holds paths where a direction cannot be worked out or where
// there are too few points to form a segment, since those branches must agree too.
std::vector<PathCase> Paths() {
    std::vector<Vec3> bend, climb;
    for (int i = 0; i < 24; ++i) {
        // The last angle is 23 * 0.13 = 2.99 rad, just under half a turn, so the heading differs
        // at each point and z passes from one side of the centre to the other.
        const float a = float(i) * 0.13f;
        bend.push_back({40 * std::sin(a) - 3.7f, 0.4f * float(i), 40 * std::cos(a) + 11.3f});
        // Height grows as 0.25 * i * i while z grows evenly: the first step rises 0.25 m over 7.1
        // m, the last 11.25 m, so the slope changes at every point.
        climb.push_back({0.3f * float(i), 2.5f * float(i) * float(i) * 0.1f, 7.1f * float(i)});
    }
    return {
        {"straight", {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, 8, 0.5f},
        {"bend", bend, 12.5f, 0.5f},
        {"climb", climb, 0.6f, 2.1f},
        {"straight up, so no right from the world's up", {{1, 0, 1}, {1, 5, 1}, {1, 10, 1}}, 0.26f, 0.28f},
        {"a point twice, so no way forward there", {{2, 1, 2}, {2, 1, 2}, {2, 1, 2}, {2, 1, 9}}, 0.2f, 0.2f},
        {"two points", {{-1, -2, -3}, {4, 5, 6}}, 3, 1},
        {"one point", {{1, 2, 3}}, 3, 1},
        {"none", {}, 3, 1},
    };
}

// The render kit's own road strip along the case's path.
engine::MeshPtr RenderKitStrip(const PathCase& c) {
    // Width and thickness are the two options set; the rest keep their defaults, so the track's
    // strips are held to those defaults as well.
    engine::MeshBuilder::StripOptions options;
    options.width = c.width;
    options.thickness = c.thickness;
    return engine::MeshBuilder::RoadStrip(c.path, options);
}

}  // namespace

TEST(TrackStrips, AStripIsTheRenderKitsRoadStripBitForBit) {
    for (const PathCase& c : Paths()) {
        const auto want = RenderKitStrip(c);
        const auto got = MakeStrip(c.path, c.width, c.thickness);
        ExpectSameMesh(*got, *want, c.name);
        EXPECT_EQ(got->name, want->name) << c.name;
        EXPECT_EQ(got->bounds().min, want->bounds().min) << c.name;
        EXPECT_EQ(got->bounds().max, want->bounds().max) << c.name;
        // The count functions must give the exact size for short paths too, including one point
        // and none.
        EXPECT_EQ(got->vertices.size(), StripVertexCount(c.path.size())) << c.name;
        EXPECT_EQ(got->triangles.size(), StripIndexCount(c.path.size())) << c.name;
    }
}

// A band swept only for its collider has the strip's vertices and triangles,
// whatever the collider held before.
TEST(TrackStrips, ASolidStripIsTheRoadStripsVerticesAndTriangles) {
    for (const PathCase& c : Paths()) {
        const auto want = RenderKitStrip(c);
        // Copied to int32_t so that both sides of SameBits have one element type, as its template
        // and the byte comparison need.
        const std::vector<int32_t> wantTriangles(want->triangles.begin(), want->triangles.end());
        // Both vectors start with leftovers. If SolidStrip appended instead of replacing, the
        // sizes would be off by one vertex and three indices.
        std::vector<Vec3> vertices{{1, 2, 3}};
        std::vector<int32_t> triangles{0, 0, 0};
        SolidStrip(c.path, c.width, c.thickness, vertices, triangles);
        EXPECT_TRUE(SameBits(vertices, want->vertices)) << c.name << ": vertices";
        EXPECT_TRUE(SameBits(triangles, wantTriangles)) << c.name << ": triangles";
    }
}

// Onto a mesh that already holds something, the band's indices count from
// the vertices already there.
TEST(TrackStrips, AStripAppendedAfterOtherTrianglesPointsAtItsOwnVertices) {
    for (const PathCase& c : Paths()) {
        engine::Mesh want, got;
        // The same box goes into both meshes first. It brings 24 vertices, so index 0 of a lone
        // strip has to come out as 24 here.
        want.Append(*engine::MeshBuilder::Box({1, 2, 3}));
        got.Append(*engine::MeshBuilder::Box({1, 2, 3}));
        want.Append(*RenderKitStrip(c));
        AppendStrip(got, c.path, c.width, c.thickness);
        ExpectSameMesh(got, want, c.name);
    }
}

TEST(TrackMeshes, ABoxTurnedIntoAMeshIsTheRenderKitsBoxTurned) {
    const struct { Vec3 size, center; engine::Quat turn; } cases[] = {
        {{0.16f, 1.25f, 0.16f}, {2, 1, 3}, engine::Quat::LookRotation(Vec3{0.3f, 0.1f, 1}.Normalized(), Vec3::up())},
        {{10.4f, 0.9f, 1.4f}, {-5.5f, 12.25f, 100}, engine::Quat::Euler(0, 37, 0)},
        {{1.6f, 73.3f, 1.6f}, {}, engine::Quat::identity()},
        {{0, 1, 2}, {1, 1, 1}, engine::Quat::Euler(10, 20, 30)},
    };
    for (const auto& c : cases) {
        engine::Mesh want, got;
        // A unit box already in both meshes makes the tested box's indices start above zero, so a
        // missing offset shows up.
        AppendTurned(want, *engine::MeshBuilder::Box({1, 1, 1}), {3, 3, 3}, engine::Quat::identity());
        AppendTurned(got, *engine::MeshBuilder::Box({1, 1, 1}), {3, 3, 3}, engine::Quat::identity());
        AppendTurned(want, *engine::MeshBuilder::Box(c.size), c.center, c.turn);
        AppendBox(got, c.size, c.center, c.turn);
        ExpectSameMesh(got, want, "box " + std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
    }
}

// A box off its object's origin is the render kit's box moved; at the origin,
// the box itself.
TEST(TrackMeshes, ABoxAwayFromTheOriginIsTheRenderKitsBoxMoved) {
    const struct { Vec3 size, center; } cases[] = {
        {{0.6f, 10, 0.6f}, {0, 5, 0}}, {{2, 2, 2}, {0, -6, 0}}, {{7, 0.4f, 1.2f}, {}},
        {{1, 7, 1}, {-6.1f, 3.5f, 0}}, {{1, 1, 1}, {-0.0f, -0.0f, -0.0f}}, {{0.3f, 0, 4}, {1e-3f, 0, 0}},
        {{0, 1, 2}, {}},  // flat: its -0 corners stay -0 at the origin
    };
    for (const auto& c : cases) {
        const auto box = engine::MeshBuilder::Box(c.size);
        engine::MeshPtr want = box;
        // A centre of zero, -0 included, keeps the box untouched. Adding +0 to a -0 corner would
        // give +0 and change its bits.
        if (c.center.SqrMagnitude() != 0) {
            // The moved mesh is given the name "Box" because the names are compared below.
            want = std::make_shared<engine::Mesh>("Box");
            want->Append(*box, c.center);
        }
        const auto got = MakeBoxMeshAt(c.size, c.center);
        const std::string what = "box at " + std::to_string(c.center.x) + ", " + std::to_string(c.center.y);
        ExpectSameMesh(*got, *want, what);
        EXPECT_EQ(got->name, want->name) << what;
        EXPECT_EQ(got->bounds().min, want->bounds().min) << what;
        EXPECT_EQ(got->bounds().max, want->bounds().max) << what;
    }
}

namespace {

// The guard rail as the render kit's pieces joined up: each beam a road
// strip appended to the rail, then a box turned onto each post.
engine::MeshPtr GuardRailOfJoinedPieces(const std::vector<Vec3>& line, const std::vector<Vec3>& ups, float height,
                                        float postEvery) {
    auto m = std::make_shared<engine::Mesh>("GuardRail");
    if (line.size() < 2) return m;
    // The order is lift, thickness, width, with the top beam first. For a height of 0.95 the lower
    // beam is lifted 0.5225. Swapping the beams would reorder the vertices and fail the
    // comparison.
    for (auto [lift, tall, wide] : {std::tuple{height, 0.28f, 0.26f}, std::tuple{height * 0.55f, 0.2f, 0.2f}}) {
        std::vector<Vec3> path;
        for (size_t i = 0; i < line.size(); ++i) path.push_back(line[i] + ups[i] * lift);
        engine::MeshBuilder::StripOptions beam;
        beam.width = wide;
        beam.thickness = tall;
        m->Append(*engine::MeshBuilder::RoadStrip(path, beam));
    }
    // The extra 0.3 is the part below the line. At height 0.95 the post is 1.25 tall and centred
    // 0.325 up, so it spans -0.3 to 0.95.
    const engine::MeshPtr post = engine::MeshBuilder::Box({0.16f, height + 0.3f, 0.16f});
    float along = 0, next = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Distance is added before the skip below, so points without a post still count towards
        // the next one.
        if (i > 0) along += Vec3::Distance(line[i], line[i - 1]);
        // The small allowance keeps rounding in the summed distance from pushing a post on to the
        // following point.
        if (along + 1e-3f < next) continue;
        // Spacing restarts from where the post really stands. With points 1 m apart and 3.5 m
        // spacing, posts land at 0, 4 and 8, not at the points nearest 3.5 and 7.
        next = along + postEvery;
        // Direction is taken across both neighbours, clamped at the ends, where it falls back to
        // the single adjoining segment.
        Vec3 forward = (line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0]).Normalized();
        // When both neighbours coincide there is no direction to turn to; the first post of the "a
        // point twice" case comes here.
        if (forward.SqrMagnitude() == 0) forward = Vec3::forward();
        AppendTurned(*m, *post, line[i] + ups[i] * ((height - 0.3f) * 0.5f), engine::Quat::LookRotation(forward, ups[i]));
    }
    m->MarkChanged();
    return m;
}

}  // namespace

TEST(TrackMeshes, AGuardRailIsItsBeamsAndPostsJoinedUpBitForBit) {
    struct RailCase {
        const char* name;
        std::vector<Vec3> line, ups;
    };
    std::vector<RailCase> cases;
    // Along z at x = -0 with an up of -0 sideways: the beams' sums give -0
    // corners, which a joined strip turns into +0.
    RailCase negativeZero{"at -0", {}, {}};
    for (int i = 0; i < 12; ++i) {
        // float(0) is +0, so the first z has to be written as -0 explicitly.
        negativeZero.line.push_back({-0.0f, -0.0f, i == 0 ? -0.0f : float(i)});
        negativeZero.ups.push_back({-0.0f, 1, -0.0f});
    }
    cases.push_back(negativeZero);
    RailCase banked{"banked and climbing", {}, {}};
    for (int i = 0; i < 30; ++i) {
        const float a = float(i) * 0.09f;
        banked.line.push_back({25 * std::sin(a) + 4.2f, 0.7f * float(i), 25 * std::cos(a) - 8.9f});
        // The up leans sideways and along z while the line climbs, so it is not square to the
        // direction of travel, which the post's rotation must cope with in the same way.
        banked.ups.push_back(Vec3{0.2f * std::sin(a), 1, 0.1f}.Normalized());
    }
    cases.push_back(banked);
    // One up is needed for each line point, as both are read with the same index.
    cases.push_back({"a point twice", {{0, 1, 0}, {0, 1, 0}, {0, 1, 4}, {0, 1, 8}}, std::vector<Vec3>(4, Vec3::up())});
    cases.push_back({"two points", {{3, 0, 0}, {3, 0, 2}}, std::vector<Vec3>(2, Vec3::up())});
    // Too short for a beam: the expected mesh is empty.
    cases.push_back({"one point", {{3, 0, 0}}, {Vec3::up()}});
    // Two spacings place posts differently: on the 2 m line of "two points", 3.5 gives one post at
    // the start and 1.0 gives one at each end.
    for (const RailCase& c : cases)
        for (float postEvery : {3.5f, 1.0f}) {
            const auto want = GuardRailOfJoinedPieces(c.line, c.ups, 0.95f, postEvery);
            const auto got = MakeGuardRail(c.line, c.ups, 0.95f, postEvery);
            ExpectSameMesh(*got, *want, std::string(c.name) + ", posts every " + std::to_string(postEvery));
            EXPECT_EQ(got->bounds().min, want->bounds().min) << c.name;
            EXPECT_EQ(got->bounds().max, want->bounds().max) << c.name;
        }
}
