// A run in the real gameplay scene, headless, stepped frame by frame by the
// test: the engine as a headless run has it, the progress store made from the
// game's default data in a fresh data folder, optionally the ad services with
// a rewarded video ready, and the gameplay scenes registered with the
// autopilot at the wheel; the scene is loaded by name as the menus load it.
// The engine's random generator is seeded, so a run plays the same each time.
#pragma once

#include "content/autopilot/autopilot.h"
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "core/progress_file.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "run/run_state.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

class GameplayRun {
public:
    static constexpr float kStep = 1.0f / 50;
    static constexpr uint32_t kSeed = 20261224;

    struct Options {
        // The ad services object with a rewarded video ready, so that a lost
        // run offers the revive.
        bool rewardedVideoReady = false;
    };

    GameplayRun(GAME_MODES mode, int level) : GameplayRun(mode, level, Options{}) {}
    GameplayRun(GAME_MODES mode, int level, Options options) {
        ResetRunWideState(mode, level);
        engine::Random::InitState(kSeed);  // the same opponents and rolls on every run
        engine::SetPersistentDataPath(folder_.path());
        engine_.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
        engine_.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        std::string error;
        EXPECT_TRUE(content::ReadDefaultData(content::DataFile("default_data.json"), defaults, error)) << error;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
        engine::GameObject* kept = engine::Instantiate(std::move(store));
        engine::DontDestroyOnLoad(kept);
        if (options.rewardedVideoReady) {
            engine::GameObject* services = engine::CreateGameObject("AdsServices");
            services->AddComponent<AdsManager>();
            services->AddComponent<AdmobAdListener>()->isAdmobRewardedAdLoaded = true;
            engine::DontDestroyOnLoad(services);
        }
        engine::SceneManager::RegisterScene("UIScene", [this](engine::Scene&) { ++menuLoads; });
        gameplay::GameplayOptions sceneOptions;
        sceneOptions.autopilot = true;
        sceneOptions.out = &scene;
        gameplay::RegisterGameplayScenes(sceneOptions);
        engine::SceneManager::LoadScene(MConstants::Env_1);
        engine_.Frame(kStep);
    }
    ~GameplayRun() {
        engine::SetPersistentDataPath("");
        ResetRunWideState(GAME_MODES::LEVEL, 1);
    }

    // Steps until `done` holds or `seconds` of real (frame) time have passed.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            if (done()) return true;
            engine_.Frame(kStep);
        }
        return done();
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

    std::optional<PlayerDataSerializeable> Saved() const {
        auto loaded = ProgressFile(folder_.File("GameState.Gd")).Load();
        if (loaded.status != engine::RecordFileLoad::Status::Loaded) return std::nullopt;
        return loaded.record;
    }

    content::DefaultData defaults;
    gameplay::GameplayScene scene;
    int menuLoads = 0;

private:
    TempFolder folder_;
    engine::Engine engine_;
};
