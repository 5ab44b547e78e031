// Horizon rings and clouds, made from seeded hashes so a scene always looks the same.
#include "content/scenery/scenery_meshes.h"

#include "platform/render/mesh_builders.h"
#include "platform/runtime/math.h"

#include <algorithm>
#include <cmath>

namespace scenery {

using engine::MeshBuilder::AddVertex;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = engine::Mathf::PI;

// A repeatable number in [0, 1) for (i, seed).
float Hash(int i, uint32_t seed) {
    uint32_t h = uint32_t(i) * 2654435761u ^ (seed * 2246822519u + 0x9e3779b9u);
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return float(h & 0xffffff) / float(0x1000000);
}

// A smooth value in [0, 1) along a closed ring of `period` lattice cells.
float RingNoise(float t, int period, uint32_t seed) {
    float x = t * float(period);
    int i = int(std::floor(x));
    float f = x - float(i);
    f = f * f * (3 - 2 * f);
    int a = ((i % period) + period) % period, b = (a + 1) % period;
    return Hash(a, seed) + (Hash(b, seed) - Hash(a, seed)) * f;
}


// A quad of existing vertices whose front faces `facing`, wound as the
// track builder's meshes are.
void Quad(engine::Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing) {
    // Both halves' normals, so a quad with one edge collapsed (a puff's pole) still has one.
    Vec3 n = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]) +
             Vec3::Cross(m.vertices[c] - m.vertices[a], m.vertices[d] - m.vertices[a]);
    if (Vec3::Dot(n, facing) > 0) m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
    else m.triangles.insert(m.triangles.end(), {a, c, b, a, d, c});
}

void Finish(engine::Mesh& m) { m.MarkChanged(); }

}  // namespace

engine::MeshPtr MakeHillRing(float radius, float low, float high, bool rounded, uint32_t seed) {
    auto m = std::make_shared<engine::Mesh>(rounded ? "Islands" : "Mesas");
    const int segments = 160;
    const float foot = -60;
    auto heightAt = [&](float t) {
        float n = 0.6f * RingNoise(t, 9, seed) + 0.4f * RingNoise(t, 23, seed + 1);
        if (!rounded) {
            // Mesas: flat tops with steep shoulders.
            n = std::clamp((n - 0.35f) * 3.0f, 0.0f, 1.0f);
            n = n * n * (3 - 2 * n);
        } else {
            // Islands: rounded hills with stretches of open sea between them.
            n = std::max(0.0f, n - 0.3f) / 0.7f;
            n = std::sqrt(n);
        }
        return low + (high - low) * n;
    };
    for (int k = 0; k <= segments; ++k) {
        float t = float(k) / float(segments);
        float a = t * 2 * kPi;
        Vec3 dir{std::sin(a), 0, std::cos(a)};
        float r = radius * (0.92f + 0.16f * RingNoise(t, 7, seed + 2));
        float h = heightAt(t);
        // Faces the viewer at the centre, tipped up a little so the sun finds it.
        Vec3 inward = Vec3{-dir.x, 0.5f, -dir.z};
        AddVertex(*m, dir * r + Vec3{0, foot, 0}, inward, {t * 24, 0});
        AddVertex(*m, dir * (r + h * 0.4f) + Vec3{0, h, 0}, inward, {t * 24, 1});
    }
    for (int k = 0; k < segments; ++k) {
        uint32_t a = uint32_t(2 * k), b = a + 1, c = a + 3, d = a + 2;
        Vec3 mid = (m->vertices[a] + m->vertices[d]) * 0.5f;
        Quad(*m, a, b, c, d, Vec3{-mid.x, 0, -mid.z});
    }
    Finish(*m);
    return m;
}

