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
    if (look.body) {
        engine::AddMeshRenderer(*body, MakeBoxMeshAt(d.body, box->center), look.body);
        // A cabin (cars) or a rider's block (bikes) on top.
        Vec3 top = d.isBike ? Vec3{0.5f, 0.7f, 0.6f} : Vec3{d.body.x * 0.85f, 0.5f, d.body.z * 0.45f};
        Vec3 at = box->center + Vec3{0, d.body.y * 0.5f + top.y * 0.5f, d.isBike ? -0.2f : -0.2f};
        engine::AddMeshRenderer(*body->CreateChild("Cabin"), MakeBoxMeshAt(top, at), look.body)->color =
            engine::Color(0.2f, 0.2f, 0.25f, 1);
        body->GetComponent<engine::MeshRenderer>()->color = d.paint;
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
        GameObject* model = root->CreateChild(std::string(names[i]) + "_Model");
        model->transform.SetLocalPosition(at[i]);
        if (look.wheels)
            engine::AddMeshRenderer(*model, engine::MeshBuilder::Cylinder(d.wheelRadius, d.isBike ? 0.15f : 0.3f, 16, engine::Axis::X),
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
