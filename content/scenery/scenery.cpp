// The world round the track: built once per gameplay scene, dressed for its sky.
#include "content/scenery/scenery.h"

#include "content/scenery/scenery_meshes.h"
#include "content/track/lazy_track.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_factory.h"
#include "platform/runtime/runtime.h"
#include "run/level.h"
#include "run/levels_manager.h"

#include <algorithm>
#include <cmath>

namespace scenery {

using engine::Color;
using engine::Vec3;

namespace {

// The ground is one plane this wide, moved in steps of a texture tile so its
// pattern stays put on the world while it keeps under the camera.
constexpr float kGroundSize = 4000;
constexpr float kGroundTile = 25;
constexpr float kGroundStep = 50;  // a whole number of tiles
// Where the clouds float above the ground.
constexpr float kCloudHeight = 170;

// The camera that draws the run: the last one drawn among the enabled ones
// (the chase camera, or a stunt or story shot over it).
const engine::Camera* DrawingCamera() {
    const engine::Camera* best = nullptr;
    if (engine::RenderWorld* world = engine::RenderWorld::Current()) {
        for (const engine::Camera* c : world->cameras())
            if (c->isActiveAndEnabled() && (!best || c->depth >= best->depth)) best = c;
    }
    return best ? best : engine::Camera::main();
}

// The road of the run's level: its track, once built.
const content::LazyTrack* RunTrack() {
    LevelsManager* levels = LevelsManager::instance;
    if (!levels) return nullptr;
    engine::GameObject* object = nullptr;
    if (Level* level = levels->CurrentLevel(); level && level->gameObject()->activeInHierarchy())
        object = level->gameObject();
    else if (levels->freeModeLevel && levels->freeModeLevel->activeInHierarchy())
        object = levels->freeModeLevel;
    auto* lazy = object ? object->GetComponent<content::LazyTrack>() : nullptr;
    return lazy && lazy->isBuilt() ? lazy : nullptr;
}

engine::MaterialPtr Scenic(const std::string& name) {
    // Lit per vertex: the ground fills half the screen, and a software
    // rasteriser pays for every pixel's lighting.
    return std::make_shared<engine::Material>(engine::Shader::Find("Mobile/Diffuse"), name);
}

engine::GameObject* Part(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                         const engine::MaterialPtr& material) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* r = engine::AddMeshRenderer(*o, std::move(mesh), material);
    r->castShadows = false;
    r->receiveShadows = false;
    return o;
}

// The window grid of the towers: frames in the towers' foot colour, panes
// in their top colour, some lit at night.
engine::TexturePtr WindowTexture(const gameplay::WorldLook& w, uint32_t seed) {
    // Painted when first drawn.
    return std::make_shared<engine::Texture2D>(64, 64, "Windows", [w, seed](engine::Texture2D& t) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int bx = x / 16, by = y / 16, cx = x % 16, cy = y % 16;
                const bool frame = cx < 3 || cx > 12 || cy < 4 || cy > 12;
                uint32_t h = uint32_t(bx * 73856093) ^ uint32_t(by * 19349663) ^ (seed * 83492791u);
                h = (h ^ (h >> 13)) * 1274126177u;
                const bool lit = w.moon && (h >> 8) % 3 == 0;
                Color pane = lit ? Color{1.0f, 0.85f, 0.50f, 1} : Color::Lerp(w.horizon, w.fog, 0.35f);
                t.SetPixel(x, y, frame ? w.horizonDark : pane);
            }
    });
}

}  // namespace

void Scenery::FindGroundHeight() {
    const content::LazyTrack* track = RunTrack();
    if (!track || track->track().driveLine.empty()) return;
    float lowest = track->track().driveLine.front().position.y;
    for (const content::DrivePoint& p : track->track().driveLine) lowest = std::min(lowest, p.position.y);
    // A level on the ground has its own floor at the road's height; the
    // scenery's ground lies just under it and carries on past its edges.
    groundY_ = track->layout.ground ? lowest - 0.06f : lowest - groundDepth;
}

void Scenery::Follow(const engine::Camera& camera) {
    const Vec3 eye = camera.transform().position();
    const float y = std::isnan(groundY_) ? eye.y - 60 : groundY_;
    if (ground)
        ground->transform.SetPosition({std::round(eye.x / kGroundStep) * kGroundStep, y,
                                       std::round(eye.z / kGroundStep) * kGroundStep});
    if (horizon) horizon->transform.SetPosition({eye.x, y, eye.z});
    for (engine::GameObject* c : clouds) c->transform.SetPosition({eye.x, y + kCloudHeight, eye.z});
}

