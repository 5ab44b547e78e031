// Building the frame: cameras, culling, batch runs, sorting, particles.
#include "platform/render/frame_builder.h"

#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batching.h"
#include "platform/render/view_math.h"
#include "platform/runtime/game_object.h"

#include <algorithm>

namespace engine {
namespace {

// Turns the live world into per-camera draw lists. Build picks the sun, clears visibility marks
// and then, for each camera in depth order, culls renderers and batch members through Culler,
// appends draw items and particle vertices to the pass and sorts the items. Draws hold raw
// pointers to materials, meshes, textures and batches, so those must outlive the use of the
// FrameList. Passes and their vectors are reused from frame to frame.
const Shader* ParticleShader() {
    static const Shader* s = Shader::Find("Particles/Standard Unlit");
    return s;
}

// Static because draws keep its address after AddParticles returns.
const Material& DefaultParticleMaterial() {
    static const Material m(ParticleShader(), "Default-Particle");
    return m;
}

// Tests one object against one camera and counts rejections in the pass. An object beyond its view
// distance is counted there and not tested against the frustum, so it is never counted twice;
// layer mask rejections are not counted.
struct Culler {
    const Camera& camera;
    const Frustum& frustum;
    Vec3 eye;
    CameraPass& pass;

    // True when an object of `layer` inside `b` is drawn by this camera.
    bool Visible(int layer, const Bounds& b) {
        // Masking with 31 keeps the shift in range; layer 33 would test bit 1.
        if (!(camera.cullingMask & (1u << uint32_t(layer & 31)))) return false;
        if (b.DistanceTo(eye) > camera.ViewDistance(layer)) {
            ++pass.culledByDistance;
            return false;
        }
        if (!frustum.Intersects(b)) {
            ++pass.culledByFrustum;
            return false;
        }
        return true;
    }
};

DrawItem MakeItem(const Material& m, const Color& tint) {
    DrawItem d;
    d.material = &m;
    d.shader = m.shader();
    d.texture = m.mainTexture.get();
    d.color = m.color * tint;
    return d;
}

// Adds one item per non-null material, each covering the whole mesh, so two materials draw it
// twice. The material must have a shader, since its flags are read to choose the list.
void AddRenderer(Renderer& r, const Mesh& mesh, Vec3 eye, CameraPass& pass) {
    glm::mat4 model = ModelMatrix(r.transform());
    Bounds b = r.bounds();
    for (const MaterialPtr& m : r.sharedMaterials) {
        if (!m) continue;
        DrawItem d = MakeItem(*m, r.color);
        d.mesh = &mesh;
        d.model = model;
        d.layer = r.gameObject()->layer;
        d.firstIndex = 0;
        d.indexCount = uint32_t(mesh.triangles.size());
        d.renderer = &r;
        d.castShadows = r.castShadows && d.shader->castShadows;
        d.receiveShadows = r.receiveShadows;
        d.sortDistance = Vec3::Distance(b.center(), eye);
        d.bounds = b;
        (d.shader->transparent ? pass.transparent : pass.opaque).push_back(d);
    }
}

// Walks the members in order and grows one open run while visible members touch in the index
// buffer. A hidden member or a gap closes the run, so one batch can yield several draws.
void AddBatch(const StaticBatch& batch, Culler& cull, CameraPass& pass) {
    if (!batch.material || !batch.mesh) return;
    DrawItem run = MakeItem(*batch.material, batch.color);
    run.mesh = batch.mesh.get();
    run.batch = &batch;
    run.castShadows = batch.castShadows && run.shader->castShadows;
    run.receiveShadows = batch.receiveShadows;
    bool open = false;
    auto flush = [&] {
        if (open) (run.shader->transparent ? pass.transparent : pass.opaque).push_back(run);
        open = false;
    };
    for (const StaticBatch::Member& m : batch.members) {
        Renderer* r = m.renderer.get();
        bool show = r && r->enabled() && r->gameObject() && r->gameObject()->activeInHierarchy() &&
                    cull.Visible(m.layer, m.bounds);
        if (!show) {
            flush();
            continue;
        }
        // Marked per member, because the merged draw no longer says which renderers it contains.
        FrameBuilder::MarkVisible(*r, true);
        // Members are stored back to back, so consecutive visible ones form one range.
        if (open && run.firstIndex + run.indexCount == m.firstIndex) {
            // A run at index 0 with 36 indices takes in a member starting at 36 and becomes 0 to
            // 72. Had that member been hidden, one starting at 72 would open a new run.
            run.indexCount += m.indexCount;
            ++run.batchMembers;
            run.bounds.Encapsulate(m.bounds);
        } else {
            flush();
            run.firstIndex = m.firstIndex;
            run.indexCount = m.indexCount;
            run.batchMembers = 1;
            run.layer = m.layer;
            // The run keeps the layer and sort distance of its first member; merging later members
            // extends only the range, count and bounds.
            run.sortDistance = Vec3::Distance(m.bounds.center(), cull.eye);
            run.bounds = m.bounds;
            open = true;
        }
    }
    flush();
}

void AddParticles(const ParticleSystem& ps, const Camera& cam, CameraPass& pass) {
    if (ps.particles().empty()) return;
    const Material& m = ps.material ? *ps.material : DefaultParticleMaterial();
    Quat q = cam.transform().rotation();
    Vec3 right = q * Vec3::right(), up = q * Vec3::up();
    ParticleDraw draw;
    draw.system = &ps;
    draw.material = &m;
    draw.texture = m.mainTexture.get();
    // All systems of a pass share one vertex array, so each draw records where its own vertices
    // begin.
    draw.firstVertex = uint32_t(pass.particleVertices.size());
    const Vec3 eye = cam.transform().position();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        Vec3 c = ps.WorldPosition(p);
        float h = p.size * 0.5f;
        Color col = p.color * m.color;
        // A streak lies along its motion, turned about it to face the camera;
        // its length is the way it covers in `stretch` seconds.
        Vec3 across = right * h, along = up * h;
        if (ps.stretch > 0) {
            Vec3 vel = ps.WorldVelocity(p);
            float speed = vel.Magnitude();
            // The cross product is perpendicular to both the motion and the line to the eye, which
            // turns the quad's face to the camera. It vanishes when the particle is nearly still
            // or flies straight at the eye, and the plain billboard axes then stay.
            Vec3 side = speed > 1e-4f ? Vec3::Cross(vel / speed, eye - c) : Vec3::zero();
            if (side.Magnitude() > 1e-4f) {
                across = side.Normalized() * h;
                // These are half extents: speed 10 with stretch 0.1 gives 0.5 each way, a streak 1
                // long. It never gets shorter than the particle's size.
                along = vel / speed * std::max(h, speed * ps.stretch * 0.5f);
            }
        }
        auto v = [&](float sx, float sy) {
            Vec3 w = c + across * sx + along * sy;
            pass.particleVertices.push_back({w.x, w.y, w.z, (sx + 1) * 0.5f, (sy + 1) * 0.5f, col.r,
                                             col.g, col.b, col.a});
        };
        // Two triangles sharing a diagonal, six vertices per particle with no index buffer.
        v(-1, -1); v(1, -1); v(1, 1);
        v(-1, -1); v(1, 1); v(-1, 1);
    }
    draw.vertexCount = uint32_t(pass.particleVertices.size()) - draw.firstVertex;
    pass.particles.push_back(draw);
}

// Integer keys give unrelated pointers a usable order. It serves grouping and can differ from run
// to run.
uintptr_t Key(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

void FrameBuilder::MarkVisible(Renderer& r, bool visible) { r.visible_ = visible; }

void FrameBuilder::Build(RenderWorld& world, const RenderSettings& settings, int qualityLevel,
                         int width, int height, FrameList& out) {
    out.settings = settings;
    out.qualityLevel = qualityLevel;
    // The level indexes the table directly, so it must be a valid index.
    out.quality = QualitySettings::Levels()[size_t(qualityLevel)];
    out.width = width;
    out.height = height;

    out.sun = {};
    for (Light* l : world.lights()) {
        if (l->type != LightType::Directional) continue;
        // The strongest directional light becomes the sun; on equal intensity the earlier one
        // stays.
        if (out.sun.present && l->intensity <= out.sun.intensity) continue;
        out.sun.present = true;
        out.sun.direction = l->transform().forward();
        out.sun.color = l->color;
        out.sun.intensity = l->intensity;
        out.sun.shadows = l->shadows != LightShadows::None;
        out.sun.shadowStrength = l->shadowStrength;
    }

    // Cleared once before the camera loop, since the passes only ever set the mark. A renderer
    // thus counts as visible if at least one camera draws it.
    for (Renderer* r : world.renderers()) FrameBuilder::MarkVisible(*r, false);
    for (auto& b : world.batches())
        for (auto& m : b->members)
            if (Renderer* r = m.renderer.get()) FrameBuilder::MarkVisible(*r, false);

    // Cameras by depth; equal depths keep the order they were enabled in.
    std::vector<Camera*>& cams = cameraScratch_;
    cams.assign(world.cameras().begin(), world.cameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    out.passCount = 0;
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    for (Camera* cam : cams) {
        // The pass list grows but is never shrunk, so readers must go by passCount and not by
        // passes.size(); entries past it are left over from earlier frames.
        if (size_t(out.passCount) >= out.passes.size()) out.passes.emplace_back();
        CameraPass& pass = out.passes[size_t(out.passCount++)];
        pass.opaque.clear();
        pass.transparent.clear();
        pass.particles.clear();
        pass.particleVertices.clear();
        pass.culledByDistance = pass.culledByFrustum = 0;
        pass.camera = cam;
        const Transform& t = cam->transform();
        pass.position = t.position();
        pass.forward = t.forward();
        pass.clearFlags = cam->clearFlags;
        pass.background = cam->backgroundColor;
        pass.view = ViewMatrix(pass.position, t.rotation());
        pass.projection = ProjectionMatrix(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane);
        pass.viewProjection = pass.projection * pass.view;
        Frustum frustum = Frustum::FromViewProjection(pass.viewProjection);
        Culler cull{*cam, frustum, pass.position, pass};

        for (Renderer* r : world.renderers()) {
            // Batched renderers come in through AddBatch below; taking them here as well would
            // draw them twice.
            if (r->isPartOfStaticBatch() || !r->gameObject()) continue;
            const Mesh* mesh = r->drawMesh();
            if (!mesh || mesh->triangles.empty()) continue;
            if (!cull.Visible(r->gameObject()->layer, r->bounds())) continue;
            FrameBuilder::MarkVisible(*r, true);
            AddRenderer(*r, *mesh, pass.position, pass);
        }
        for (auto& b : world.batches()) AddBatch(*b, cull, pass);
        for (ParticleSystem* ps : world.particleSystems()) {
            // Particle systems are tested by layer mask alone, with no distance or frustum
            // culling.
            if (!(cam->cullingMask & (1u << uint32_t(ps->gameObject()->layer & 31)))) continue;
            AddParticles(*ps, *cam, pass);
        }

        // Groups items that share shader kind, material and mesh so that neighbours need fewer
        // state changes; distance plays no part.
        std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.shader->kind != b.shader->kind) return a.shader->kind < b.shader->kind;
            if (a.material != b.material) return Key(a.material) < Key(b.material);
            if (a.mesh != b.mesh) return Key(a.mesh) < Key(b.mesh);
            return a.firstIndex < b.firstIndex;
        });
        // Farthest first, so nearer surfaces blend over those behind them.
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.sortDistance > b.sortDistance; });
    }
}

}  // namespace engine
