// Race opponents for tests: an opponent template as a race level authors one
// (a four-wheeled car with the AI flag, a waypoint tracker, the in-air assist,
// a body collider tagged "AICarCollider" and its driver switched off), and
// closed waypoint circuits laid out as ovals on a flat floor.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/opponents/car_ai_control.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "vehicle/vehicle_in_air_assist.h"

#include <cmath>
#include <memory>
#include <string>

namespace opponent_test {

// A template builder; every copy is named "<name>" so tests can tell which
// template a spawned opponent came from.
inline engine::Prefab OpponentTemplate(std::string name) {
    return [name] {
        auto car = vehicle_test::BuildCar(name.c_str());
        auto* controller = car->GetComponent<engine::VehicleController>();
        controller->aiController = true;
        controller->canControl = false;
        car->FindChild("Body")->tag = "AICarCollider";
        car->AddComponent<VehicleInAirAssist>();
        auto* tracker = car->AddComponent<engine::WaypointProgressTracker>();
        // Authored look-ahead of the race levels: far enough that the
        // distance caution leaves the opponents a racing speed on the straights.
        tracker->lookAheadForTargetOffset = 30;
        tracker->lookAheadForTargetOffsetFactor = 1;
        engine::GameObject* target = car->CreateChild("WaypointTarget");
        tracker->target = &target->transform;
        auto* driver = car->AddComponent<CarAIControl>();
        driver->m_Target = &target->transform;
        driver->m_Driving = true;
        driver->SetEnabled(false);  // stands still until released
        return car;
    };
}

inline engine::GameObject* Floor(float size = 600) {
    engine::GameObject* floor = engine::CreateGameObject("Floor");
    floor->transform.SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
    return floor;
}

// A closed oval on the floor: up the straight x = `x` from z = `z0` to
// `z1`, round a half circle of radius `r`, down the straight x = x + 2r and
// back round the other half circle.
inline engine::WaypointCircuit* OvalCircuit(const std::string& name, float x, float z0, float z1, float r) {
    auto object = std::make_unique<engine::GameObject>(name);
    int n = 0;
    auto add = [&](float px, float pz) {
        object->CreateChild("WP" + std::to_string(n++))->transform.SetPosition({px, 0, pz});
    };
    const int straight = 6, bend = 10;
    for (int i = 0; i < straight; ++i) add(x, z0 + (z1 - z0) * float(i) / straight);
    for (int i = 0; i < bend; ++i) {
        float a = engine::Mathf::PI * float(i) / bend;
        add(x + r - r * std::cos(a), z1 + r * std::sin(a));
    }
    for (int i = 0; i < straight; ++i) add(x + 2 * r, z1 - (z1 - z0) * float(i) / straight);
    for (int i = 0; i < bend; ++i) {
        float a = engine::Mathf::PI * float(i) / bend;
        add(x + r + r * std::cos(a), z0 - r * std::sin(a));
    }
    auto* circuit = object->AddComponent<engine::WaypointCircuit>();
    engine::Instantiate(std::move(object));
    return circuit;
}

inline engine::Transform* Marker(const std::string& name, engine::Vec3 position, float yaw = 0) {
    engine::GameObject* marker = engine::CreateGameObject(name);
    marker->transform.SetPosition(position);
    marker->transform.SetEulerAngles({0, yaw, 0});
    return &marker->transform;
}

}  // namespace opponent_test
