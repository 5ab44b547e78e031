// Vehicle prefabs and the mapping of garage statistics onto the controller.
#include "content/vehicles/vehicle_prefabs.h"

#include "content/track/track_meshes.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

const VehicleDesign kDesigns[kVehicleCount] = {
    {"Striker", false, 1200, {1.8f, 0.7f, 4.2f}, 2.7f, 1.6f, 0.36f, {0.85f, 0.15f, 0.1f, 1}},
    {"Viper", false, 1150, {1.85f, 0.6f, 4.4f}, 2.8f, 1.65f, 0.36f, {0.1f, 0.55f, 0.2f, 1}},
    {"Titan", false, 1500, {2.0f, 0.9f, 4.6f}, 2.9f, 1.75f, 0.42f, {0.15f, 0.3f, 0.85f, 1}},
    {"Dart", true, 420, {0.6f, 0.8f, 2.2f}, 1.5f, 0.5f, 0.34f, {0.95f, 0.7f, 0.1f, 1}},
    {"Raptor", true, 460, {0.65f, 0.85f, 2.3f}, 1.55f, 0.5f, 0.35f, {0.6f, 0.1f, 0.7f, 1}},
};

engine::MeshRenderer* Part(GameObject& parent, const char* name, Vec3 size, Vec3 at, const engine::MaterialPtr& paint,
                           engine::Color color) {
    GameObject* part = parent.CreateChild(name);
    if (!paint) return nullptr;
    engine::MeshRenderer* r = engine::AddMeshRenderer(*part, MakeBoxMeshAt(size, at), paint);
    r->color = color;
    return r;
}

// One of a bike's two visible wheels: a tyre with a spoke across it, so its
// spin shows.
GameObject* BikeWheel(GameObject& parent, const char* name, Vec3 at, float radius, const VehicleLook& look) {
    GameObject* wheel = parent.CreateChild(name);
    wheel->transform.SetLocalPosition(at);
    if (look.wheels) {
        engine::AddMeshRenderer(*wheel, engine::MeshBuilder::Cylinder(radius, 0.16f, 20, engine::Axis::X), look.wheels);
        if (look.body)
            Part(*wheel, "Spoke", {0.18f, radius * 1.7f, 0.07f}, {0, 0, 0}, look.body, engine::Color(0.75f, 0.75f, 0.8f, 1));
    }
    return wheel;
}

// What makes a bike look like one, under "MainBody": the frame with its tank
// and seat, the rider, the "Handlebar" with the fork (turned with the front
// wheel) and the "FrontWheel" and "RearWheel". The body's pivot is the rear
// axle, so a wheelie lifts the nose and the front wheel about the rear tyre.
// Without a look the same objects are built bare, for the presentation's rules.
void BuildBikeLook(GameObject& root, const VehicleDesign& d, const VehicleLook& look) {
    const float r = d.wheelRadius, base = d.wheelBase;
    const engine::MaterialPtr& paint = look.body;
    const engine::Color suit{0.12f, 0.12f, 0.16f, 1}, metal{0.55f, 0.55f, 0.6f, 1};
    GameObject* body = root.CreateChild("MainBody");
    body->transform.SetLocalPosition({0, r, -base * 0.5f});
    const float mid = base * 0.5f;
    Part(*body, "Frame", {0.3f, 0.35f, base * 0.95f}, {0, 0.3f, mid}, paint, d.paint);
    Part(*body, "Tank", {0.42f, 0.24f, 0.55f}, {0, 0.55f, mid + 0.2f}, paint, d.paint);
    Part(*body, "Seat", {0.36f, 0.12f, 0.6f}, {0, 0.52f, mid - 0.4f}, paint, suit);
    Part(*body, "Exhaust", {0.12f, 0.12f, 0.7f}, {0.24f, 0.2f, 0.25f}, paint, metal);

    GameObject* rider = body->CreateChild("Rider");
    Part(*rider, "Legs", {0.44f, 0.3f, 0.7f}, {0, 0.68f, mid - 0.15f}, paint, suit);
    Part(*rider, "Torso", {0.46f, 0.62f, 0.3f}, {0, 1.08f, mid - 0.25f}, paint, suit);
    Part(*rider, "Arms", {0.56f, 0.12f, 0.62f}, {0, 1.22f, mid + 0.08f}, paint, suit);
    Part(*rider, "Helmet", {0.32f, 0.32f, 0.34f}, {0, 1.58f, mid - 0.15f}, paint, d.paint);
    Part(*rider, "Visor", {0.26f, 0.1f, 0.04f}, {0, 1.6f, mid + 0.03f}, paint, suit);

    // The handlebar turns about the steering head above the front axle.
    GameObject* bar = body->CreateChild("Handlebar");
    bar->transform.SetLocalPosition({0, 0.95f, base - 0.18f});
    Part(*bar, "Bar", {0.8f, 0.07f, 0.07f}, {0, 0.02f, 0}, paint, suit);
    Part(*bar, "Fork", {0.1f, 0.95f, 0.08f}, {0, -0.45f, 0.09f}, paint, metal);
    Part(*bar, "Light", {0.2f, 0.16f, 0.06f}, {0, -0.12f, 0.12f}, paint, engine::Color(1, 0.95f, 0.7f, 1));

    BikeWheel(*body, "FrontWheel", {0, 0, base}, r, look);
    BikeWheel(*body, "RearWheel", {0, 0, 0}, r, look);
}

}  // namespace

const VehicleDesign& VehicleDesignOf(int vehicle) {
    return kDesigns[size_t(std::clamp(vehicle, 1, kVehicleCount) - 1)];
}

