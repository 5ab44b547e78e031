// Renderers: the components that make an object visible.
//
// Renderer holds the materials (shared between renderers, see material.h) and
// a per-object colour; `enabled` (SetEnabled) hides it. MeshRenderer draws the
// mesh of its own `mesh` field or, when that is empty, of the MeshFilter on
// the same object. Each material slot draws the whole mesh, later slots over
// earlier ones.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"
#include "platform/runtime/behaviour.h"

#include <vector>

namespace engine {

class StaticBatch;

class Renderer : public Behaviour {
public:
    std::vector<MaterialPtr> sharedMaterials;
    Color color = Color::white();  // multiplies the material colour for this object only
    bool castShadows = true;
    bool receiveShadows = true;

    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material (made on first use, as a
    // change here must not reach the other objects sharing it).
    Material* material();
    // Own copies of every slot.
    std::vector<Material*> materials();

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // The mesh to draw (null draws nothing).
    virtual const Mesh* drawMesh() const = 0;

    // Drawn by a static batch instead of on its own (see static_batching.h).
    bool isPartOfStaticBatch() const { return batch_ != nullptr; }
    // Drawn by at least one camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override { link_.Join(this); }
    void OnDisable() override { link_.Leave(); }

private:
    friend class RenderWorld;
    friend class FrameBuilder;
    friend class StaticBatching;
    WorldLink<Renderer> link_;
    StaticBatch* batch_ = nullptr;
    std::vector<bool> instanced_;
    bool visible_ = false;
};

class MeshFilter : public Behaviour {
public:
    MeshPtr mesh;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;  // optional; the MeshFilter's mesh is used when empty

    Bounds bounds() const override;
    const Mesh* drawMesh() const override;
};

// Adds a MeshFilter and a MeshRenderer showing `mesh` with `material`.
MeshRenderer* AddMeshRenderer(GameObject& object, MeshPtr mesh, MaterialPtr material);

}  // namespace engine
