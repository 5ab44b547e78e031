// Static batching: the fixed pieces of a level (track, platforms, props) are
// merged into a few large world-space meshes, one per material, so a level
// draws in a few calls instead of one per piece.
//
// After Combine the renderers stay in the scene: disabling one (or its object)
// still hides it, and the batch draws the visible runs of its members. Moving
// a combined object does not move what is drawn. Each member is drawn with the
// material it had when combined; changes inside that material (texture,
// shader, colour) show at once.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/runtime/object.h"

#include <vector>

namespace engine {

class GameObject;
class Renderer;

class StaticBatch {
public:
    struct Member {
        Weak<Renderer> renderer;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        Bounds bounds;  // world space
        int layer = 0;
    };

    MaterialPtr material;
    MeshPtr mesh;  // world-space vertices of every member, in member order
    Color color = Color::white();
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<Member> members;
    Bounds bounds;
};

class StaticBatching {
public:
    // Combines every enabled MeshRenderer under root (root included) that is
    // not batched yet. Renderers are grouped by material, material slot,
    // per-object colour and shadow flags. Returns the number of batches made.
    // Needs a render system in the current engine (returns 0 without one).
    static int Combine(GameObject* root);
};

}  // namespace engine
