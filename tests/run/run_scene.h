// A gameplay scene for level-run tests, built in the test: the progress
// store, optionally the ad services with a rewarded video ready, and the race
// HUD with its start sequence, results screen, revive offer and pause menu.
// The gameplay scenes are registered so that a load of one can be seen.
#pragma once

#include "core/m_constants.h"
#include "menus/main_menu_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/runtime/runtime.h"
#include "core/mode_progress.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "run/screens/hud_screen.h"
#include "run/run_state.h"
#include "run/stars_check_point.h"
#include "run/try_vehicle_controller.h"
#include "run_store.h"
#include "services/ads/admob_ad_listener.h"
#include "services/ads/ads_manager.h"

#include <map>
#include <memory>
#include <string>

// Puts every run-wide static back to its first-start value.
inline void ResetRunState() {
    ResetRunWideState();
    MainMenuManager::isGoToGrage = false;
    engine::AudioListener::volume = 1;
    engine::AudioListener::pause = false;
}

class RunScene {
public:
    struct Options {
        bool store = true;
        bool ads = false;        // the ad services object, with a rewarded video ready
        int vehicles = 5;
        int gold = 0;
    };

    explicit RunScene(Options options) : options_(options) {
        ResetRunState();
        engine = std::make_unique<engine::Engine>();
        for (const std::string& scene : {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3,
                                         std::string("UIScene")})
            engine::SceneManager::RegisterScene(scene, [this, scene](engine::Scene&) { ++loads[scene]; });
        if (options.store) store.Create(options.vehicles, options.gold);
        if (options.ads) {
            engine::GameObject* services = engine::CreateGameObject("AdsServices");
            ads = services->AddComponent<AdsManager>();
            adapter = services->AddComponent<AdmobAdListener>();
            adapter->isAdmobRewardedAdLoaded = true;
        }
    }
    ~RunScene() {
        engine.reset();
        ResetRunState();
    }

    // The HUD as the content lays it out, attached to the scene now.
    HudScreen& AddHud() {
        engine::Instantiate(BuildHudScreen(hud));
        return hud;
    }

    // Ends the run as the course triggers do.
    void EndRun(bool win) {
        MConstants::isPlayerWin = win;
        hud.hud->GameOver();
    }

    int LoadsOf(const std::string& scene) const {
        auto it = loads.find(scene);
        return it == loads.end() ? 0 : it->second;
    }
    int AnyLoads() const {
        int n = 0;
        for (auto& [name, count] : loads) n += count;
        return n;
    }

    RunStore store;  // outlives the engine
    std::unique_ptr<engine::Engine> engine;
    AdsManager* ads = nullptr;
    AdmobAdListener* adapter = nullptr;
    HudScreen hud;
    std::map<std::string, int> loads;

private:
    Options options_;
};
