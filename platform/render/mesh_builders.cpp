// Track-piece mesh builders. Faces are emitted through AddQuad/AddTriangle,
// which pick the winding from the intended normal, so every builder gets the
// clockwise-front convention of mesh.h without hand-ordering corners.
#include "platform/render/mesh_builders.h"

#include <cmath>

namespace engine::MeshBuilder {

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n.Normalized());
    m.uv.push_back(t);
    return uint32_t(m.vertices.size() - 1);
}

// Adds triangle (a, b, c) of existing vertices, flipped if needed so that its
// front faces `facing`.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
    Vec3 n = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vec3::Dot(n, facing) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A quad of existing vertices given in perimeter order.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing) {
    AddTriangle(m, a, b, c, facing);
    AddTriangle(m, a, c, d, facing);
}

namespace {

// A flat quad with its own four vertices (hard edges), perimeter order.
void AddFlatQuad(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    uint32_t a = AddVertex(m, p0, normal, {0, 0});
    uint32_t b = AddVertex(m, p1, normal, {1, 0});
    uint32_t c = AddVertex(m, p2, normal, {1, 1});
    uint32_t d = AddVertex(m, p3, normal, {0, 1});
    AddQuad(m, a, b, c, d, normal);
}

MeshPtr Finish(MeshPtr m) {
    m->MarkChanged();
    return m;
}

// One cross-section of a swept band: the centre of its top edge and its axes.
struct Frame {
    Vec3 p, right, up;
    float v;  // texture coordinate along the band
};

// Sweeps a width x thickness rectangle along the frames: top, bottom and the
// two sides, each with its own vertices, plus end caps unless closed.
MeshPtr Sweep(std::string name, const std::vector<Frame>& frames, float width, float thickness,
              bool closed) {
    auto m = std::make_shared<Mesh>(std::move(name));
    const size_t n = frames.size();
    if (n < 2) return Finish(m);
    const float hw = width * 0.5f;
    auto corner = [&](const Frame& f, float side, float depth) {
        return f.p + f.right * (side * hw) - f.up * depth;
    };
    // (side of the first edge, depth of first, side of second, depth of second, normal sign)
    struct Face { float s0, d0, s1, d1; int axis; float sign; };
    const Face faces[] = {
        {-1, 0, 1, 0, 1, 1},                  // top: normal +up
        {-1, thickness, 1, thickness, 1, -1}, // bottom
        {-1, 0, -1, thickness, 0, -1},        // left side: normal -right
        {1, 0, 1, thickness, 0, 1},           // right side
    };
    for (const Face& face : faces) {
        uint32_t first = uint32_t(m->vertices.size());
        for (const Frame& f : frames) {
            Vec3 normal = (face.axis == 1 ? f.up : f.right) * face.sign;
            AddVertex(*m, corner(f, face.s0, face.d0), normal, {0, f.v});
            AddVertex(*m, corner(f, face.s1, face.d1), normal, {1, f.v});
        }
        size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            size_t j = (i + 1) % n;
            uint32_t a = first + uint32_t(2 * i), b = a + 1;
            uint32_t c = first + uint32_t(2 * j) + 1, d = first + uint32_t(2 * j);
            Vec3 facing = m->normals[a] + m->normals[d];
            AddQuad(*m, a, b, c, d, facing);
        }
    }
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            const Frame& f = end == 0 ? frames.front() : frames.back();
            const Frame& g = end == 0 ? frames[1] : frames[n - 2];
            Vec3 out = (f.p - g.p).Normalized();
            AddFlatQuad(*m, corner(f, -1, 0), corner(f, 1, 0), corner(f, 1, thickness),
                        corner(f, -1, thickness), out);
        }
    }
    return Finish(m);
}

Vec3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return Vec3::right();
        case Axis::Z: return Vec3::forward();
        default: return Vec3::up();
    }
}

}  // namespace

MeshPtr Box(Vec3 size) {
    auto m = std::make_shared<Mesh>("Box");
    Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (u, v) scaled to the half size.
    struct FaceAxes { Vec3 n, u, v; };
    const FaceAxes faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const FaceAxes& f : faces) {
        Vec3 c = Vec3::Scale(f.n, h), u = Vec3::Scale(f.u, h), v = Vec3::Scale(f.v, h);
        AddFlatQuad(*m, c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
    return Finish(m);
}

MeshPtr Plane(float width, float depth, float uvTile) {
    auto m = std::make_shared<Mesh>("Plane");
    float hx = width * 0.5f, hz = depth * 0.5f;
    float us = uvTile > 0 ? width / uvTile : 1, vs = uvTile > 0 ? depth / uvTile : 1;
    Vec3 up = Vec3::up();
    uint32_t a = AddVertex(*m, {-hx, 0, -hz}, up, {0, 0});
    uint32_t b = AddVertex(*m, {hx, 0, -hz}, up, {us, 0});
    uint32_t c = AddVertex(*m, {hx, 0, hz}, up, {us, vs});
    uint32_t d = AddVertex(*m, {-hx, 0, hz}, up, {0, vs});
    AddQuad(*m, a, b, c, d, up);
    return Finish(m);
}

MeshPtr Wedge(Vec3 size) {
    auto m = std::make_shared<Mesh>("Wedge");
    Vec3 h = size * 0.5f;
    // Corners: f = front (-z), k = back (+z), l/r = left/right, b/t = bottom/top.
    Vec3 flb{-h.x, -h.y, -h.z}, frb{h.x, -h.y, -h.z};
    Vec3 klb{-h.x, -h.y, h.z}, krb{h.x, -h.y, h.z}, klt{-h.x, h.y, h.z}, krt{h.x, h.y, h.z};
    AddFlatQuad(*m, flb, frb, krb, klb, Vec3::down());
    AddFlatQuad(*m, klb, krb, krt, klt, Vec3::forward());
    Vec3 slope = Vec3{0, size.z, -size.y}.Normalized();
    AddFlatQuad(*m, flb, frb, krt, klt, slope);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{side, 0, 0};
        Vec3 p0 = side < 0 ? flb : frb, p1 = side < 0 ? klb : krb, p2 = side < 0 ? klt : krt;
        uint32_t a = AddVertex(*m, p0, n, {0, 0});
        uint32_t b = AddVertex(*m, p1, n, {1, 0});
        uint32_t c = AddVertex(*m, p2, n, {1, 1});
        AddTriangle(*m, a, b, c, n);
    }
    return Finish(m);
}

