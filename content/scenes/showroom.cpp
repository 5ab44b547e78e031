// The showroom: a stage of boxes and cylinders under a lighting rig, with the
// vehicles' own models on the turntable.
#include "content/scenes/showroom.h"

#include "content/vehicles/vehicle_models.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::Vec3;

engine::MaterialPtr Paint(Color c, const std::string& name) {
    auto m = std::make_shared<engine::Material>(nullptr, name);
    m->color = c;
    return m;
}

engine::GameObject* Part(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                         engine::MaterialPtr material, Vec3 position) {
    engine::GameObject* part = parent.CreateChild(name);
    part->transform.SetLocalPosition(position);
    engine::AddMeshRenderer(*part, std::move(mesh), std::move(material));
    return part;
}

// Front three-quarters to the camera, which looks along +z.
constexpr float kRestYaw = 215;

engine::MaterialPtr Glow(Color c, const std::string& name) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), name);
    m->color = c;
    return m;
}

// The turntable's top: a pool of light under the spot, fading to its rim,
// with two fine rings turned into it.
engine::TexturePtr SpotPool() {
    constexpr int kSize = 128;
    auto t = std::make_shared<engine::Texture2D>(kSize, kSize, "SpotPool");
    const Color centre{0.62f, 0.64f, 0.70f, 1}, edge{0.16f, 0.18f, 0.24f, 1}, ring{0.10f, 0.11f, 0.15f, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (float(x) + 0.5f) / kSize - 0.5f, dy = (float(y) + 0.5f) / kSize - 0.5f;
            const float r = std::min(1.0f, 2 * std::sqrt(dx * dx + dy * dy));
            Color c = Color::Lerp(centre, edge, r * r);
            if (std::fabs(r - 0.72f) < 0.012f || std::fabs(r - 0.93f) < 0.012f) c = ring;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// The rig over the stage: a truss with lamps aimed at the turntable, light
// columns either side and strips of light along the backdrop.
void LightingRig(engine::GameObject& stage) {
    auto steel = Paint({0.09f, 0.10f, 0.12f, 1}, "Truss");
    auto warm = Glow({1.0f, 0.93f, 0.78f, 1}, "StageLamp");
    auto cool = Glow({0.55f, 0.75f, 1.0f, 1}, "StageStrip");
    engine::GameObject* truss = Part(stage, "Truss", engine::MeshBuilder::Box({16, 0.25f, 0.25f}), steel, {0, 4.5f, 4});
    for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) {
        engine::GameObject* can = Part(*truss, "Lamp", engine::MeshBuilder::Cylinder(0.28f, 0.5f, 16), steel, {x, -0.4f, 0});
        can->transform.SetLocalEulerAngles({-35, 0, 0});
        Part(*can, "Lens", engine::MeshBuilder::Cylinder(0.22f, 0.04f, 16), warm, {0, -0.26f, 0});
    }
    for (float x : {-7.0f, 7.0f}) {
        engine::GameObject* column = Part(stage, "LightColumn", engine::MeshBuilder::Box({0.5f, 6, 0.5f}), steel, {x, 3, 5});
        Part(*column, "Strip", engine::MeshBuilder::Box({0.12f, 5.4f, 0.04f}), warm, {0, 0, -0.27f});
    }
    for (float x : {-10.5f, -6.0f, -3.0f, 3.0f, 6.0f, 10.5f})
        Part(stage, "BackdropStrip", engine::MeshBuilder::Box({0.16f, 7, 0.05f}), cool, {x, 4.3f, 8.78f});
    Part(stage, "BackdropBand", engine::MeshBuilder::Box({30, 0.1f, 0.05f}), cool, {0, 0.9f, 8.58f});
}

// The garage parks a vehicle off stage when it drives away; each time a model
// is shown again it drives back in from the left and comes to rest.
class ShowroomEntrance : public engine::Behaviour {
public:
    void OnEnable() override {
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Entrance");
    }
};

std::shared_ptr<engine::AnimatorController> EntranceAnimation() {
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Entrance";
        clip->length = 1.2f;
        clip->loop = false;
        clip->localPosition = {{0, {-10, 0.12f, 0}}, {0.9f, {0.4f, 0.12f, 0}}, {1.2f, {0, 0.12f, 0}}};
        clip->localEulerAngles = {{0, {0, 90, 0}}, {0.9f, {0, 200, 0}}, {1.2f, {0, kRestYaw, 0}}};
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ShowroomEntrance";
        c->AddState("Entrance", clip);
        // Resting leaves the transform free for the garage's departure drive.
        c->AddState("Rest").length = 1;
        engine::AnimatorTransition& settle = c->AddTransition("Entrance", "Rest");
        settle.hasExitTime = true;
        settle.exitTime = 1;
        c->defaultState = "Rest";
        return c;
    }();
    return controller;
}

}  // namespace

