// Merging static renderers into world-space batches.
#include "platform/render/static_batching.h"

#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/view_math.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Merges the meshes of matching renderers into shared world-space meshes. Combine sorts the
// renderers under a root into groups by this key, appends each member's geometry through
// AppendWorld, then hands the batch to the render world, which owns it. Materials compare by
// pointer, so two separate materials with equal contents give two groups.
struct GroupKey {
    const Material* material;
    Color color;
    bool cast, receive;
    bool operator==(const GroupKey&) const = default;
};

void AppendWorld(Mesh& into, const Mesh& m, const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale; the
    // model matrix itself would tilt them.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    // Indices in m count from its own first vertex. If 24 vertices are already merged, its index 5
    // becomes 29.
    uint32_t base = uint32_t(into.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        glm::vec4 p = model * glm::vec4(m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, 1);
        into.vertices.push_back({p.x, p.y, p.z});
        // Missing normals and uvs are filled in, so all three arrays grow together and stay
        // aligned by vertex index.
        Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::up();
        glm::vec3 wn = normalMat * glm::vec3(n.x, n.y, n.z);
        into.normals.push_back(Vec3{wn.x, wn.y, wn.z}.Normalized());
        into.uv.push_back(i < m.uv.size() ? m.uv[i] : Vec2{});
    }
    // A mirroring scale turns the winding inside out; swap to keep fronts in front.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (mirrored) std::swap(b, c);
        into.triangles.insert(into.triangles.end(), {base + a, base + b, base + c});
    }
}

}  // namespace

int StaticBatching::Combine(GameObject* root) {
    RenderWorld* world = RenderWorld::Current();
    if (!root || !world) {
        if (!world) Log::Warning("static batching skipped: no render system");
        return 0;
    }
    struct Group {
        GroupKey key;
        MaterialPtr material;
        std::vector<MeshRenderer*> members;
    };
    std::vector<Group> groups;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        // Skipping renderers that have a batch lets Combine run again after more pieces are added.
        // The key holds one material, so only single-slot renderers qualify.
        if (!r->enabled() || r->batch_ || !r->drawMesh() || r->sharedMaterials.size() != 1 ||
            !r->sharedMaterials[0])
            continue;
        GroupKey key{r->sharedMaterials[0].get(), r->color, r->castShadows, r->receiveShadows};
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (it == groups.end()) {
            groups.push_back({key, r->sharedMaterials[0], {}});
            // push_back may have moved the storage, so the iterator is taken afresh.
            it = groups.end() - 1;
        }
        it->members.push_back(r);
    }
    int made = 0;
    for (Group& g : groups) {
        // A single piece gains nothing from a batch.
        if (g.members.size() < 2) continue;
        auto batch = std::make_unique<StaticBatch>();
        batch->material = g.material;
        batch->color = g.key.color;
        batch->castShadows = g.key.cast;
        batch->receiveShadows = g.key.receive;
        batch->mesh = std::make_shared<Mesh>("StaticBatch:" + g.material->name);
        for (MeshRenderer* r : g.members) {
            const Mesh& m = *r->drawMesh();
            StaticBatch::Member member;
            member.renderer = r;
            // Each member remembers its run of indices, so it can be drawn or left out by itself.
            // If the first member adds 36 indices, its run is 0 to 35 and the next begins at 36.
            member.firstIndex = uint32_t(batch->mesh->triangles.size());
            AppendWorld(*batch->mesh, m, ModelMatrix(r->transform()));
            member.indexCount = uint32_t(batch->mesh->triangles.size()) - member.firstIndex;
            member.bounds = r->bounds();
            member.layer = r->gameObject()->layer;
            // The first box replaces the default one, which would otherwise be merged into the
            // result.
            if (batch->members.empty()) batch->bounds = member.bounds;
            else batch->bounds.Encapsulate(member.bounds);
            batch->members.push_back(member);
        }
        batch->mesh->MarkChanged();
        StaticBatch* added = world->AddBatch(std::move(batch));
        // batch was moved from above, so the links use the pointer the world returned. They are
        // set last, once the world owns the batch.
        for (auto& m : added->members) m.renderer->batch_ = added;
        ++made;
    }
    return made;
}

}  // namespace engine
