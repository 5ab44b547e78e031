// Boxes off-centre, guard rails and the pick-up star. Boxes and beams are
// the render kit's, worked out in place rather than in meshes of their own.
#include "content/track/track_meshes.h"

#include "content/track/track_strips.h"
#include "platform/render/mesh_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace content {

using engine::MeshBuilder::AddQuad;
using engine::MeshBuilder::AddTriangle;
using engine::MeshBuilder::AddVertex;
using engine::Vec3;

namespace {

// The render kit's box (MeshBuilder::Box) worked out in place: the track
// turns one onto every post and pillar, and a fresh mesh for each cost more
// than turning it.
struct BoxParts {
    static constexpr size_t kVertices = 24, kIndices = 36;
    Vec3 vertices[kVertices], normals[kVertices];
    engine::Vec2 uv[kVertices];
    uint32_t triangles[kIndices];
    // Every side of some finite length: each corner is then exactly (+-x,
    // +-y, +-z) of the half size, and two corners are the same bits when
    // their signs agree. A flat box has zeros of either sign.
    bool solid = false;
};

// For each of a box's 24 vertices, the first with the same corner: it has
// 8 corners told over once per face, and the same corner turned gives the
// same sum. The same for every solid box, whatever its size.
const std::array<uint8_t, BoxParts::kVertices>& SharedCorners();

BoxParts BoxOf(Vec3 size) {
    BoxParts box;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (u, v) scaled to the half size.
    struct FaceAxes { Vec3 n, u, v; };
    const FaceAxes faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t k = 0, t = 0;
    for (const FaceAxes& f : faces) {
        const Vec3 c = Vec3::Scale(f.n, h), u = Vec3::Scale(f.u, h), v = Vec3::Scale(f.v, h);
        const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        for (uint32_t i = 0; i < 4; ++i) {
            box.vertices[k + i] = corners[i];
            box.normals[k + i] = f.n.Normalized();
            box.uv[k + i] = uvs[i];
        }
        // The face's two triangles, wound to face outwards.
        for (auto [b, c2] : {std::pair{k + 1, k + 2}, std::pair{k + 2, k + 3}}) {
            uint32_t first = b, second = c2;
            const Vec3 n = Vec3::Cross(box.vertices[first] - box.vertices[k], box.vertices[second] - box.vertices[k]);
            if (Vec3::Dot(n, f.n) < 0) std::swap(first, second);
            box.triangles[t++] = k;
            box.triangles[t++] = first;
            box.triangles[t++] = second;
        }
        k += 4;
    }
    box.solid = std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z) && h.x != 0 && h.y != 0 && h.z != 0;
    return box;
}

void AppendTurned(engine::Mesh& into, const Vec3* vertices, const Vec3* normals, const engine::Vec2* uv,
                  size_t count, const uint32_t* triangles, size_t indices, Vec3 center, engine::Quat rotation) {
    const uint32_t base = uint32_t(into.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        into.vertices.push_back(center + rotation * vertices[i]);
        into.normals.push_back(rotation * normals[i]);
        into.uv.push_back(uv[i]);
    }
    for (size_t i = 0; i < indices; ++i) into.triangles.push_back(base + triangles[i]);
}

const std::array<uint8_t, BoxParts::kVertices>& SharedCorners() {
    static const std::array<uint8_t, BoxParts::kVertices> shared = [] {
        const BoxParts unit = BoxOf({1, 1, 1});
        std::array<uint8_t, BoxParts::kVertices> first{};
        int firstWithSigns[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        for (size_t i = 0; i < BoxParts::kVertices; ++i) {
            const Vec3 p = unit.vertices[i];
            const int signs = int(std::signbit(p.x)) | int(std::signbit(p.y)) << 1 | int(std::signbit(p.z)) << 2;
            if (firstWithSigns[signs] < 0) firstWithSigns[signs] = int(i);
            first[i] = uint8_t(firstWithSigns[signs]);
        }
        return first;
    }();
    return shared;
}

void AppendTurned(engine::Mesh& into, const BoxParts& box, Vec3 center, engine::Quat rotation) {
    const size_t base = into.vertices.size(), firstIndex = into.triangles.size();
    into.vertices.resize(base + BoxParts::kVertices);
    into.normals.resize(base + BoxParts::kVertices);
    into.uv.resize(base + BoxParts::kVertices);
    into.triangles.resize(firstIndex + BoxParts::kIndices);
    const std::array<uint8_t, BoxParts::kVertices>& shared = SharedCorners();
    for (size_t i = 0; i < BoxParts::kVertices; ++i) {
        const size_t same = box.solid ? shared[i] : i;
        into.vertices[base + i] = same < i ? into.vertices[base + same] : center + rotation * box.vertices[i];
        into.uv[base + i] = box.uv[i];
    }
    // The four corners of a face share its normal: turned once, it is the same sum.
    for (size_t face = 0; face < BoxParts::kVertices; face += 4) {
        const Vec3 normal = rotation * box.normals[face];
        for (size_t i = face; i < face + 4; ++i) into.normals[base + i] = normal;
    }
    for (size_t i = 0; i < BoxParts::kIndices; ++i) into.triangles[firstIndex + i] = uint32_t(base) + box.triangles[i];
}

}  // namespace