void Scenery::LateUpdate() {
    if (std::isnan(groundY_)) FindGroundHeight();
    engine::RenderSettings* render = engine::RenderSettings::Current();
    const engine::Material* sky = render ? render->skybox.get() : (skies.empty() ? nullptr : skies[0].get());
    if (sky != sky_ || dressedFor_ == -2) {
        sky_ = sky;
        int index = -1;
        for (size_t i = 0; i < skies.size(); ++i)
            if (skies[i].get() == sky) index = int(i);
        Dress(index);
    }
    if (const engine::Camera* camera = DrawingCamera()) Follow(*camera);
}

void Scenery::Dress(int index) {
    if (worlds.empty()) return;
    dressedFor_ = index;
    const size_t base = index >= 0 && size_t(index) < worlds.size() ? size_t(index) : 0;
    gameplay::WorldLook w = worlds[base];
    engine::RenderSettings* render = engine::RenderSettings::Current();
    if (index < 0) {
        // Overcast: grey clouds low over the ground, a weak light, the fog of that sky.
        Color grey = render && render->skybox && render->skybox->HasProperty("_HorizonColor")
                         ? render->skybox->GetColor("_HorizonColor")
                         : Color{0.5f, 0.52f, 0.55f, 1};
        w.fog = grey;
        w.cloud = Color::Lerp(w.cloud, grey, 0.7f);
        w.sunIntensity *= 0.55f;
        w.sunColor = Color::Lerp(w.sunColor, Color{0.8f, 0.82f, 0.86f, 1}, 0.6f);
        w.fogStart *= 0.5f;
        w.fogEnd *= 0.7f;
    }
    if (groundMaterial && base < groundTextures.size()) groundMaterial->mainTexture = groundTextures[base];
    if (horizonMaterial && base < horizonTextures.size()) horizonMaterial->mainTexture = horizonTextures[base];
    if (groundMaterial && index < 0) groundMaterial->color = Color{0.8f, 0.8f, 0.82f, 1};
    else if (groundMaterial) groundMaterial->color = Color::white();
    if (cloudMaterial) cloudMaterial->color = w.cloud;
    if (engine::Light* sun = engine::FindObjectOfType<engine::Light>()) {
        sun->transform().SetEulerAngles({w.sunPitch, w.sunYaw, 0});
        sun->color = w.sunColor;
        sun->intensity = w.sunIntensity;
    }
    if (render) {
        render->fog = true;
        render->fogMode = engine::FogMode::Linear;
        render->fogColor = w.fog;
        render->fogStartDistance = w.fogStart;
        render->fogEndDistance = w.fogEnd;
        // The rain sets its own ambient light; a clear sky gets the world's.
        if (index >= 0) render->ambientLight = w.ambient;
    }
}

Scenery* BuildScenery(const gameplay::SceneLook& look) {
    engine::GameObject* root = engine::CreateGameObject("Scenery");
    auto* s = root->AddComponent<Scenery>();
    s->skies = look.skies;
    s->worlds = look.worlds;
    s->groundKind = look.groundKind;
    s->groundDepth = look.groundDepth;

    s->groundMaterial = Scenic("Ground");
    uint32_t seed = 301;
    for (const gameplay::WorldLook& w : look.worlds) {
        switch (look.groundKind) {
            case gameplay::GroundKind::Sand:
                s->groundTextures.push_back(engine::TextureFactory::Noise(128, 12, w.ground, w.groundDark, seed));
                break;
            case gameplay::GroundKind::Sea:
                s->groundTextures.push_back(engine::TextureFactory::Noise(128, 24, w.ground, w.groundDark, seed));
                break;
            case gameplay::GroundKind::CloudDeck:
                s->groundTextures.push_back(engine::TextureFactory::Noise(128, 6, w.ground, w.groundDark, seed));
                break;
        }
        if (look.horizonKind == gameplay::HorizonKind::City) s->horizonTextures.push_back(WindowTexture(w, seed));
        else s->horizonTextures.push_back(engine::TextureFactory::Gradient(4, 64, w.horizonDark, w.horizon));
        ++seed;
    }
    s->ground = Part(*root, "Ground", engine::MeshBuilder::Plane(kGroundSize, kGroundSize, kGroundTile),
                     s->groundMaterial);

    s->horizonMaterial = Scenic("Horizon");
    engine::MeshPtr ring;
    switch (look.horizonKind) {
        case gameplay::HorizonKind::Mesas: ring = MakeHillRing(900, 25, 140, false, 17); break;
        case gameplay::HorizonKind::Islands: ring = MakeHillRing(850, 0, 110, true, 23); break;
        case gameplay::HorizonKind::City: ring = MakeCityRing(650, 1000, 60, 360, 70, 31); break;
    }
    s->horizon = Part(*root, "Horizon", ring, s->horizonMaterial);

    s->cloudMaterial = Scenic("Clouds");
    s->clouds.push_back(Part(*root, "Clouds", MakeClouds(16, 250, 800, 120, 41), s->cloudMaterial));
    return s;
}

}  // namespace scenery
