// The showroom: everything in it is made of boxes and cylinders.
#include "content/scenes/showroom.h"

#include "content/vehicles/vehicle_prefabs.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_factory.h"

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

void Car(engine::GameObject& model, const content::VehicleDesign& d) {
    auto body = Paint(d.paint, "CarBody");
    auto glass = Paint({0.15f, 0.2f, 0.28f, 1}, "Glass");
    auto tyre = Paint({0.08f, 0.08f, 0.09f, 1}, "Tyre");
    const Vec3 b = d.body;
    const float bodyY = d.wheelRadius + b.y * 0.35f;
    Part(model, "Body", engine::MeshBuilder::Box(b), body, {0, bodyY, 0});
    Part(model, "Cabin", engine::MeshBuilder::Box({b.x * 0.85f, 0.5f, b.z * 0.45f}), glass,
         {0, bodyY + b.y / 2 + 0.25f, -b.z * 0.06f});
    Part(model, "Spoiler", engine::MeshBuilder::Box({b.x * 0.95f, 0.08f, 0.35f}), body,
         {0, bodyY + b.y / 2 + 0.3f, -b.z * 0.46f});
    for (float x : {-d.track / 2, d.track / 2})
        for (float z : {-d.wheelBase / 2, d.wheelBase / 2})
            Part(model, "Wheel", engine::MeshBuilder::Cylinder(d.wheelRadius, 0.32f, 20, engine::Axis::X), tyre,
                 {x, d.wheelRadius, z});
}

void Motorbike(engine::GameObject& model, const content::VehicleDesign& d) {
    auto body = Paint(d.paint, "BikeBody");
    auto dark = Paint({0.08f, 0.08f, 0.09f, 1}, "Tyre");
    const float r = d.wheelRadius;
    Part(model, "Body", engine::MeshBuilder::Box({0.34f, 0.45f, d.wheelBase}), body, {0, r + 0.36f, 0});
    Part(model, "Tank", engine::MeshBuilder::Box({0.5f, 0.3f, 0.6f}), body, {0, r + 0.66f, 0.2f});
    Part(model, "Seat", engine::MeshBuilder::Box({0.36f, 0.12f, 0.7f}), dark, {0, r + 0.63f, -0.4f});
    Part(model, "Handlebar", engine::MeshBuilder::Cylinder(0.04f, 0.8f, 12, engine::Axis::X), dark,
         {0, r + 0.85f, d.wheelBase / 2 - 0.1f});
    for (float z : {-d.wheelBase / 2, d.wheelBase / 2})
        Part(model, "Wheel", engine::MeshBuilder::Cylinder(r, 0.16f, 20, engine::Axis::X), dark, {0, r, z});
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
            engine::Material::GradientSky({0.10f, 0.22f, 0.55f}, {0.70f, 0.78f, 0.90f}, {0.25f, 0.25f, 0.28f});
        look->ambientLight = {0.42f, 0.44f, 0.50f, 1};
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
    light->intensity = 1.1f;
    light->color = {1.0f, 0.96f, 0.88f, 1};

    auto floor = Paint({1, 1, 1, 1}, "ShowroomFloor");
    floor->mainTexture = engine::TextureFactory::Checker(256, 8, {0.30f, 0.31f, 0.34f, 1}, {0.22f, 0.23f, 0.26f, 1});
    floor->mainTextureScale = {6, 6};
    Part(stage, "Floor", engine::MeshBuilder::Plane(80, 80), floor, {0, 0, 0});
    // A dark turntable with an orange rim: the garage's prices and balances read on it.
    Part(stage, "TurntableRim", engine::MeshBuilder::Cylinder(3.35f, 0.08f, 48), Paint({0.96f, 0.55f, 0.10f, 1}, "Rim"),
         {0, 0.04f, 0});
    Part(stage, "Turntable", engine::MeshBuilder::Cylinder(3.2f, 0.12f, 48),
         Paint({0.17f, 0.19f, 0.25f, 1}, "Turntable"), {0, 0.06f, 0});
    auto wall = Paint({0.16f, 0.20f, 0.30f, 1}, "Backdrop");
    Part(stage, "Backdrop", engine::MeshBuilder::Box({30, 9, 0.4f}), wall, {0, 4.5f, 9});
    // A low skirting band where the wall meets the floor.
    Part(stage, "Skirting", engine::MeshBuilder::Box({30, 0.5f, 0.45f}), Paint({0.10f, 0.12f, 0.18f, 1}, "Skirting"),
         {0, 0.25f, 8.8f});

    for (size_t i = 0; i < models.size(); ++i) {
        const content::VehicleDesign& design = content::VehicleDesignOf(static_cast<int>(i + 1));
        if (design.isBike)
            Motorbike(*models[i], design);
        else
            Car(*models[i], design);
        // Turned three-quarters to the camera, as cars stand in a showroom.
        models[i]->transform.SetLocalEulerAngles({0, kRestYaw, 0});
        models[i]->transform.SetLocalPosition({0, 0.12f, 0});
        if (auto* animator = models[i]->GetComponent<engine::Animator>())
            animator->runtimeAnimatorController = EntranceAnimation();
        models[i]->AddComponent<ShowroomEntrance>();
    }
}

}  // namespace scenes