engine::MeshPtr MakeBoxMeshAt(Vec3 size, Vec3 center) {
    const BoxParts box = BoxOf(size);
    auto m = std::make_shared<engine::Mesh>("Box");
    // A box at the origin is the render kit's box as it is; moved, each
    // corner gets the offset added (a -0 of it comes out +0).
    const bool moved = center.SqrMagnitude() != 0;
    m->vertices.resize(BoxParts::kVertices);
    for (size_t i = 0; i < BoxParts::kVertices; ++i)
        m->vertices[i] = moved ? box.vertices[i] + center : box.vertices[i];
    m->normals.assign(std::begin(box.normals), std::end(box.normals));
    m->uv.assign(std::begin(box.uv), std::end(box.uv));
    m->triangles.assign(std::begin(box.triangles), std::end(box.triangles));
    m->MarkChanged();
    return m;
}

void AppendBox(engine::Mesh& into, Vec3 size, Vec3 center, engine::Quat rotation) {
    AppendTurned(into, BoxOf(size), center, rotation);
}

void AppendTurned(engine::Mesh& into, const engine::Mesh& part, Vec3 center, engine::Quat rotation) {
    AppendTurned(into, part.vertices.data(), part.normals.data(), part.uv.data(), part.vertices.size(),
                 part.triangles.data(), part.triangles.size(), center, rotation);
}

engine::MeshPtr MakeArrowMesh(float length, float width, float thickness) {
    auto m = std::make_shared<engine::Mesh>("Arrow");
    // A shaft and a head of three boxes: the head's two halves meet at the tip.
    AppendBox(*m, {width * 0.38f, thickness, length * 0.55f}, {0, 0, -length * 0.2f}, engine::Quat::identity());
    const float side = length * 0.42f;
    for (float s : {-1.0f, 1.0f}) {
        engine::Quat turn = engine::Quat::Euler(0, s * 35, 0);
        Vec3 centre = Vec3{0, 0, length * 0.5f} - turn * Vec3{0, 0, side * 0.5f};
        AppendBox(*m, {width * 0.3f, thickness, side}, centre, turn);
    }
    m->MarkChanged();
    return m;
}

engine::MeshPtr MakeGuardRail(const std::vector<Vec3>& line, const std::vector<Vec3>& ups, float height,
                              float postEvery) {
    auto m = std::make_shared<engine::Mesh>("GuardRail");
    const size_t n = line.size();
    if (n < 2) return m;
    // Posts stand at the first point at or past every `postEvery` metres.
    std::vector<size_t> posts;
    float along = 0, next = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += Vec3::Distance(line[i], line[i - 1]);
        if (along + 1e-3f < next) continue;
        next = along + postEvery;
        posts.push_back(i);
    }
    const size_t vertices = 2 * StripVertexCount(n) + posts.size() * BoxParts::kVertices;
    m->vertices.reserve(vertices);
    m->normals.reserve(vertices);
    m->uv.reserve(vertices);
    m->triangles.reserve(2 * StripIndexCount(n) + posts.size() * BoxParts::kIndices);
    // The beams: the top one at the rail's height, a lower one half way down.
    std::vector<Vec3> path(n);
    for (auto [lift, tall, wide] : {std::tuple{height, 0.28f, 0.26f}, std::tuple{height * 0.55f, 0.2f, 0.2f}}) {
        for (size_t i = 0; i < n; ++i) path[i] = line[i] + ups[i] * lift;
        const size_t first = m->vertices.size();
        AppendStrip(*m, path, wide, tall);
        // Moved by nothing, as a mesh joined onto another is: a -0 of the
        // sweep's sums comes out +0.
        for (size_t k = first; k < m->vertices.size(); ++k) m->vertices[k] = m->vertices[k] + Vec3{};
    }
    // Posts, from a little under the road to the top beam: one box, turned
    // and moved to each.
    const BoxParts post = BoxOf({0.16f, height + 0.3f, 0.16f});
    for (size_t i : posts) {
        Vec3 forward = (line[std::min(i + 1, n - 1)] - line[i > 0 ? i - 1 : 0]).Normalized();
        if (forward.SqrMagnitude() == 0) forward = Vec3::forward();
        engine::Quat pose = engine::Quat::LookRotation(forward, ups[i]);
        AppendTurned(*m, post, line[i] + ups[i] * ((height - 0.3f) * 0.5f), pose);
    }
    m->MarkChanged();
    return m;
}

