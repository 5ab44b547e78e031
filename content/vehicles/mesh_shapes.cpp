// Vehicle shapes. Faces are added with the side they should face, and the
// corners are ordered from it, so every shape keeps the clockwise-front
// winding of mesh.h without hand-ordering.
#include "content/vehicles/mesh_shapes.h"

#include "platform/render/mesh_builders.h"

#include <cmath>

namespace content::shapes {

namespace {

// Generates the solid shapes a vehicle model is put together from, either swept through
// cross-sections, spun round an axis or merged from smaller meshes. The generators start an empty
// mesh, append vertices and triangles to it, and pass it through one closing step that marks it
// changed. The wheel is the composite case: it writes its own rings and bands, then merges turned
// spokes and a cap through the swatch variant of the merge. Merging copies a part under a pose, so
// one small mesh can be reused many times. Texture coordinates are either stretched over a skin or
// pinned to a single atlas point.
constexpr float kPi = 3.14159265f;

using engine::MeshBuilder::AddQuad;
using engine::MeshBuilder::AddTriangle;
using engine::MeshBuilder::AddVertex;

// Raises the size of `v` and puts its sign back, because std::pow of a negative base with a
// fractional exponent gives NaN.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// Walks a superellipse from the bottom: t = 0 is the bottom, 0.25 the +x side, 0.5 the top and
// 0.75 the -x side, the same turn the livery is painted in. A roundness of 2 gives exponent 1, a
// plain ellipse; 4 gives 0.5, so at 45 degrees x reaches 0.84 of the half width instead of 0.71, a
// squarer corner. Roundness must not be 0, as it divides.
Vec3 SectionPoint(const Section& s, float t, float roundness) {
    const float a = -kPi / 2 + 2 * kPi * t;
    const float c = std::cos(a), sn = std::sin(a);
    const float e = 2 / roundness;
    const float halfHeight = (s.top - s.bottom) * 0.5f, mid = (s.top + s.bottom) * 0.5f;
    float x = s.halfWidth * SignedPow(c, e);
    // Only the upper half tapers, in step with the sine: with topWidth 0.6, a point at 30 degrees
    // (sine 0.5) is narrowed to 0.8 of its width.
    if (sn > 0) x *= 1 + (s.topWidth - 1) * sn;
    return {x, mid + halfHeight * SignedPow(sn, e), s.z};
}

// A flat ring (annulus) across x at `x` between two radii, facing `side`
// (+1 or -1 along x); `inner` 0 gives a disc.
void Annulus(Mesh& m, float x, float outer, float inner, int segments, float side, Vec2 uv) {
    const Vec3 n{side, 0, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        auto at = [&](float r, float a) { return Vec3{x, r * std::cos(a), r * std::sin(a)}; };
        uint32_t p0 = AddVertex(m, at(outer, a0), n, uv), p1 = AddVertex(m, at(outer, a1), n, uv);
        // A disc is a fan of triangles; a quad with its inner edge at radius 0 would have two
        // corners on the same point.
        if (inner <= 0) {
            uint32_t c = AddVertex(m, {x, 0, 0}, n, uv);
            AddTriangle(m, p0, p1, c, n);
        } else {
            uint32_t q1 = AddVertex(m, at(inner, a1), n, uv), q0 = AddVertex(m, at(inner, a0), n, uv);
            AddQuad(m, p0, p1, q1, q0, n);
        }
    }
}

// A band round the x axis at radius r from x0 to x1; normals outward
// (`outward` true) or toward the axis.
void Band(Mesh& m, float x0, float x1, float r, int segments, bool outward, Vec2 uv) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        const Vec3 n0{0, std::cos(a0), std::sin(a0)}, n1{0, std::cos(a1), std::sin(a1)};
        const float s = outward ? 1.0f : -1.0f;
        // Each corner takes the radial normal at its own angle, so neighbouring segments shade as
        // one round surface although they share no vertices.
        uint32_t a = AddVertex(m, Vec3{x0, 0, 0} + n0 * r, n0 * s, uv), b = AddVertex(m, Vec3{x0, 0, 0} + n1 * r, n1 * s, uv);
        uint32_t c = AddVertex(m, Vec3{x1, 0, 0} + n1 * r, n1 * s, uv), d = AddVertex(m, Vec3{x1, 0, 0} + n0 * r, n0 * s, uv);
        AddQuad(m, a, b, c, d, (n0 + n1) * s);
    }
}

