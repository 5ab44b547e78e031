// The real gameplay scene as a fresh start of the game loads it: the input, UI
// and physics systems, the progress store made from the default data in a
// fresh data folder (the record can be changed before the scene loads),
// optionally the ad services with a rewarded video ready, the gameplay scene
// loaded by name as the menus load it and stepped at 50 frames a second. The
// autopilot is left out unless asked for, so the test's own fingers and tilt
// are the only driver.
#pragma once

#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "core/progress_file.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_settings.h"
#include "run/run_state.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace content_test {

struct RealGameplayOptions {
    bool autopilot = false;
    // Seeds the engine's random generator, so the opponents and rolls are the
    // same on every run.
    std::optional<uint32_t> seed;
    // The ad services object with a rewarded video ready, so that a lost run
    // offers the revive.
    bool rewardedVideoReady = false;
    // Changes the record made from the default data before the scene loads.
    std::function<void(PlayerDataSerializeable&)> record;
    // Adds engine systems of the test's own (a renderer) before the scene loads.
    std::function<void(engine::Engine&)> systems;
};

class RealGameplay {
public:
    static constexpr float kStep = 1.0f / 50;
    using Options = RealGameplayOptions;

    explicit RealGameplay(GAME_MODES mode, int level, const Options& options = {}) {
        ResetRunWideState(mode, level);
        if (options.seed) engine::Random::InitState(*options.seed);
        engine::SetPersistentDataPath(folder_.path());
        input = engine_.AddSystem(std::make_unique<engine::InputSystem>());
        input->pollPlatform = false;
        engine_.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        if (options.systems) options.systems(engine_);
        std::string error;
        EXPECT_TRUE(content::ReadDefaultData(content::DataFile("default_data.json"), defaults, error)) << error;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        if (options.record && controller->playerData) options.record(*controller->playerData);
        if (options.rewardedVideoReady) {
            engine::GameObject* services = engine::CreateGameObject("AdsServices");
            services->AddComponent<AdsManager>();
            services->AddComponent<AdmobAdListener>()->isAdmobRewardedAdLoaded = true;
            engine::DontDestroyOnLoad(services);
        }
        engine::SceneManager::RegisterScene("UIScene", [this](engine::Scene&) { ++menuLoads; });
        gameplay::GameplayOptions sceneOptions;
        sceneOptions.autopilot = options.autopilot;
        sceneOptions.out = &scene;
        gameplay::RegisterGameplayScenes(sceneOptions);
        engine::SceneManager::LoadScene(MConstants::Env_1);
        engine_.Frame(kStep);
    }
    ~RealGameplay() {
        engine::SetPersistentDataPath("");
        ResetRunWideState(GAME_MODES::LEVEL, 1);
        engine::VehicleSettings::useAccelerometerForSteering = false;
        engine::VehicleSettings::useSteeringWheelForSteering = false;
    }
    RealGameplay(const RealGameplay&) = delete;
    RealGameplay& operator=(const RealGameplay&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame(kStep);
    }
    void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }
    // Steps until `done` holds or `seconds` of game time have passed.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            if (done()) return true;
            engine_.Frame(kStep);
        }
        return done();
    }
    // Until the start sequence has handed the controls over.
    bool UntilGo() {
        return RunUntil([] { return MConstants::isGameStarted; }, 15) && (Frames(2), true);
    }

    engine::GameObject* car() const { return scene.vehicles ? scene.vehicles->PlayerVehicle : nullptr; }
    PlayerDataSerializeable& record() const { return *PlayerDataController::Instance->playerData; }
    std::optional<PlayerDataSerializeable> Saved() const {
        auto loaded = ProgressFile(folder_.File("GameState.Gd")).Load();
        if (loaded.status != engine::RecordFileLoad::Status::Loaded) return std::nullopt;
        return loaded.record;
    }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    content::DefaultData defaults;
    gameplay::GameplayScene scene;
    engine::InputSystem* input = nullptr;
    // How many times the run went back to the menus.
    int menuLoads = 0;

private:
    TempFolder folder_;
    engine::Engine engine_;
};

}  // namespace content_test
