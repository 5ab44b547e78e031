// Vehicle prefabs and the mapping of garage statistics onto the controller.
#include "content/vehicles/vehicle_prefabs.h"

#include "content/vehicles/rider_lean.h"
#include "content/vehicles/vehicle_models.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ambience/lights_controller.h"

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

void Show(GameObject& o, const engine::MeshPtr& mesh, const engine::MaterialPtr& paint) {
    if (paint) engine::AddMeshRenderer(o, mesh, paint);
}

// The brake lamps under `parent`, dark until the brake is touched.
void AddBrakeLights(GameObject& parent, const VehicleModel& model, const VehicleLook& look) {
    GameObject* lights = parent.CreateChild("BrakeLights");
    GameObject* lamps = lights->CreateChild("BrakeLamps");
    if (look.brakeGlow) {
        engine::MeshRenderer* glow = engine::AddMeshRenderer(*lamps, model.brakeLamps, look.brakeGlow);
        glow->castShadows = false;
    }
    lamps->SetActive(false);
    lights->AddComponent<LightsController>()->Lights.push_back(lamps);
}

// What makes a bike look like one, under "MainBody": the frame with its tank,
// seat and engine, the "Rider", the "Handlebar" with the fork (turned with
// the front wheel) and the "FrontWheel" and "RearWheel". The body's pivot is
// the rear axle, so a wheelie lifts the nose and the front wheel about the
// rear tyre. Without a look the same objects are built bare, for the
// presentation's rules.
void BuildBikeLook(GameObject& root, const VehicleDesign& d, const VehicleModel& model, const VehicleLook& look) {
    GameObject* body = root.CreateChild("MainBody");
    body->transform.SetLocalPosition({0, d.wheelRadius, -d.wheelBase * 0.5f});
    Show(*body, model.body, look.paint);
    GameObject* rider = body->CreateChild("Rider");
    rider->transform.SetLocalPosition(model.riderPivot);
    Show(*rider, model.rider, look.paint);
    // The handlebar turns about the steering head above the front axle.
    GameObject* bar = body->CreateChild("Handlebar");
    bar->transform.SetLocalPosition(model.handlebarPivot);
    Show(*bar, model.handlebar, look.paint);
    for (float z : {d.wheelBase, 0.0f}) {
        GameObject* wheel = body->CreateChild(z > 0 ? "FrontWheel" : "RearWheel");
        wheel->transform.SetLocalPosition({0, 0, z});
        Show(*wheel, model.wheel, look.paint);
    }
    AddBrakeLights(*body, model, look);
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
    const VehicleModel& model = VehicleModelOf(vehicle);
    if (d.isBike) {
        BuildBikeLook(*root, d, model, look);
    } else {
        Show(*body, model.body, look.paint);
        AddBrakeLights(*root, model, look);
    }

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
        GameObject* wheelModel = root->CreateChild(std::string(names[i]) + "_Model");
        wheelModel->transform.SetLocalPosition(at[i]);
        // A bike shows its two wheels on the body instead (BuildBikeLook);
        // the four stay as the suspension's pivots.
        if (!d.isBike) Show(*wheelModel, model.wheel, look.paint);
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
    if (GameObject* rider = root->FindChild("MainBody/Rider")) rider->AddComponent<RiderLean>()->controller = vc;
    return root;
}

VehicleLook ShippedLook(int vehicle, bool opponent) { return {VehiclePaint(vehicle, opponent), BrakeLightGlow()}; }

engine::Prefab VehiclePrefab(int vehicle, const VehicleStats& stats, const VehicleLook& look, bool opponent) {
    return [=] { return BuildVehicle(vehicle, stats, look, opponent); };
}

}  // namespace content
