// Skidmarks: adding sections to the ring, then the strip mesh built from them.
#include "platform/vehicle/skid_marks.h"

#include "platform/render/renderer.h"
#include "platform/runtime/game_object.h"

#include <algorithm>

namespace engine {

namespace {

// Rubber on the road: dark, see-through, and as opaque as the slip that laid
// it. Across the picture (u) is across the tyre, with soft edges and a faint
// tread; up it (v) is a mark's intensity, which the strip's second texture
// coordinate carries, so a light slide leaves a faint mark and a locked wheel
// a strong one.
MaterialPtr RubberMaterial() {
    constexpr int kAcross = 16, kLevels = 16;
    constexpr float kDarkest = 0.78f;  // opacity of a full-intensity mark
    auto tex = std::make_shared<Texture2D>(kAcross, kLevels, "Skidmarks");
    tex->wrapMode = WrapMode::Clamp;
    tex->filterMode = FilterMode::Bilinear;
    for (int y = 0; y < kLevels; ++y) {
        float intensity = float(y) / float(kLevels - 1);
        for (int x = 0; x < kAcross; ++x) {
            float u = (float(x) + 0.5f) / float(kAcross);
            float edge = Mathf::Clamp01(std::min(u, 1 - u) / 0.18f);
            float tread = (x % 4 == 1) ? 0.8f : 1.0f;
            tex->SetPixel(x, y, {0.05f, 0.045f, 0.04f, kDarkest * intensity * edge * tread});
        }
    }
    tex->Apply();
    auto m = std::make_shared<Material>(Shader::Find("Unlit/Transparent"), "Skidmarks");
    m->mainTexture = tex;
    return m;
}

}  // namespace

void Skidmarks::Awake() {
    if (!material) material = RubberMaterial();
    renderer_ = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer_) {
        MaterialPtr m = material;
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
    if (s.used) {
        // The oldest section goes: its own quad, and the quad of the section
        // that was joined to it, if that one still is.
        RemoveQuad(markIndex_);
        if (s.nextIndex != -1) {
            const MarkSection& next = sections_[s.nextIndex];
            if (next.lastIndex == markIndex_ && next.serial > s.serial) RemoveQuad(s.nextIndex);
        }
    }
    s.pos = pos + normal * groundOffset;
    s.normal = normal;
    s.intensity = Mathf::Clamp01(intensity);
    s.lastIndex = lastIndex;
    s.used = true;
    s.serial = added_;
    s.nextIndex = -1;
    s.posl = s.posr = s.pos;
    int index = markIndex_;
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
        last.nextIndex = index;
        AddQuad(index);
    }
    markIndex_ = (markIndex_ + 1) % MAX_MARKS;
    ++added_;
    updated_ = true;
    return index;
}

void Skidmarks::LateUpdate() {
    if (!updated_) return;
    updated_ = false;
    // Removals alone leave the bounds as they were: a little large, never short.
    mesh_->MarkChangedWithin(hasAddedBounds_ ? addedBounds_ : mesh_->bounds());
    hasAddedBounds_ = false;
}

void Skidmarks::AddQuad(int index) {
    MarkSection& cur = sections_[index];
    const MarkSection& last = sections_[cur.lastIndex];
    Mesh& m = *mesh_;
    if (m.vertices.capacity() < size_t(MAX_MARKS) * 4) {
        m.vertices.reserve(MAX_MARKS * 4);
        m.normals.reserve(MAX_MARKS * 4);
        m.uv.reserve(MAX_MARKS * 4);
        m.triangles.reserve(MAX_MARKS * 6);
    }
    auto base = uint32_t(m.vertices.size());
    Vec3 corners[4] = {last.posl, last.posr, cur.posl, cur.posr};
    float alpha[4] = {last.intensity, last.intensity, cur.intensity, cur.intensity};
    if (!hasAddedBounds_) addedBounds_ = {corners[0], corners[0]};
    hasAddedBounds_ = true;
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(i < 2 ? last.normal : cur.normal);
        // The opacity rides in the second texture coordinate for the skid shader.
        m.uv.push_back({float(i & 1), alpha[i]});
        addedBounds_.Encapsulate(corners[i]);
    }
    // Clockwise as seen from the surface's side.
    bool facesUp = Vec3::Dot(Vec3::Cross(corners[2] - corners[0], corners[1] - corners[0]), cur.normal) >= 0;
    uint32_t a = base, b = base + 1, c = base + 2, d = base + 3;
    if (facesUp)
        m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
    else
        m.triangles.insert(m.triangles.end(), {a, b, c, b, d, c});
    cur.quad = quads_;
    quadOwner_[quads_] = index;
    ++quads_;
}

void Skidmarks::RemoveQuad(int index) {
    MarkSection& gone = sections_[index];
    if (gone.quad < 0) return;
    Mesh& m = *mesh_;
    int hole = gone.quad;
    int lastQuad = quads_ - 1;
    gone.quad = -1;
    if (hole != lastQuad) {
        // The mesh's last quad moves into the hole, its indices shifted to match.
        for (int i = 0; i < 4; ++i) {
            m.vertices[hole * 4 + i] = m.vertices[lastQuad * 4 + i];
            m.normals[hole * 4 + i] = m.normals[lastQuad * 4 + i];
            m.uv[hole * 4 + i] = m.uv[lastQuad * 4 + i];
        }
        auto shift = uint32_t((lastQuad - hole) * 4);
        for (int i = 0; i < 6; ++i) m.triangles[hole * 6 + i] = m.triangles[lastQuad * 6 + i] - shift;
        int moved = quadOwner_[lastQuad];
        quadOwner_[hole] = moved;
        sections_[moved].quad = hole;
    }
    m.vertices.resize(lastQuad * 4);
    m.normals.resize(lastQuad * 4);
    m.uv.resize(lastQuad * 4);
    m.triangles.resize(lastQuad * 6);
    --quads_;
    updated_ = true;
}

}  // namespace engine