engine::MeshPtr MakeCityRing(float inner, float outer, float low, float high, int towers, uint32_t seed) {
    auto m = std::make_shared<engine::Mesh>("City");
    const float foot = -120;
    for (int i = 0; i < towers; ++i) {
        float a = (float(i) + Hash(i, seed) * 0.8f) / float(towers) * 2 * kPi;
        float r = inner + (outer - inner) * Hash(i, seed + 1);
        float w = 24 + 36 * Hash(i, seed + 2), d = 24 + 36 * Hash(i, seed + 3);
        float tall = Hash(i, seed + 4);
        float h = low + (high - low) * tall * tall;
        Vec3 centre{std::sin(a) * r, 0, std::cos(a) * r};
        // Square to the viewer at the centre.
        Vec3 back = centre.Normalized(), side = Vec3::Cross(Vec3::up(), back).Normalized();
        auto corner = [&](float sx, float sz, float y) { return centre + side * (sx * w * 0.5f) + back * (sz * d * 0.5f) + Vec3{0, y, 0}; };
        struct Face { float ax, az, bx, bz; Vec3 n; float across; };
        const Face faces[] = {{-1, -1, 1, -1, back * -1, w}, {1, -1, 1, 1, side, d}, {1, 1, -1, 1, back, w},
                              {-1, 1, -1, -1, side * -1, d}};
        for (const Face& f : faces) {
            float u = f.across / 48, v = (h - foot) / 40;
            uint32_t p0 = AddVertex(*m, corner(f.ax, f.az, foot), f.n, {0, 0});
            uint32_t p1 = AddVertex(*m, corner(f.bx, f.bz, foot), f.n, {u, 0});
            uint32_t p2 = AddVertex(*m, corner(f.bx, f.bz, h), f.n, {u, v});
            uint32_t p3 = AddVertex(*m, corner(f.ax, f.az, h), f.n, {0, v});
            Quad(*m, p0, p1, p2, p3, f.n);
        }
        // A flat roof, in the windows' dark frame colour.
        uint32_t r0 = AddVertex(*m, corner(-1, -1, h), Vec3::up(), {0.02f, 0.02f});
        uint32_t r1 = AddVertex(*m, corner(1, -1, h), Vec3::up(), {0.02f, 0.02f});
        uint32_t r2 = AddVertex(*m, corner(1, 1, h), Vec3::up(), {0.02f, 0.02f});
        uint32_t r3 = AddVertex(*m, corner(-1, 1, h), Vec3::up(), {0.02f, 0.02f});
        Quad(*m, r0, r1, r2, r3, Vec3::up());
    }
    Finish(*m);
    return m;
}

void AppendPuff(engine::Mesh& into, Vec3 at, Vec3 radii, int rings, int segments) {
    const uint32_t first = uint32_t(into.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * float(i) / float(rings);  // 0 at the top
        for (int j = 0; j <= segments; ++j) {
            float theta = 2 * kPi * float(j) / float(segments);
            Vec3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // Flat-bottomed: the lower half is squashed, as clouds are.
            Vec3 p{unit.x * radii.x, unit.y * radii.y * (unit.y < 0 ? 0.35f : 1.0f), unit.z * radii.z};
            Vec3 n{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
            AddVertex(into, at + p, n, {float(j) / float(segments), 1 - float(i) / float(rings)});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = first + uint32_t(i) * row + uint32_t(j), b = a + 1, c = a + row + 1, d = a + row;
            Quad(into, a, b, c, d, (into.vertices[a] + into.vertices[c]) * 0.5f - at);
        }
}

engine::MeshPtr MakeClouds(int count, float inner, float outer, float spread, uint32_t seed) {
    auto m = std::make_shared<engine::Mesh>("Clouds");
    auto puffsOf = [seed](int cloud) { return 3 + int(Hash(cloud, seed + 4) * 3); };
    // Room for every puff at once: a sky holds dozens, and growing the
    // arrays a corner at a time cost more than working the corners out.
    constexpr size_t kPuffCorners = (5 + 1) * (8 + 1), kPuffIndices = 5 * 8 * 6;
    size_t allPuffs = 0;
    for (int i = 0; i < count; ++i) allPuffs += size_t(puffsOf(i));
    m->vertices.reserve(allPuffs * kPuffCorners);
    m->normals.reserve(allPuffs * kPuffCorners);
    m->uv.reserve(allPuffs * kPuffCorners);
    m->triangles.reserve(allPuffs * kPuffIndices);
    for (int i = 0; i < count; ++i) {
        float a = (float(i) + Hash(i, seed)) / float(count) * 2 * kPi;
        float r = inner + (outer - inner) * Hash(i, seed + 1);
        Vec3 centre{std::sin(a) * r, spread * Hash(i, seed + 2), std::cos(a) * r};
        float size = 30 + 40 * Hash(i, seed + 3);
        int puffs = puffsOf(i);
        for (int k = 0; k < puffs; ++k) {
            float along = (float(k) - float(puffs - 1) * 0.5f) * size * 0.7f;
            Vec3 side = Vec3{std::cos(a), 0, -std::sin(a)};
            float s = size * (0.7f + 0.5f * Hash(i * 7 + k, seed + 5));
            Vec3 at = centre + side * along + Vec3{0, s * 0.15f * Hash(i * 5 + k, seed + 6), 0};
            AppendPuff(*m, at, {s, s * 0.45f, s * 0.8f}, 5, 8);
        }
    }
    Finish(*m);
    return m;
}

}  // namespace scenery
