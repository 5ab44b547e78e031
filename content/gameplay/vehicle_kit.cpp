// Vehicle template parts. The stunt camera and its points are children of the
// vehicle, so a shot's placement points travel with it over the jump.
#include "content/gameplay/vehicle_kit.h"

#include "content/effects/vehicle_effects.h"
#include "content/track/track_meshes.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/anti_stuck_system.h"
#include "vehicle/car_stay_upright.h"
#include "vehicle/cameramovement.h"
#include "vehicle/custom_bike_control.h"
#include "vehicle/custom_skid_marks.h"
#include "vehicle/nitro_kick.h"
#include "vehicle/nos_controller.h"
#include "vehicle/stunt_car_controller.h"
#include "vehicle/vehicle_in_air_assist.h"

namespace gameplay {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kStuntSpring = 3;
constexpr float kStuntDamper = 1.8f;

GameObject* Point(GameObject& car, const char* name, Vec3 at) {
    GameObject* p = car.CreateChild(name);
    p->transform.SetLocalPosition(at);
    return p;
}

// Beside the car, ahead of it low down, and high behind: the three shots a
// random pick chooses from.
void AddStuntCamera(GameObject& car) {
    auto* shots = car.AddComponent<Cameramovement>();
    GameObject* camera = car.CreateChild("StuntCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 55;
    camera->SetActive(false);
    shots->Camera = camera;
    shots->Target = {Point(car, "StuntCamPoint0", {9, 3, 2}), Point(car, "StuntCamPoint1", {-4, 1.5f, 14}),
                     Point(car, "StuntCamPoint2", {0, 10, -12})};
    shots->Target2 = Point(car, "StuntCamLookBack", {0, 1, 8});
}

engine::Transform* Find(GameObject& car, const char* name) {
    GameObject* o = car.FindChild(name);
    return o ? &o->transform : nullptr;
}

// Every wheel rides over ramp edges and steps, and a vehicle left on its side
// or roof is put back on its wheels.
void AddRecovery(GameObject& car, engine::VehicleController* controller) {
    car.AddComponent<CarStayUpright>();
    if (!controller) return;
    engine::WheelCollider* wheels[] = {controller->frontLeftWheel, controller->frontRightWheel,
                                       controller->rearLeftWheel, controller->rearRightWheel};
    engine::Transform* models[] = {controller->frontLeftWheelModel, controller->frontRightWheelModel,
                                   controller->rearLeftWheelModel, controller->rearRightWheelModel};
    for (int i = 0; i < 4; ++i)
        if (wheels[i]) wheels[i]->gameObject()->AddComponent<AntiStuckSystem>()->wheelModel = models[i];
}

// A bike's handlebar turns with its front wheel, its two wheels spin and it
// rears up under nitro (the prefab's "MainBody" parts).
void AddBikeLook(GameObject& car, engine::VehicleController* controller) {
    GameObject* body = car.FindChild("MainBody");
    if (!body || !controller) return;
    auto* bike = car.AddComponent<CustomBikeControl>();
    bike->controllerV3 = controller;
    bike->SteerWheel = controller->frontLeftWheel;
    bike->bikeSteer = Find(car, "MainBody/Handlebar");
    if (bike->bikeSteer) bike->SteerRotation = bike->bikeSteer->localRotation();
    bike->MainBody = &body->transform;
    bike->frontWheel = Find(car, "MainBody/FrontWheel");
    bike->RearWheel = Find(car, "MainBody/RearWheel");
}

void EquipEveryVehicle(GameObject& car) {
    auto* controller = car.GetComponent<engine::VehicleController>();
    AddRecovery(car, controller);
    AddBikeLook(car, controller);
}

}  // namespace

void EquipPlayerVehicle(GameObject& car) {
    auto* controller = car.GetComponent<engine::VehicleController>();
    EquipEveryVehicle(car);
    car.AddComponent<VehicleInAirAssist>()->controller = controller;
    car.AddComponent<NitroKick>()->controller = controller;
    car.AddComponent<StuntCarController>();
    GameObject* flames = car.CreateChild("NosFlames");
    flames->SetActive(false);
    auto* nos = car.AddComponent<NosController>();
    nos->carController = controller;
    nos->nosParticles = flames;
    content::AddVehicleEffects(car, *flames);
    AddStuntCamera(car);
    for (engine::WheelCollider* wheel : car.GetComponentsInChildren<engine::WheelCollider>(true)) {
        wheel->gameObject()->AddComponent<CustomSkidMarks>();
        // Stunt springs: the foot of a loop at speed pulls several g, which
        // road springs bottom out under, grounding the body on the loop.
        wheel->suspensionSpring.spring *= kStuntSpring;
        wheel->suspensionSpring.damper *= kStuntDamper;
    }
}

void EquipOpponentVehicle(GameObject& car) {
    EquipEveryVehicle(car);
    car.AddComponent<VehicleInAirAssist>()->controller = car.GetComponent<engine::VehicleController>();
}

}  // namespace gameplay
