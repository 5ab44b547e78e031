// Skidmarks: adding sections to the ring, then the strip mesh built from them.
#include "platform/vehicle/skid_marks.h"

#include "platform/render/renderer.h"
#include "platform/runtime/game_object.h"

namespace engine {

void Skidmarks::Awake() {
    renderer_ = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer_) {
        MaterialPtr m = material ? material : std::make_shared<Material>();
        renderer_ = AddMeshRenderer(*gameObject(), mesh_, m);
    } else {
        renderer_->mesh = mesh_;
    }
    renderer_->castShadows = false;
}

int Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
    if (lastIndex < 0 || lastIndex >= MAX_MARKS || !sections_[lastIndex].used || lastIndex == markIndex_)
        lastIndex = -1;
    MarkSection& s = sections_[markIndex_];
    s.pos = pos + normal * groundOffset;
    s.normal = normal;
    s.intensity = Mathf::Clamp01(intensity);
    s.lastIndex = lastIndex;
    s.used = true;
    s.serial = added_;
    s.posl = s.posr = s.pos;
    if (lastIndex != -1) {
        MarkSection& last = sections_[lastIndex];
        Vec3 side = Vec3::Cross(s.pos - last.pos, normal).Normalized() * (markWidth * 0.5f);
        s.posl = s.pos + side;
        s.posr = s.pos - side;
        // A strip's first section only learns its direction from the second.
        if (last.lastIndex == -1) {
            last.posl = last.pos + side;
            last.posr = last.pos - side;
        }
    }
    int index = markIndex_;
    markIndex_ = (markIndex_ + 1) % MAX_MARKS;
    ++added_;
    updated_ = true;
    return index;
}

void Skidmarks::LateUpdate() {
    if (!updated_) return;
    updated_ = false;
    RebuildMesh();
}

void Skidmarks::RebuildMesh() {
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.triangles.clear();
    quads_ = 0;
    for (const MarkSection& cur : sections_) {
        if (!cur.used || cur.lastIndex == -1) continue;
        const MarkSection& last = sections_[cur.lastIndex];
        // The ring has overwritten the section this one was joined to.
        if (last.serial > cur.serial) continue;
        auto base = uint32_t(m.vertices.size());
        Vec3 corners[4] = {last.posl, last.posr, cur.posl, cur.posr};
        float alpha[4] = {last.intensity, last.intensity, cur.intensity, cur.intensity};
        for (int i = 0; i < 4; ++i) {
            m.vertices.push_back(corners[i]);
            m.normals.push_back(i < 2 ? last.normal : cur.normal);
            // The opacity rides in the second texture coordinate for the skid shader.
            m.uv.push_back({float(i & 1), alpha[i]});
        }
        // Clockwise as seen from the surface's side.
        bool facesUp = Vec3::Dot(Vec3::Cross(corners[2] - corners[0], corners[1] - corners[0]), cur.normal) >= 0;
        uint32_t a = base, b = base + 1, c = base + 2, d = base + 3;
        if (facesUp)
            m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
        else
            m.triangles.insert(m.triangles.end(), {a, b, c, b, d, c});
        ++quads_;
    }
    m.MarkChanged();
}

}  // namespace engine