MeshPtr Finish(MeshPtr m) {
    m->MarkChanged();
    return m;
}

}  // namespace

// Appends `part`, scaled first, then rotated, then moved. `part` must not be `into` itself: the
// loops run to the part's current size, which would grow with every push. No scale component may
// be 0, since the normals divide by it.
void Add(Mesh& into, const Mesh& part, const Pose& pose) {
    // Taken before anything is appended: with 24 vertices already present, the part's corners 0,
    // 1, 2 become 24, 25, 26.
    const uint32_t base = uint32_t(into.vertices.size());
    const Vec3 s = pose.scale;
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(pose.rotation * Vec3::Scale(part.vertices[i], s) + pose.at);
        const Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::up();
        // Normals divide by the scale where positions multiply, which keeps them square to a
        // surface stretched unevenly; the rotation applies to both alike.
        into.normals.push_back((pose.rotation * Vec3{n.x / s.x, n.y / s.y, n.z / s.z}).Normalized());
        into.uv.push_back(i < part.uv.size() ? part.uv[i] : Vec2{});
    }
    // An odd number of negative scales mirrors the part and turns its triangles inside out, so two
    // corners are swapped back. Two negative scales amount to a half turn and need no swap.
    const bool mirrored = s.x * s.y * s.z < 0;
    for (size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
        uint32_t a = part.triangles[i], b = part.triangles[i + 1], c = part.triangles[i + 2];
        if (mirrored) std::swap(b, c);
        into.triangles.insert(into.triangles.end(), {base + a, base + b, base + c});
    }
    into.MarkChanged();
}

void AddSwatch(Mesh& into, const Mesh& part, Vec2 swatch, const Pose& pose) {
    // Marks where the new coordinates begin, so that only the part's are overwritten. This relies
    // on `into` holding one uv per vertex, as Add leaves it.
    const size_t first = into.uv.size();
    Add(into, part, pose);
    for (size_t i = first; i < into.uv.size(); ++i) into.uv[i] = swatch;
}

// Stations must come in order of rising z: the first cap faces -z and the last +z, and the length
// is measured from first to last. Fewer than two stations give an empty mesh.
MeshPtr Loft(const std::vector<Section>& sections, const LoftOptions& o) {
    auto m = std::make_shared<Mesh>("Loft");
    if (sections.size() < 2) return Finish(m);
    const int around = std::max(o.around, 4);
    const float zFront = sections.front().z, zBack = sections.back().z;
    const float length = std::max(zBack - zFront, 1e-4f);
    std::vector<uint32_t> ring;
    // The skin: one ring of around + 1 vertices per station (the seam repeats
    // for the texture); normals are smoothed over the skin afterwards.
    for (const Section& s : sections) {
        // v follows distance, not station number, so unevenly spaced stations don't stretch the
        // paint. From z = -2 to 2, a station at z = 1 lies 0.75 of the way from v0 to v1.
        const float v = o.v0 + (o.v1 - o.v0) * (s.z - zFront) / length;
        for (int k = 0; k <= around; ++k) {
            const float t = float(k) / float(around);
            ring.push_back(AddVertex(*m, SectionPoint(s, t, s.roundness), Vec3::up(), {o.u0 + (o.u1 - o.u0) * t, v}));
        }
    }
    // The repeated seam vertex makes each ring around + 1 long, so k + 1 below stays within its
    // own ring without wrapping.
    const int stride = around + 1;
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        const Section& s = sections[i];
        const Vec3 centre{0, (s.top + s.bottom) * 0.5f, s.z};
        for (int k = 0; k < around; ++k) {
            uint32_t a = ring[i * stride + k], b = ring[i * stride + k + 1];
            uint32_t c = ring[(i + 1) * stride + k + 1], d = ring[(i + 1) * stride + k];
            // The sum of the two corners' offsets from the station's centre points out of the
            // body; z is dropped so that only the direction round the section decides the winding.
            Vec3 facing = m->vertices[a] + m->vertices[b] - centre * 2;
            facing.z = 0;
            AddQuad(*m, a, b, c, d, facing);
        }
    }
    // Replaces the placeholder up normals given to the skin. It runs before the caps are added, so
    // they play no part in the smoothing.
    m->RecalculateNormals();
    // Flat caps with their own vertices, so their edges stay sharp.
    for (int end = 0; end < 2; ++end) {
        const Section& s = end == 0 ? sections.front() : sections.back();
        const Vec3 n{0, 0, end == 0 ? -1.0f : 1.0f};
        const uint32_t c = AddVertex(*m, {0, (s.top + s.bottom) * 0.5f, s.z}, n, o.cap);
        for (int k = 0; k < around; ++k) {
            uint32_t a = AddVertex(*m, SectionPoint(s, float(k) / float(around), s.roundness), n, o.cap);
            uint32_t b = AddVertex(*m, SectionPoint(s, float(k + 1) / float(around), s.roundness), n, o.cap);
            AddTriangle(*m, a, b, c, n);
        }
    }
    return Finish(m);
}

