// Boxes off-centre and the pick-up star, built from the render kit's meshes.
#include "content/track/track_meshes.h"

#include "platform/render/mesh_builders.h"

#include <cmath>

namespace content {

using engine::Vec3;

engine::MeshPtr MakeBoxMeshAt(Vec3 size, Vec3 center) {
    auto box = engine::MeshBuilder::Box(size);
    if (center.SqrMagnitude() == 0) return box;
    auto moved = std::make_shared<engine::Mesh>("Box");
    moved->Append(*box, center);
    moved->MarkChanged();
    return moved;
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

}  // namespace content
