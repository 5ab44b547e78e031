// The rider figure: boxes and cylinders, one material per colour.
#include "content/effects/rider_figure.h"

#include "content/track/track_meshes.h"
#include "effects/rider_dance.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/renderer.h"

#include <memory>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;

namespace {

// Each call makes a new material, so parts given the same pointer share one, while two riders can
// wear different paints.
MaterialPtr Paint(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>(nullptr, name);
    m->color = c;
    return m;
}

GameObject* Part(GameObject& parent, const char* name, engine::MeshPtr mesh, const MaterialPtr& material) {
    GameObject* part = parent.CreateChild(name);
    engine::AddMeshRenderer(*part, std::move(mesh), material);
    return part;
}

// An arm hanging from its shoulder joint (the object's origin) along -y.
GameObject* Arm(GameObject& body, const char* name, float side, const MaterialPtr& suit, const MaterialPtr& glove) {
    // The shoulder object has no mesh of its own: its origin is the joint, so turning it swings
    // sleeve and glove together.
    GameObject* shoulder = body.CreateChild(name);
    shoulder->transform.SetLocalPosition({side * 0.25f, 1.42f, 0});
    // The sleeve runs from 0.005 above the joint to 0.545 below it, and the glove starts at 0.54,
    // so no gap shows between them.
    Part(*shoulder, "Sleeve", MakeBoxMeshAt({0.13f, 0.55f, 0.13f}, {0, -0.27f, 0}), suit);
    Part(*shoulder, "Glove", MakeBoxMeshAt({0.12f, 0.12f, 0.12f}, {0, -0.6f, 0}), glove);
    return shoulder;
}

}  // namespace

void AddRiderFigure(GameObject& rider, Color paint) {
    // The suit stays opaque whatever alpha the vehicle's paint has; `paint` is a copy, so the
    // caller's colour is untouched.
    paint.a = 1;
    const MaterialPtr suit = Paint("RiderSuit", paint);
    const MaterialPtr dark = Paint("RiderTrim", {0.08f, 0.08f, 0.1f, 1});
    const MaterialPtr visor = Paint("RiderVisor", {0.15f, 0.2f, 0.3f, 1});
    const MaterialPtr white = Paint("RiderStripe", {0.95f, 0.95f, 0.95f, 1});

    GameObject* body = rider.CreateChild("Body");
    // Legs apart, boots at the bottom.
    for (float side : {-1.0f, 1.0f}) {
        // Heights overlap slightly to hide the seams: legs span 0.05 to 0.85, the belt 0.83 to
        // 0.93, the torso starts at 0.925.
        Part(*body, side < 0 ? "LeftLeg" : "RightLeg", MakeBoxMeshAt({0.17f, 0.8f, 0.2f}, {side * 0.12f, 0.45f, 0}), suit);
        Part(*body, side < 0 ? "LeftBoot" : "RightBoot", MakeBoxMeshAt({0.19f, 0.14f, 0.3f}, {side * 0.12f, 0.07f, 0.04f}), dark);
    }
    Part(*body, "Belt", MakeBoxMeshAt({0.42f, 0.1f, 0.24f}, {0, 0.88f, 0}), dark);
    Part(*body, "Torso", MakeBoxMeshAt({0.44f, 0.55f, 0.26f}, {0, 1.2f, 0}), suit);
    // Being 0.01 deeper than the torso, the stripe stands 0.005 proud at front and back; flush
    // faces would flicker.
    Part(*body, "Stripe", MakeBoxMeshAt({0.1f, 0.56f, 0.27f}, {0, 1.2f, 0}), white);
    // A round helmet with a dark visor facing forward.
    GameObject* helmet = Part(*body, "Helmet", engine::MeshBuilder::Cylinder(0.16f, 0.3f, 16), suit);
    helmet->transform.SetLocalPosition({0, 1.66f, 0});
    // The visor reaches z = 0.18, just beyond the helmet's 0.16 radius, so it shows in front.
    Part(*body, "Visor", MakeBoxMeshAt({0.24f, 0.1f, 0.06f}, {0, 1.68f, 0.15f}), visor);

    auto* dance = rider.AddComponent<RiderDance>();
    dance->body = body;
    dance->leftArm = Arm(*body, "LeftArm", -1, suit, dark);
    dance->rightArm = Arm(*body, "RightArm", 1, suit, dark);
}

}  // namespace content
