// Band sweeping with every array sized once. The sums are the render kit's
// own, in its order: a strip's frames from central differences, then the
// top, bottom, left and right faces, then the two end caps.
#include "content/track/track_strips.h"

#include <algorithm>
#include <array>
#include <utility>

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kUvLength = 8;

// One cross-section of the band: the centre of its top edge, its unit right
// and up (the faces' normals) and the texture's v there.
struct Frame {
    Vec3 p, right, up;
    Vec3 rightNormal, upNormal;
    float v;
};

void Frames(const std::vector<Vec3>& path, std::vector<Frame>& frames) {
    const size_t n = path.size();
    frames.resize(n);
    float v = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = i > 0 ? i - 1 : i;
        const size_t next = i + 1 < n ? i + 1 : i;
        Vec3 tangent = (path[next] - path[prev]).Normalized();
        if (tangent.SqrMagnitude() == 0) tangent = Vec3::forward();
        Vec3 right = Vec3::Cross(Vec3::up(), tangent).Normalized();
        if (right.SqrMagnitude() == 0) right = Vec3::right();
        const Vec3 up = Vec3::Cross(tangent, right);
        if (i > 0) v += Vec3::Distance(path[i], path[i - 1]) / kUvLength;
        // Turning a normal round is exact, so each face's normal is one of
        // these or its opposite.
        frames[i] = {path[i], right, up, right.Normalized(), up.Normalized(), v};
    }
}

// Sweeps the band along its frames into arrays already sized for it:
// `vertices` (and, for a band that is drawn, `normals` and `uv`) from
// `base` on, the triangles' corners at `index`.
template <bool kDrawn, class Index>
void Sweep(const std::vector<Frame>& frames, float width, float thickness, Vec3* vertices, Vec3* normals, Vec2* uv,
           uint32_t base, Index* index) {
    const size_t n = frames.size();
    uint32_t next = base;
    auto vertex = [&](Vec3 p, Vec3 unitNormal, Vec2 t) {
        vertices[next] = p;
        if constexpr (kDrawn) {
            normals[next] = unitNormal;
            uv[next] = t;
        }
        return next++;
    };
    // Wound so that its front faces `facing`.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
        const Vec3 normal = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vec3::Dot(normal, facing) < 0) std::swap(b, c);
        *index++ = Index(a);
        *index++ = Index(b);
        *index++ = Index(c);
    };
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing) {
        triangle(a, b, c, facing);
        triangle(a, c, d, facing);
    };
    // The band's four edges at each frame (top left, top right, bottom left,
    // bottom right): every face shares two of them, and the same sum gives
    // the same corner whichever face asks.
    const float hw = width * 0.5f;
    auto corner = [&](const Frame& f, float side, float depth) {
        return f.p + f.right * (side * hw) - f.up * depth;
    };
    enum Edge { TopLeft, TopRight, BottomLeft, BottomRight };
    std::vector<std::array<Vec3, 4>> edges(n);
    for (size_t i = 0; i < n; ++i)
        edges[i] = {corner(frames[i], -1, 0), corner(frames[i], 1, 0), corner(frames[i], -1, thickness),
                    corner(frames[i], 1, thickness)};
    struct Face { Edge first, second; bool alongUp; bool flipped; };
    auto faceNormal = [](const Face& face, const Frame& f) {
        const Vec3 unit = face.alongUp ? f.upNormal : f.rightNormal;
        return face.flipped ? -unit : unit;
    };
    const Face faces[] = {
        {TopLeft, TopRight, true, false},         // top
        {BottomLeft, BottomRight, true, true},    // bottom
        {TopLeft, BottomLeft, false, true},       // left side
        {TopRight, BottomRight, false, false},    // right side
    };
    for (const Face& face : faces) {
        const uint32_t first = next;
        for (size_t i = 0; i < n; ++i) {
            const Frame& f = frames[i];
            const Vec3 normal = faceNormal(face, f);
            vertex(edges[i][face.first], normal, {0, f.v});
            vertex(edges[i][face.second], normal, {1, f.v});
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            const uint32_t a = first + uint32_t(2 * i), b = a + 1, c = a + 3, d = a + 2;
            quad(a, b, c, d, faceNormal(face, frames[i]) + faceNormal(face, frames[i + 1]));
        }
    }
    for (int end = 0; end < 2; ++end) {
        const Frame& f = end == 0 ? frames.front() : frames.back();
        const Frame& g = end == 0 ? frames[1] : frames[n - 2];
        const Vec3 out = (f.p - g.p).Normalized();
        const Vec3 unit = out.Normalized();
        const std::array<Vec3, 4>& at = end == 0 ? edges.front() : edges.back();
        const uint32_t a = vertex(at[TopLeft], unit, {0, 0});
        const uint32_t b = vertex(at[TopRight], unit, {1, 0});
        const uint32_t c = vertex(at[BottomRight], unit, {1, 1});
        const uint32_t d = vertex(at[BottomLeft], unit, {0, 1});
        quad(a, b, c, d, out);
    }
}

}  // namespace

size_t StripVertexCount(size_t points) { return points < 2 ? 0 : 4 * 2 * points + 2 * 4; }
size_t StripIndexCount(size_t points) { return points < 2 ? 0 : 4 * 6 * (points - 1) + 2 * 6; }

engine::MeshPtr MakeStrip(const std::vector<Vec3>& path, float width, float thickness) {
    auto m = std::make_shared<engine::Mesh>("RoadStrip");
    m->vertices.reserve(StripVertexCount(path.size()));
    m->normals.reserve(StripVertexCount(path.size()));
    m->uv.reserve(StripVertexCount(path.size()));
    m->triangles.reserve(StripIndexCount(path.size()));
    AppendStrip(*m, path, width, thickness);
    m->MarkChanged();
    return m;
}

void AppendStrip(engine::Mesh& m, const std::vector<Vec3>& path, float width, float thickness) {
    const size_t n = path.size();
    if (n < 2) return;
    std::vector<Frame> frames;
    Frames(path, frames);
    const size_t base = m.vertices.size(), firstIndex = m.triangles.size();
    m.vertices.resize(base + StripVertexCount(n));
    m.normals.resize(base + StripVertexCount(n));
    m.uv.resize(base + StripVertexCount(n));
    m.triangles.resize(firstIndex + StripIndexCount(n));
    Sweep<true>(frames, width, thickness, m.vertices.data(), m.normals.data(), m.uv.data(), uint32_t(base),
          m.triangles.data() + firstIndex);
}

void SolidStrip(const std::vector<Vec3>& path, float width, float thickness, std::vector<Vec3>& vertices,
                std::vector<int32_t>& triangles) {
    vertices.clear();
    triangles.clear();
    const size_t n = path.size();
    if (n < 2) return;
    std::vector<Frame> frames;
    Frames(path, frames);
    vertices.resize(StripVertexCount(n));
    triangles.resize(StripIndexCount(n));
    Sweep<false>(frames, width, thickness, vertices.data(), nullptr, nullptr, 0, triangles.data());
}

}  // namespace content