void BuildShowroom(engine::GameObject& stage, const std::vector<engine::GameObject*>& models) {
    if (engine::RenderSettings* look = engine::RenderSettings::Current()) {
        look->skybox =
            engine::Material::GradientSky({0.05f, 0.09f, 0.22f}, {0.30f, 0.38f, 0.55f}, {0.12f, 0.12f, 0.15f});
        look->ambientLight = {0.40f, 0.42f, 0.48f, 1};
        look->fog = false;
    }

    engine::GameObject* camera = stage.CreateChild("MenuCamera");
    camera->tag = "MainCamera";
    camera->transform.SetLocalPosition({0, 2.3f, -7.2f});
    camera->transform.LookAt({0, 0.9f, 0});
    camera->AddComponent<engine::Camera>()->fieldOfView = 50;

    engine::GameObject* sun = stage.CreateChild("Sun");
    sun->transform.SetLocalEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.2f;
    light->color = {1.0f, 0.96f, 0.88f, 1};

    auto floor = Paint({1, 1, 1, 1}, "ShowroomFloor");
    floor->mainTexture = engine::TextureFactory::Checker(256, 8, {0.30f, 0.31f, 0.34f, 1}, {0.22f, 0.23f, 0.26f, 1});
    floor->mainTextureScale = {6, 6};
    Part(stage, "Floor", engine::MeshBuilder::Plane(80, 80), floor, {0, 0, 0});
    // A turntable in a pool of light with a glowing orange rim: the garage's
    // prices and balances read on its dark edge.
    Part(stage, "TurntableRim", engine::MeshBuilder::Cylinder(3.35f, 0.08f, 48), Glow({0.96f, 0.55f, 0.10f, 1}, "Rim"),
         {0, 0.04f, 0});
    auto top = Paint({1, 1, 1, 1}, "Turntable");
    top->mainTexture = SpotPool();
    Part(stage, "Turntable", engine::MeshBuilder::Cylinder(3.2f, 0.12f, 48), top, {0, 0.06f, 0});
    auto wall = Paint({0.16f, 0.20f, 0.30f, 1}, "Backdrop");
    Part(stage, "Backdrop", engine::MeshBuilder::Box({30, 9, 0.4f}), wall, {0, 4.5f, 9});
    // A low skirting band where the wall meets the floor.
    Part(stage, "Skirting", engine::MeshBuilder::Box({30, 0.5f, 0.45f}), Paint({0.10f, 0.12f, 0.18f, 1}, "Skirting"),
         {0, 0.25f, 8.8f});
    LightingRig(stage);

    for (size_t i = 0; i < models.size(); ++i) {
        const int vehicle = static_cast<int>(i + 1);
        content::AddStillModel(*models[i], vehicle);
        // A bike is half a car's size: shown larger so it fills the turntable as a car does.
        if (content::VehicleDesignOf(vehicle).isBike) models[i]->transform.SetLocalScale({1.4f, 1.4f, 1.4f});
        // Turned three-quarters to the camera, as cars stand in a showroom.
        models[i]->transform.SetLocalEulerAngles({0, kRestYaw, 0});
        models[i]->transform.SetLocalPosition({0, 0.12f, 0});
        if (auto* animator = models[i]->GetComponent<engine::Animator>())
            animator->runtimeAnimatorController = EntranceAnimation();
        models[i]->AddComponent<ShowroomEntrance>();
    }
}

}  // namespace scenes