// The ends are left open, and `a` and `b` must differ, since their difference gives the axis.
MeshPtr Tube(Vec3 a, Vec3 b, float radius, int sides) {
    auto m = std::make_shared<Mesh>("Tube");
    const Vec3 axis = (b - a).Normalized();
    // A cross product with a nearly parallel vector is close to zero, so an axis within about 26
    // degrees of vertical is crossed with x instead of up.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
    const Vec3 u = Vec3::Cross(axis, helper).Normalized(), w = Vec3::Cross(axis, u).Normalized();
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
        const Vec3 n0 = u * std::cos(a0) + w * std::sin(a0), n1 = u * std::cos(a1) + w * std::sin(a1);
        uint32_t p = AddVertex(*m, a + n0 * radius, n0, {}), q = AddVertex(*m, a + n1 * radius, n1, {});
        uint32_t r = AddVertex(*m, b + n1 * radius, n1, {}), s = AddVertex(*m, b + n0 * radius, n0, {});
        AddQuad(*m, p, q, r, s, n0 + n1);
    }
    return Finish(m);
}

MeshPtr Ellipsoid(Vec3 h, int rings, int sides) {
    auto m = std::make_shared<Mesh>("Ellipsoid");
    auto point = [&](int ring, int side) {
        const float lat = -kPi / 2 + kPi * float(ring) / float(rings);
        const float lon = 2 * kPi * float(side) / float(sides);
        return Vec3{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    };
    // Dividing by the half sizes gives the direction square to the ellipsoid; the unit sphere's
    // own normal would lean wrongly once the axes differ.
    auto normalOf = [&](Vec3 unit) { return Vec3{unit.x / h.x, unit.y / h.y, unit.z / h.z}; };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const Vec3 p[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            uint32_t id[4];
            for (int k = 0; k < 4; ++k) id[k] = AddVertex(*m, Vec3::Scale(p[k], h), normalOf(p[k]), {});
            const Vec3 facing = p[0] + p[1] + p[2] + p[3];
            AddTriangle(*m, id[0], id[1], id[2], facing);
            AddTriangle(*m, id[0], id[2], id[3], facing);
        }
    // The poles' rings collapse to points: drop the triangles left without area.
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
        const Vec3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]],
                   c = m->vertices[m->triangles[i + 2]];
        // The test allows for rounding, because the cosine at a pole comes out tiny rather than
        // exactly 0. Each pole quad loses one triangle and keeps the other; the unused vertices
        // stay in the mesh.
        if (Vec3::Cross(b - a, c - a).Magnitude() > 1e-9f)
            kept.insert(kept.end(), m->triangles.begin() + long(i), m->triangles.begin() + long(i) + 3);
    }
    m->triangles = std::move(kept);
    return Finish(m);
}

