// Skidmarks: the AI-car kit's skid-mark builder, one per scene. Wheels add
// mark sections (a contact point, its surface normal and an intensity) and
// chain each new section to their previous one; every chained pair becomes one
// quad of a single mesh strip, drawn by this object's mesh renderer. Sections
// live in a ring of MAX_MARKS: when it is full the oldest are overwritten.
// The mesh is edited in place as sections come and go: a new section writes
// its quad at the end of the mesh, and a quad whose section the ring
// overwrites is replaced by the mesh's last quad, so the mesh always holds
// exactly the live quads and adding costs the same with a full ring as with
// an empty one. The mesh is marked changed once, after the frame's updates.
// A section's intensity is drawn as the mark's opacity: the strip's second
// texture coordinate carries it into the rubber picture.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

namespace engine {

class MeshRenderer;

class Skidmarks : public Behaviour {
public:
    static constexpr int MAX_MARKS = 1024;  // sections in the ring
    float markWidth = 0.275f;               // width of a strip, world units
    float groundOffset = 0.02f;             // lift off the surface along its normal
    MaterialPtr material;                   // the strip's material (dark see-through rubber when unset)

    struct MarkSection {
        Vec3 pos;          // lifted contact point
        Vec3 normal;
        Vec3 posl, posr;   // the strip's two edges at this section
        float intensity = 0;  // 0..1, drawn as opacity
        int lastIndex = -1;   // previous section of the same strip, -1 = strip start
        bool used = false;
        long long serial = 0;  // order of adding; a link to a newer section is stale
        int quad = -1;         // this section's quad in the mesh (joined to lastIndex), -1 none
        int nextIndex = -1;    // the newest section joined to this one
    };

    // Adds one section and returns its index; pass it back as lastIndex to
    // continue the strip (-1 starts a new one). Intensities above 1 count as 1.
    int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex);

    const MarkSection& section(int index) const { return sections_[index]; }
    // Sections added since the scene started (the ring holds the last MAX_MARKS).
    long long addedCount() const { return added_; }
    // The strip mesh as last rebuilt.
    const Mesh& mesh() const { return *mesh_; }
    // Quads in the mesh: one per section joined to a previous one.
    int quadCount() const { return quads_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void AddQuad(int index);
    void RemoveQuad(int index);

    MarkSection sections_[MAX_MARKS];
    int markIndex_ = 0;  // where the next section goes
    long long added_ = 0;
    bool updated_ = false;
    Bounds addedBounds_;       // the corners added since the mesh was last marked
    bool hasAddedBounds_ = false;
    int quads_ = 0;
    int quadOwner_[MAX_MARKS];  // the section whose quad sits at each mesh slot
    MeshPtr mesh_ = std::make_shared<Mesh>("Skidmarks");
    MeshRenderer* renderer_ = nullptr;
};

}  // namespace engine
