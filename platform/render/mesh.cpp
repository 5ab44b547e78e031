// Mesh bookkeeping: normals, bounds, appending and validation.
#include "platform/render/mesh.h"

#include <atomic>

namespace engine {
namespace {
// Keeps a mesh's derived data in step with its public arrays: normals and bounds are worked out
// from them, and Validate checks that they agree. MarkChanged refreshes the bounds and then bumps
// the version; RecalculateBounds alone leaves the version as it was. The constructor draws ids
// from an atomic counter, so meshes built on several threads get different ones.
std::atomic<uint64_t> g_nextMeshId{1};
}

// On each axis at most one difference is positive. With x from 0 to 2 and p.x = 5, max(-5, 0, 3)
// gives a gap of 3.
float Bounds::DistanceTo(Vec3 p) const {
    Vec3 d{std::max({min.x - p.x, 0.0f, p.x - max.x}), std::max({min.y - p.y, 0.0f, p.y - max.y}),
           std::max({min.z - p.z, 0.0f, p.z - max.z})};
    return d.Magnitude();
}

Mesh::Mesh(std::string n) : name(std::move(n)), id_(g_nextMeshId++) {}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Skips a triangle that Validate would reject instead of reading past the vertices.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Not normalised: the length is twice the area, which weights big faces more.
        Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        Vec3 u = n.Normalized();
        // A vertex that no triangle uses, or whose face normals cancel out, has no direction of
        // its own and gets up.
        n = u.SqrMagnitude() > 0 ? u : Vec3::up();
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    hasBounds_ = !vertices.empty();
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    bounds_ = {vertices[0], vertices[0]};
    for (const Vec3& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

void Mesh::MarkChangedWithin(const Bounds& added) {
    // Without the flag, the first box added to an empty mesh would be stretched to include the
    // default bounds.
    if (hasBounds_)
        bounds_.Encapsulate(added);
    else
        bounds_ = added;
    hasBounds_ = true;
    ++version_;
}

void Mesh::Append(const Mesh& other, Vec3 offset) {
    // Must be read before the vertices are added: with 4 already here, the other mesh's index 2
    // becomes 6.
    uint32_t base = uint32_t(vertices.size());
    for (const Vec3& v : other.vertices) vertices.push_back(v + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uv.insert(uv.end(), other.uv.begin(), other.uv.end());
    for (uint32_t i : other.triangles) triangles.push_back(base + i);
    MarkChanged();
}

bool Mesh::Validate(std::string* why) const {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (normals.size() != vertices.size()) return fail("normals and vertices differ in count");
    if (uv.size() != vertices.size()) return fail("uvs and vertices differ in count");
    if (triangles.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return fail("index out of range");
    return true;
}

}  // namespace engine