engine::MeshPtr MakeStarMesh(float radius, float depth) {
    auto m = std::make_shared<engine::Mesh>("Star");
    const float inner = radius * 0.45f;
    const float half = depth * 0.5f;
    // Ten rim points alternating tip and notch, on the front and back faces.
    for (int face = 0; face < 2; ++face) {
        float z = face == 0 ? -half : half;
        uint32_t centre = uint32_t(m->vertices.size());
        m->vertices.push_back({0, 0, z});
        for (int i = 0; i < 10; ++i) {
            float a = engine::Mathf::PI * 0.5f + float(i) * engine::Mathf::PI / 5;
            float r = i % 2 == 0 ? radius : inner;
            m->vertices.push_back({r * std::cos(a), r * std::sin(a), z});
        }
        for (uint32_t i = 0; i < 10; ++i) {
            uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % 10;
            // Clockwise seen from the side each face looks at.
            if (face == 0) m->triangles.insert(m->triangles.end(), {centre, a, b});
            else m->triangles.insert(m->triangles.end(), {centre, b, a});
        }
    }
    // The rim between the faces.
    for (uint32_t i = 0; i < 10; ++i) {
        uint32_t a = 1 + i, b = 1 + (i + 1) % 10, c = 12 + (i + 1) % 10, d = 12 + i;
        m->triangles.insert(m->triangles.end(), {a, d, c, a, c, b});
    }
    m->uv.assign(m->vertices.size(), {0.5f, 0.5f});
    m->RecalculateNormals();
    m->MarkChanged();
    return m;
}

engine::MeshPtr MakeSweptRoad(const std::vector<RoadSection>& sections, float width, float thickness,
                              float uvLength) {
    auto m = std::make_shared<engine::Mesh>("SweptRoad");
    const size_t n = sections.size();
    if (n < 2) return m;
    const float hw = width * 0.5f;
    auto corner = [&](const RoadSection& s, float side, float depth) {
        return s.position + s.right * (side * hw) - s.up * depth;
    };
    std::vector<float> v(n, 0);
    for (size_t i = 1; i < n; ++i)
        v[i] = v[i - 1] + Vec3::Distance(sections[i].position, sections[i - 1].position) / std::max(uvLength, 1e-3f);
    // Each face: the two edges it spans (side, depth) and its outward normal (along up or right).
    struct Face { float s0, d0, s1, d1; bool alongUp; float sign; };
    const Face faces[] = {
        {-1, 0, 1, 0, true, 1},                    // driving surface
        {-1, thickness, 1, thickness, true, -1},   // underside
        {-1, 0, -1, thickness, false, -1},         // left edge
        {1, 0, 1, thickness, false, 1},            // right edge
    };
    for (const Face& face : faces) {
        uint32_t first = uint32_t(m->vertices.size());
        for (size_t i = 0; i < n; ++i) {
            const RoadSection& s = sections[i];
            Vec3 normal = (face.alongUp ? s.up : s.right) * face.sign;
            AddVertex(*m, corner(s, face.s0, face.d0), normal, {0, v[i]});
            AddVertex(*m, corner(s, face.s1, face.d1), normal, {1, v[i]});
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            uint32_t a = first + uint32_t(2 * i), b = a + 1, c = a + 3, d = a + 2;
            Vec3 facing = m->normals[a] + m->normals[d];
            AddQuad(*m, a, b, c, d, facing);
        }
    }
    for (int end = 0; end < 2; ++end) {
        const RoadSection& s = end == 0 ? sections.front() : sections.back();
        const RoadSection& inner = end == 0 ? sections[1] : sections[n - 2];
        Vec3 out = (s.position - inner.position).Normalized();
        uint32_t a = AddVertex(*m, corner(s, -1, 0), out, {0, 0});
        uint32_t b = AddVertex(*m, corner(s, 1, 0), out, {1, 0});
        uint32_t c = AddVertex(*m, corner(s, 1, thickness), out, {1, 1});
        uint32_t d = AddVertex(*m, corner(s, -1, thickness), out, {0, 1});
        AddTriangle(*m, a, b, c, out);
        AddTriangle(*m, a, c, d, out);
    }
    m->MarkChanged();
    return m;
}

}  // namespace content