// Angles run in the y-z plane from +z: 0 is ahead, 90 straight up, 180 behind. The outer and inner
// skins and both side walls are built, but the two ends are left open.
MeshPtr Arch(float radius, float thickness, float width, float fromDeg, float toDeg, int segments) {
    auto m = std::make_shared<Mesh>("Arch");
    const float hw = width * 0.5f, outer = radius + thickness;
    auto dir = [&](int i) {
        const float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(segments)) * kPi / 180;
        return Vec3{0, std::sin(a), std::cos(a)};
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 d0 = dir(i), d1 = dir(i + 1);
        for (float r : {outer, radius}) {
            const float s = r == outer ? 1.0f : -1.0f;
            uint32_t a = AddVertex(*m, Vec3{-hw, 0, 0} + d0 * r, d0 * s, {}), b = AddVertex(*m, Vec3{hw, 0, 0} + d0 * r, d0 * s, {});
            uint32_t c = AddVertex(*m, Vec3{hw, 0, 0} + d1 * r, d1 * s, {}), d = AddVertex(*m, Vec3{-hw, 0, 0} + d1 * r, d1 * s, {});
            AddQuad(*m, a, b, c, d, (d0 + d1) * s);
        }
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 n{side, 0, 0}, x{side * hw, 0, 0};
            uint32_t a = AddVertex(*m, x + d0 * outer, n, {}), b = AddVertex(*m, x + d1 * outer, n, {});
            uint32_t c = AddVertex(*m, x + d1 * radius, n, {}), d = AddVertex(*m, x + d0 * radius, n, {});
            AddQuad(*m, a, b, c, d, n);
        }
    }
    return Finish(m);
}

MeshPtr Wheel(const WheelOptions& o) {
    auto m = std::make_shared<Mesh>("Wheel");
    const float r = o.radius, hw = o.width * 0.5f, rim = r * o.rimShare, well = rim * 0.8f;
    // The well takes 30% of the width but at most 0.06: a wheel 0.22 wide would give 0.066 and is
    // held to 0.06.
    const float depth = std::min(o.width * 0.3f, 0.06f);
    const int n = std::max(o.segments, 8);
    Band(*m, -hw, hw, r, n, true, o.tyre);
    for (float side : {-1.0f, 1.0f}) {
        const float face = side * hw, inset = side * (hw - depth);
        Annulus(*m, face, r, rim, n, side, o.tyre);      // the tyre's wall
        Annulus(*m, face, rim, well, n, side, o.rim);    // the rim's lip
        // This wall faces the axle, as it is seen from inside the well. On the -x side the inset
        // lies at the greater x, hence the min and max.
        Band(*m, std::min(face, inset), std::max(face, inset), well, n, false, o.rim);
        Annulus(*m, inset, well, 0, n, side, o.hub);     // the dark well behind the spokes
        const engine::MeshPtr spoke = engine::MeshBuilder::Box({depth * 0.8f, well * 0.95f, well * 0.18f});
        for (int k = 0; k < o.spokes; ++k) {
            const float angle = 360.0f * float(k) / float(o.spokes);
            const Quat turn = Quat::AngleAxis(angle, Vec3::right());
            // The offset is turned along with the spoke, so each one points outward from the axle
            // at its own angle. Centred halfway down the well and 0.8 of its depth thick, it stays
            // clear of both the wheel's face and the well's back.
            AddSwatch(*m, *spoke, o.rim, {Vec3{side * (hw - depth * 0.5f), 0, 0} + turn * Vec3{0, well * 0.5f, 0}, turn});
        }
        const engine::MeshPtr cap = engine::MeshBuilder::Cylinder(well * 0.25f, depth, 10, engine::Axis::X);
        AddSwatch(*m, *cap, o.rim, {{side * (hw - depth * 0.5f), 0, 0}});
    }
    return Finish(m);
}

}  // namespace content::shapes
