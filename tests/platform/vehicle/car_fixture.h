// A four-wheeled test car: a 1200 kg body box, four wheel colliders with
// visible wheel models, and the vehicle controller, built detached so tests can
// change it before it joins the scene.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"

#include <memory>

namespace vehicle_test {

// Builds a complete test car in code and hands tests plain pointers into it. BuildCar assembles
// the hierarchy, wires wheels and models into the controller and returns it still owned by the
// caller. SpawnCar places such a car, passes it to the scene and returns a CarParts, whose
// pointers own nothing. A test that must alter the car before it joins the scene calls BuildCar
// and does the Instantiate itself.
struct CarParts {
    engine::GameObject* root = nullptr;
    engine::VehicleController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
};

inline std::unique_ptr<engine::GameObject> BuildCar(const char* name = "Car") {
    using namespace engine;
    auto car = std::make_unique<GameObject>(name);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->mass = 1200;
    rb->angularDrag = 0.05f;
    rb->SetCenterOfMass({0, 0.1f, 0});
    GameObject* bodyObj = car->CreateChild("Body");
    auto* box = bodyObj->AddComponent<BoxCollider>();
    box->size = {1.8f, 0.6f, 4.2f};
    box->center = {0, 0.55f, 0};
    auto* vc = car->AddComponent<VehicleController>();
    // Index 0 to 3 means front left, front right, rear left, rear right here, in the positions and
    // in the assignments below; +z is the front. Change the order in one place only and a wheel is
    // wired to the wrong corner.
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    Vec3 at[] = {{-0.8f, 0.3f, 1.35f}, {0.8f, 0.3f, 1.35f}, {-0.8f, 0.3f, -1.35f}, {0.8f, 0.3f, -1.35f}};
    WheelCollider* wheels[4];
    Transform* models[4];
    GameObject* wheelRoot = car->CreateChild("Wheels");
    for (int i = 0; i < 4; ++i) {
        GameObject* w = wheelRoot->CreateChild(names[i]);
        w->transform.SetLocalPosition(at[i]);
        wheels[i] = w->AddComponent<WheelCollider>();
        GameObject* model = car->CreateChild(std::string(names[i]) + "_Model");
        models[i] = &model->transform;
    }
    vc->frontLeftWheel = wheels[0];
    vc->frontRightWheel = wheels[1];
    vc->rearLeftWheel = wheels[2];
    vc->rearRightWheel = wheels[3];
    vc->frontLeftWheelModel = models[0];
    vc->frontRightWheelModel = models[1];
    vc->rearLeftWheelModel = models[2];
    vc->rearRightWheelModel = models[3];
    return car;
}

inline CarParts SpawnCar(engine::Vec3 pos, engine::Quat rot = engine::Quat::identity(), const char* name = "Car") {
    auto car = BuildCar(name);
    car->transform.SetPosition(pos);
    car->transform.SetRotation(rot);
    CarParts p;
    // Look the components up before the move: afterwards `car` is null.
    p.controller = car->GetComponent<engine::VehicleController>();
    p.body = car->GetComponent<engine::Rigidbody>();
    p.root = engine::Instantiate(std::move(car));
    return p;
}

}  // namespace vehicle_test
