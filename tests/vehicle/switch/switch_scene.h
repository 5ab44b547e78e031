// A stretch of course with a vehicle switch zone for tests: the progress
// store, a level manager with its skies, the player vehicle manager with four
// kinematic vehicle templates, the chase camera, the driving controls, the
// HUD's flash curtain, the player's vehicle spawned at the start and an
// opponent beside it. Tests move the cars through the zone frame by frame.
#pragma once

#include "core/m_constants.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/chase_camera.h"
#include "run/hud_menu_manager.h"
#include "run/levels_manager.h"
#include "tests/run/run_store.h"
#include "tests/run/test_course.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"

#include <memory>
#include <string>

// Counts how often the curtain's flash was started.
struct FlashCounter : engine::Behaviour {
    int plays = 0;
    void OnEnable() override { ++plays; }
};

struct SwitchScene {
    RunStore store;  // outlives the engine
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    LevelsManager* levels = nullptr;
    PlayerVehicleManager* manager = nullptr;
    engine::ChaseCamera* chase = nullptr;
    DriveButtons* controls = nullptr;
    FlashCounter* curtain = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* opponent = nullptr;

    SwitchScene(int skies, int vehicles, int selectedVehicle) {
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine::RenderOptions options;
        options.backend = engine::RenderBackendKind::Null;
        options.imgui = false;
        engine->AddSystem(std::make_unique<engine::RenderSystem>(options));
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentEnvSkyID = 0;
        MConstants::isGameOver = false;
        store.Create(vehicles);
        RunStore::Record().CurrentSelectedVehicle = selectedVehicle;

        auto levelObject = std::make_unique<engine::GameObject>("LevelsManager");
        levels = levelObject->AddComponent<LevelsManager>();
        for (int i = 0; i < skies; ++i)
            levels->Skyboxes.push_back(engine::Material::GradientSky(
                engine::Color::blue(), engine::Color::white(), engine::Color::gray(), 1.5f, "Sky" + std::to_string(i)));
        engine::Instantiate(std::move(levelObject));

        auto managerObject = std::make_unique<engine::GameObject>("PlayerVehicleManager");
        manager = managerObject->AddComponent<PlayerVehicleManager>();
        for (int v = 1; v <= vehicles; ++v)
            manager->selectableVehicles.push_back([v] { return BuildTestCar("Car" + std::to_string(v)); });
        engine::Instantiate(std::move(managerObject));
        chase = engine::CreateGameObject("ChaseCamera")->AddComponent<engine::ChaseCamera>();
        controls = engine::CreateGameObject("DriveButtons")->AddComponent<DriveButtons>();
        auto hudObject = std::make_unique<engine::GameObject>("HUD");
        HudMenuManager* hud = hudObject->AddComponent<HudMenuManager>();
        hud->BlackCurtain = hudObject->CreateChild("BlackCurtain");
        curtain = hud->BlackCurtain->AddComponent<FlashCounter>();
        engine::Instantiate(std::move(hudObject));

        opponent = engine::Instantiate(BuildTestCar("Opponent", true));
        opponent->transform.SetPosition({30, 1, 0});
        // The level run's start-up spawns the record's vehicle at (0, 1, 0)
        // and hands it to the camera and the controls.
        engine->RunFrames(1);
        player = manager->PlayerVehicle;
    }
    ~SwitchScene() { engine.reset(); }

    // A switch zone's trigger volume across the course at z = 20.
    engine::GameObject* Zone(const std::string& name) {
        engine::GameObject* zone = engine::CreateGameObject(name);
        zone->transform.SetPosition({0, 1, 20});
        AddTriggerBox(*zone, {80, 6, 2});
        return zone;
    }
    // Moves a kinematic car half a metre a frame towards `to`, until it is
    // there or a switch zone has removed it.
    void Drive(engine::GameObject& car, engine::Vec3 to) {
        engine::Weak<engine::GameObject> alive(&car);
        for (int guard = 0; guard < 1000 && alive; ++guard) {
            const engine::Vec3 d = to - car.transform.position();
            if (d.Magnitude() < 1e-4f) break;
            car.transform.SetPosition(d.Magnitude() <= 0.5f ? to : car.transform.position() + d.Normalized() * 0.5f);
            engine->RunFrames(1);
        }
        engine->RunFrames(2);
    }

    bool Controls(engine::GameObject* car) const {
        for (auto& c : controls->carControllers)
            if (c && c->gameObject() == car) return true;
        return false;
    }
};
