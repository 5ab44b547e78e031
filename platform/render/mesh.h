// Mesh: the triangles of a visible object (positions, normals, uvs and a
// triangle index list), shared between renderers through std::shared_ptr.
//
// Winding: seen from the side a triangle faces, its corners run clockwise,
// so the face normal is Cross(b - a, c - a) in the game's left-handed world.
// Editing a mesh bumps its version so the GPU copy is refreshed before the
// next draw.
#pragma once

#include "platform/runtime/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Axis-aligned box in world or mesh space.
struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    void Encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Bounds& b) { Encapsulate(b.min); Encapsulate(b.max); }
    // Distance from p to the nearest point of the box (0 inside).
    float DistanceTo(Vec3 p) const;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;  // three indices per triangle

    int vertexCount() const { return int(vertices.size()); }
    int triangleCount() const { return int(triangles.size() / 3); }
    const Bounds& bounds() const { return bounds_; }

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    // Call after changing the arrays by hand: bounds are refreshed and the GPU copy reloaded.
    void MarkChanged();
    // For meshes edited in place that only ever grow in space (the skid-mark
    // strip): the bounds take in `added` instead of a walk over every vertex.
    void MarkChangedWithin(const Bounds& added);
    // Appends another mesh's triangles, moved by offset.
    void Append(const Mesh& other, Vec3 offset = {});
    // False (with the reason) when the arrays disagree or an index is out of range.
    bool Validate(std::string* why = nullptr) const;

    uint64_t id() const { return id_; }          // unique for the process, never reused
    uint64_t version() const { return version_; }

private:
    Bounds bounds_;
    bool hasBounds_ = false;  // bounds_ holds at least one point
    uint64_t id_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