MeshPtr Cylinder(float radius, float length, int segments, Axis axis) {
    auto m = std::make_shared<Mesh>("Cylinder");
    segments = std::max(segments, 3);
    Vec3 ax = AxisVector(axis);
    // Two directions across the axis, forming the circle.
    Vec3 e1 = axis == Axis::Y ? Vec3::right() : Vec3::up();
    Vec3 e2 = Vec3::Cross(ax, e1);
    float hl = length * 0.5f;
    auto radial = [&](int i) {
        float a = 2 * Mathf::PI * float(i) / float(segments);
        return e1 * std::cos(a) + e2 * std::sin(a);
    };
    uint32_t side = uint32_t(m->vertices.size());
    for (int i = 0; i <= segments; ++i) {
        Vec3 r = radial(i);
        float u = float(i) / float(segments);
        AddVertex(*m, r * radius - ax * hl, r, {u, 0});
        AddVertex(*m, r * radius + ax * hl, r, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = side + 2 * i, b = a + 1, c = a + 3, d = a + 2;
        Vec3 facing = radial(i) + radial(i + 1);
        AddQuad(*m, a, b, c, d, facing);
    }
    for (float s : {-1.0f, 1.0f}) {
        Vec3 n = ax * s;
        uint32_t centre = AddVertex(*m, n * hl, n, {0.5f, 0.5f});
        uint32_t ring = uint32_t(m->vertices.size());
        for (int i = 0; i <= segments; ++i) {
            Vec3 r = radial(i);
            float a = 2 * Mathf::PI * float(i) / float(segments);
            AddVertex(*m, r * radius + n * hl, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) AddTriangle(*m, centre, ring + i, ring + i + 1, n);
    }
    return Finish(m);
}

MeshPtr RoadStrip(const std::vector<Vec3>& path, const StripOptions& o) {
    std::vector<Frame> frames;
    const size_t n = path.size();
    float v = 0;
    for (size_t i = 0; i < n; ++i) {
        // Central differences, one-sided at the ends of an open strip.
        size_t prev = i > 0 ? i - 1 : (o.closed ? n - 1 : i);
        size_t next = i + 1 < n ? i + 1 : (o.closed ? 0 : i);
        Vec3 tangent = (path[next] - path[prev]).Normalized();
        if (tangent.SqrMagnitude() == 0) tangent = Vec3::forward();
        Vec3 right = Vec3::Cross(o.up, tangent).Normalized();
        if (right.SqrMagnitude() == 0) right = Vec3::right();
        Vec3 up = Vec3::Cross(tangent, right);
        if (i > 0) v += Vec3::Distance(path[i], path[i - 1]) / std::max(o.uvLength, 1e-3f);
        frames.push_back({path[i], right, up, v});
    }
    return Sweep("RoadStrip", frames, o.width, o.thickness, o.closed && n > 2);
}

MeshPtr LoopSegment(const LoopOptions& o) {
    std::vector<Frame> frames;
    const int segs = std::max(o.segments, 1);
    const float span = o.endAngle - o.startAngle;
    const float r = o.radius;
    // Sideways drift per radian of turn.
    const float shiftRate = std::fabs(span) > 0 ? o.sideShift / (span * Mathf::Deg2Rad) : 0;
    const float arcPerSeg = r * std::fabs(span) * Mathf::Deg2Rad / float(segs);
    for (int i = 0; i <= segs; ++i) {
        float deg = o.startAngle + span * float(i) / float(segs);
        float th = deg * Mathf::Deg2Rad;
        float shift = o.sideShift * float(i) / float(segs);
        Vec3 p{shift, r - r * std::cos(th), r * std::sin(th)};
        Vec3 tangent = Vec3{shiftRate, r * std::sin(th), r * std::cos(th)}.Normalized();
        Vec3 inward{0, std::cos(th), -std::sin(th)};
        Vec3 up = (inward - tangent * Vec3::Dot(inward, tangent)).Normalized();
        Vec3 right = Vec3::Cross(up, tangent).Normalized();
        frames.push_back({p, right, up, arcPerSeg * float(i) / std::max(o.uvLength, 1e-3f)});
    }
    return Sweep("LoopSegment", frames, o.width, o.thickness, false);
}

}  // namespace engine::MeshBuilder
