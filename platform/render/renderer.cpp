// Renderer materials and mesh renderer bounds.
#include "platform/render/renderer.h"

#include "platform/render/view_math.h"
#include "platform/runtime/game_object.h"

namespace engine {

// Manages which material each renderer slot shows and whether the renderer owns it, and finds the
// mesh and world box to draw. A material set here counts as shared again, so the next materials()
// call copies it before handing it out for editing.
void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
    if (!instanced_.empty()) instanced_[0] = false;
}

Material* Renderer::material() {
    auto all = materials();
    return all.empty() ? nullptr : all[0];
}

std::vector<Material*> Renderer::materials() {
    // Slots may have been added since the last call; new ones start as not yet copied.
    instanced_.resize(sharedMaterials.size(), false);
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // With slots {A, null}, the first call stores a copy of A and a fresh Material; later
        // calls return those same two.
        if (!sharedMaterials[i]) sharedMaterials[i] = std::make_shared<Material>();
        else if (!instanced_[i]) sharedMaterials[i] = std::make_shared<Material>(*sharedMaterials[i]);
        instanced_[i] = true;
        out.push_back(sharedMaterials[i].get());
    }
    return out;
}

const Mesh* MeshRenderer::drawMesh() const {
    if (mesh) return mesh.get();
    if (gameObject())
        if (auto* f = gameObject()->GetComponent<MeshFilter>()) return f->mesh.get();
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawMesh();
    // With nothing to draw the box shrinks to a point at the object's position, or at the origin
    // without an object.
    if (!m || !gameObject()) {
        Vec3 p = gameObject() ? transform().position() : Vec3{};
        return {p, p};
    }
    return TransformBounds(m->bounds(), ModelMatrix(transform()));
}

MeshRenderer* AddMeshRenderer(GameObject& object, MeshPtr mesh, MaterialPtr material) {
    auto* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = object.AddComponent<MeshFilter>();
    filter->mesh = std::move(mesh);
    auto* r = object.AddComponent<MeshRenderer>();
    r->sharedMaterials = {std::move(material)};
    return r;
}

}  // namespace engine