void ApplyVehicleStats(engine::VehicleController& c, const VehicleStats& s, bool isBike) {
    float control = std::clamp(s.Control, 0.0f, 100.0f) / 100.0f;
    float nitro = std::clamp(s.N2O, 0.0f, 100.0f) / 100.0f;
    c.maxSpeed = std::clamp(s.Speed, 60.0f, 260.0f);
    // Torque at the crank: the acceleration statistic is the strongest lever.
    float torque = 160 + std::clamp(s.Acceleration, 0.0f, 60.0f) * 9;
    c.maxEngineTorque = isBike ? torque * 0.45f : torque;
    c.steerAngle = 26 + 14 * control;
    c.highSpeedSteerAngle = 7 + 9 * control;
    c.steerSpeed = 3 + 4 * control;
    c.steerHelperStrength = 0.01f + 0.04f * control;
    c.tractionHelperStrength = 0.04f + 0.1f * control;
    for (engine::WheelCollider* w : c.wheels())
        if (w) w->sidewaysFriction.stiffness = 0.9f + 0.5f * control;
    c.nitroAcceleration = 3 + 7 * nitro;
    c.nitroUsePerSecond = 28 - 14 * nitro;  // more nitro: a stronger push that lasts longer
    c.nitroRefillPerSecond = 5 + 6 * nitro;
}

std::unique_ptr<GameObject> BuildVehicle(int vehicle, const VehicleStats& stats, const VehicleLook& look,
                                         bool opponent) {
    const VehicleDesign& d = VehicleDesignOf(vehicle);
    auto root = std::make_unique<GameObject>(d.name);
    root->tag = opponent ? "Untagged" : "Player";
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->mass = d.mass;
    rb->angularDrag = 0.05f;
    // A low centre of mass keeps the car on its wheels over kerbs and landings.
    rb->SetCenterOfMass({0, d.isBike ? 0.05f : 0.1f, 0});

    GameObject* body = root->CreateChild("Body");
    body->tag = opponent ? "AICarCollider" : "PlayerCollider";
    auto* box = body->AddComponent<engine::BoxCollider>();
    box->size = d.body;
    box->center = {0, d.wheelRadius + d.body.y * 0.5f - 0.1f, 0};
    if (!d.isBike && look.body) {
        engine::AddMeshRenderer(*body, MakeBoxMeshAt(d.body, box->center), look.body);
        // The cabin on top.
        Vec3 top{d.body.x * 0.85f, 0.5f, d.body.z * 0.45f};
        Vec3 at = box->center + Vec3{0, d.body.y * 0.5f + top.y * 0.5f, -0.2f};
        engine::AddMeshRenderer(*body->CreateChild("Cabin"), MakeBoxMeshAt(top, at), look.body)->color =
            engine::Color(0.2f, 0.2f, 0.25f, 1);
        body->GetComponent<engine::MeshRenderer>()->color = d.paint;
    }
    if (d.isBike) BuildBikeLook(*root, d, look);

    auto* vc = root->AddComponent<engine::VehicleController>();
    vc->aiController = opponent;
    vc->canControl = !opponent;
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    float hz = d.wheelBase * 0.5f, hx = d.track * 0.5f;
    Vec3 at[] = {{-hx, d.wheelRadius, hz}, {hx, d.wheelRadius, hz}, {-hx, d.wheelRadius, -hz}, {hx, d.wheelRadius, -hz}};
    engine::WheelCollider* wheels[4];
    GameObject* wheelRoot = root->CreateChild("Wheels");
    for (int i = 0; i < 4; ++i) {
        GameObject* w = wheelRoot->CreateChild(names[i]);
        w->transform.SetLocalPosition(at[i]);
        wheels[i] = w->AddComponent<engine::WheelCollider>();
        wheels[i]->radius = d.wheelRadius;
        wheels[i]->mass = d.isBike ? 12 : 20;
        if (d.isBike) {
            wheels[i]->suspensionSpring.spring = 18000;
            wheels[i]->suspensionSpring.damper = 2000;
        }
        GameObject* model = root->CreateChild(std::string(names[i]) + "_Model");
        model->transform.SetLocalPosition(at[i]);
        // A bike shows its two wheels on the body instead (BuildBikeLook);
        // the four stay as the suspension's pivots.
        if (look.wheels && !d.isBike)
            engine::AddMeshRenderer(*model, engine::MeshBuilder::Cylinder(d.wheelRadius, 0.3f, 16, engine::Axis::X),
                                    look.wheels);
    }
    vc->frontLeftWheel = wheels[0];
    vc->frontRightWheel = wheels[1];
    vc->rearLeftWheel = wheels[2];
    vc->rearRightWheel = wheels[3];
    vc->frontLeftWheelModel = &root->FindChild("Wheel_FL_Model")->transform;
    vc->frontRightWheelModel = &root->FindChild("Wheel_FR_Model")->transform;
    vc->rearLeftWheelModel = &root->FindChild("Wheel_RL_Model")->transform;
    vc->rearRightWheelModel = &root->FindChild("Wheel_RR_Model")->transform;
    vc->driveType = d.isBike ? engine::DriveType::RWD : engine::DriveType::AWD;
    ApplyVehicleStats(*vc, stats, d.isBike);
    return root;
}

engine::Prefab VehiclePrefab(int vehicle, const VehicleStats& stats, const VehicleLook& look, bool opponent) {
    return [=] { return BuildVehicle(vehicle, stats, look, opponent); };
}

}  // namespace content
