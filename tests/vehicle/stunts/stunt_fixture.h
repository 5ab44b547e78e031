// Shared set-up of the stunt tests: a physics engine with the game's static
// state reset, a car that can be held still in the air with a hand-set speed,
// waypoint paths, and a player vehicle manager that knows the car.
#pragma once

#include "tests/platform/physics/physics_fixture.h"
#include "tests/platform/vehicle/car_fixture.h"

#include "core/m_constants.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/waypoints.h"
#include "vehicle/cameramovement.h"
#include "vehicle/nos_press.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/vehicle_run_links.h"

#include <initializer_list>

namespace stunt_test {

class StuntTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ResetStatics();
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        VehicleRunLinks::Clear();
        engine::Time::timeScale = 1;
        engine::VehicleSettings::isResetting = false;
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentLevelNumber = 1;
        MConstants::isAutoAssistDisabled = false;
        NosPress::pressings = false;
        NosPress::isNos = false;
        Cameramovement::OnJumpEvent.Clear();
    }

    // A car whose controller does not run: it floats without gravity and
    // keeps the speed the test writes into the controller.
    vehicle_test::CarParts HeldCar(engine::Vec3 pos, bool kinematic = false) {
        vehicle_test::CarParts car = vehicle_test::SpawnCar(pos);
        car.body->useGravity = false;
        car.body->isKinematic = kinematic;
        car.controller->SetEnabled(false);
        return car;
    }

    // A path whose waypoints are children at the given world points.
    engine::WaypointPath* Path(std::initializer_list<engine::Vec3> points, const char* name = "Path") {
        auto obj = std::make_unique<engine::GameObject>(name);
        for (engine::Vec3 p : points) obj->CreateChild("Waypoint")->transform.SetPosition(p);
        auto* path = obj->AddComponent<engine::WaypointPath>();
        engine::Instantiate(std::move(obj));
        return path;
    }

    PlayerVehicleManager* Manager(engine::GameObject* vehicle) {
        auto* m = engine::CreateGameObject("PlayerVehicleManager")->AddComponent<PlayerVehicleManager>();
        m->PlayerVehicle = vehicle;
        return m;
    }

    // Frames of a fixed length; at 0.02 s each frame runs one physics step.
    void Frames(int n, float seconds = 0.02f) { engine_->RunFrames(n, seconds); }
};

// Yaw of a transform in degrees, -180..180.
inline float Yaw(const engine::Transform& t) {
    engine::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace stunt_test
