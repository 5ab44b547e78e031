// A whole gameplay scene for scenario tests, built the way the content builds
// one: the level objects with a small course, the course controller, the race
// HUD with all its screens, the chase camera and the player vehicle manager
// with five vehicle templates. The scene is registered under the gameplay
// scene names, so the results screen's retry really reloads it.
#pragma once

#include "platform/physics/physics_world.h"
#include "platform/vehicle/chase_camera.h"
#include "run/player_vehicle_spawn.h"
#include "run_scene.h"
#include "test_course.h"
#include "test_levels.h"
#include "vehicle/player_vehicle_manager.h"

struct GameplayWorld {
    TestLevels levels;
    TestCourse course;       // on the run's level (Levels or MultiLevels, entry CurrentLevelNumber - 1)
    CheckPointController* controller = nullptr;
    HudScreen hud;
    PlayerVehicleManager* vehicles = nullptr;
    engine::ChaseCamera* chase = nullptr;
    int builds = 0;

    engine::GameObject* car() const { return vehicles ? vehicles->PlayerVehicle : nullptr; }
};

// Builds the scene's objects into the active scene (also used as the
// registered builder of a reloaded gameplay scene).
inline void BuildGameplayScene(GameplayWorld& w) {
    w.levels = {};
    w.course = {};
    w.hud = {};
    ++w.builds;
    auto levels = BuildTestLevels(w.levels, 6);
    const int n = MConstants::CurrentLevelNumber;
    Level* level = MConstants::CurrentGameMode == GAME_MODES::MULTIPLAYER ? w.levels.multiLevels[n - 1]
                                                                          : w.levels.levels[n - 1];
    BuildTestCourse(*level, w.course);
    engine::GameObject* course = engine::CreateGameObject("CheckPointController");
    w.controller = course->AddComponent<CheckPointController>();
    engine::Instantiate(std::move(levels));
    engine::Instantiate(BuildHudScreen(w.hud));
    engine::GameObject* camera = engine::CreateGameObject("ChaseCamera");
    w.chase = camera->AddComponent<engine::ChaseCamera>();
    auto manager = std::make_unique<engine::GameObject>("PlayerVehicleManager");
    w.vehicles = manager->AddComponent<PlayerVehicleManager>();
    for (int v = 1; v <= 5; ++v)
        w.vehicles->selectableVehicles.push_back([v] { return BuildTestCar("Car" + std::to_string(v)); });
    engine::Instantiate(std::move(manager));
}

// A RunScene whose gameplay scenes rebuild the world when they are loaded.
struct GameplayRun {
    RunScene scene;
    GameplayWorld world;

    GameplayRun(GAME_MODES mode, int level, RunScene::Options o = {}) : scene(o) {
        MConstants::CurrentGameMode = mode;
        MConstants::CurrentLevelNumber = level;
        scene.engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        for (const std::string& name : {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3})
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                ++scene.loads[name];
                BuildGameplayScene(world);
            });
        BuildGameplayScene(world);
        scene.engine->RunFrames(1);
    }
    engine::Engine& engine() { return *scene.engine; }
    HudScreen& hud() { return world.hud; }
    void DriveTo(float z, float x = 0) { ::DriveTo(engine(), *world.car(), {x, 1, z}); }
    void EndRun(bool win) {
        MConstants::isPlayerWin = win;
        world.hud.hud->GameOver();
    }
    bool Shown(engine::GameObject* o) const { return o && o->activeInHierarchy(); }
};
