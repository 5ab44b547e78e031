// The menu scene as the player meets it, headless: a temporary data folder,
// the engine with its input system, the progress store's template with five
// vehicles and three environments, a stand-in advert policy and analytics
// forwarder that record what the screens ask of them, and helpers that press
// the back key, tap buttons and read the save file back.
#pragma once

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "core/progress_codec.h"
#include "menus/level_selection_menu_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/out_of_cash_menu.h"
#include "menus/screens/menu_scene.h"
#include "menus/services_bridge.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene.h"
#include "tests/platform/io/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace menus_test {

inline void SetSteering(bool accelerometer, bool steeringWheel) {
    engine::VehicleSettings::useAccelerometerForSteering = accelerometer;
    engine::VehicleSettings::useSteeringWheelForSteering = steeringWheel;
}

// Records the menus' calls into the advert policy and plays a rewarded video
// the way the policy routes its result: a completed video with the level
// unlock flag unlocks the level, with no flag it opens the reward popup; with
// no video loaded the no-video popup opens.
class FakeAds : public engine::Behaviour, public MenuAdsService {
public:
    bool videoLoaded = true;
    bool menuAdReady = false;
    bool isUnLockLevelFlag = false, isReviveFlag = false, tryVehicleFlag = false;
    int rewardedRequests = 0;
    int interstitialsShown = 0;
    bool videoOpen = false;
    std::vector<std::string> calls;

    void Awake() override { MenuServices::ads = this; }
    // Like the real policy, it survives scene loads from its first frame on.
    void Start() override { engine::DontDestroyOnLoad(gameObject()); }
    void OnDestroy() override {
        if (MenuServices::ads == this) MenuServices::ads = nullptr;
    }

    void SetRewardFlags(bool unlock, bool revive, bool tryVehicle) override {
        isUnLockLevelFlag = unlock;
        isReviveFlag = revive;
        tryVehicleFlag = tryVehicle;
    }
    void ShowRewardedAdd() override {
        ++rewardedRequests;
        if (videoLoaded) {
            videoOpen = true;
        } else if (MainMenuManager::Instance) {
            MainMenuManager::Instance->showSubMenu(SubMenuNames::NO_VIDEO_POPUP);
        }
    }
    bool isAdReady() override { return videoLoaded; }
    bool isMenuAdReadyToShow() override { return menuAdReady; }
    void showChartBoostInterstial() override { ++interstitialsShown; }
    void setPosition(bool isGamePlay) override { calls.push_back(isGamePlay ? "setPosition(true)" : "setPosition(false)"); }
    void ShowHideNativeAd(bool isShow) override {
        calls.push_back(isShow ? "ShowHideNativeAd(true)" : "ShowHideNativeAd(false)");
    }

    // The player watches the open video to the end (or closes it early).
    void FinishVideo(bool completed) {
        ASSERT_TRUE(videoOpen) << "no rewarded video is open";
        videoOpen = false;
        if (!completed) return;
        if (isUnLockLevelFlag) {
            ASSERT_NE(LevelSelectionMenuManager::Instance, nullptr);
            LevelSelectionMenuManager::Instance->UnlockLevel();
        } else if (!isReviveFlag && !tryVehicleFlag && MainMenuManager::Instance) {
            MainMenuManager::Instance->showSubMenu(SubMenuNames::CONGRATS_POPUP);
        }
    }
};

struct Event {
    std::string name;
    AnalyticsParameters parameters;
    bool operator==(const Event&) const = default;
};

class FakeAnalytics : public MenuAnalyticsService {
public:
    std::vector<Event> events;
    void AddPlatformEvent(const std::string& EventName, const AnalyticsParameters& parameters) override {
        events.push_back({EventName, parameters});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }
};

struct VehicleTemplate {
    int unlockPrice;
    int upgradePrice;
    bool locked;
    float speed, acceleration, control, n2o;
};

class MenuTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
    FakeAnalytics analytics;
    MenuScene menu;
    MenuSceneSetup setup;
    int defaultGold = 1000;
    int defaultCash = 2000;
    std::vector<VehicleTemplate> vehicles = {
        {0, 100, false, 100, 25, 50, 40},   {500, 200, true, 110, 22.7f, 60, 50}, {1500, 300, true, 120, 30, 70, 60},
        {5000, 400, true, 150, 35, 80, 70}, {9000, 500, true, 200, 45, 90, 80},
    };
    std::vector<std::pair<int, bool>> environments = {{0, false}, {200, true}, {900, true}};
    std::vector<std::string> loadedScenes;

    void SetUp() override {
        engine::SetPersistentDataPath(dir.path());
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::CurrentLevelNumber = 1;
        MConstants::CurrentEnvSkyID = 1;
        MConstants::LowDeviceSetting = false;
        MConstants::ISNATIVE_AD_LOADED = false;
        MainMenuManager::isGoToGrage = MainMenuManager::isgotolevel = MainMenuManager::isRankUp = false;
        OutOfCashMenu::isCarBuy = OutOfCashMenu::isCashShort = false;
        SetSteering(false, false);
        engine::AudioListener::volume = 1;
        MenuServices::analytics = &analytics;
        engine = std::make_unique<engine::Engine>();
        input = engine->AddSystem(std::make_unique<engine::InputSystem>());
        input->pollPlatform = false;
        engine::RenderOptions headless;
        headless.backend = engine::RenderBackendKind::Null;
        headless.imgui = false;
        engine->AddSystem(std::make_unique<engine::RenderSystem>(headless));
        engine::Random::InitState(7);
    }

    void TearDown() override {
        engine.reset();
        MenuServices::analytics = nullptr;
        engine::SetPersistentDataPath("");
    }

    // A new application run with an empty data folder, for tables of cases.
    void FreshStart() {
        TearDown();
        loadedScenes.clear();
        for (const std::string& name : dir.Names()) std::filesystem::remove(dir.File(name));
        SetUp();
    }

    // The progress store's template as the menu scene authors it.
    engine::Prefab StoreTemplate() {
        return [this] {
            auto store = std::make_unique<engine::GameObject>("PlayerDataController");
            auto* controller = store->AddComponent<PlayerDataController>();
            engine::GameObject* defaults = store->CreateChild("DefaultData");
            auto* data = defaults->AddComponent<PlayerData>();
            data->PlayerGold = defaultGold;
            data->PlayerCash = defaultCash;
            for (size_t i = 0; i < vehicles.size(); ++i) {
                auto* car = defaults->CreateChild("Car" + std::to_string(i + 1))->AddComponent<DataContainerCar>();
                const VehicleTemplate& v = vehicles[i];
                car->ID = static_cast<int>(i + 1);
                car->UnlockPrice = v.unlockPrice;
                car->UpgradePrice = v.upgradePrice;
                car->isLocked = v.locked;
                car->Speed = v.speed;
                car->Acceleration = v.acceleration;
                car->Control = v.control;
                car->N2O = v.n2o;
                data->CarsList.push_back(car);
            }
            for (size_t i = 0; i < environments.size(); ++i) {
                auto* env = defaults->CreateChild("Env" + std::to_string(i + 1))
                                ->AddComponent<PlayerEnvironmentDefaultData>();
                env->ID = static_cast<int>(i + 1);
                env->UnlockPrice = environments[i].first;
                env->isLocked = environments[i].second;
                data->envioronmentList.push_back(env);
            }
            controller->defaultPlayerDataObject = defaults;
            return store;
        };
    }

    static engine::Prefab AdsTemplate() {
        return [] {
            auto ads = std::make_unique<engine::GameObject>("AdsManager");
            ads->AddComponent<FakeAds>();
            return ads;
        };
    }

    // Registers "UIScene" and the gameplay scenes (which note that they were
    // loaded), loads the menu scene and runs its first frames. The navigator
    // creates the store, so the record exists from here on.
    void EnterMenus() {
        setup.playerDataTemplate = StoreTemplate();
        setup.adsManagerTemplate = AdsTemplate();
        engine::SceneManager::RegisterScene("UIScene", [this](engine::Scene& scene) {
            menu = MenuScene{};
            scene.Add(BuildMenuNavigator(setup, menu));
        });
        for (const std::string& name : {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3})
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) { loadedScenes.push_back(name); });
        engine::SceneManager::LoadScene("UIScene");
        engine->RunFrames(2);
    }

    PlayerDataSerializeable& Record() { return *PlayerDataController::Instance->playerData; }
    FakeAds& Ads() { return *static_cast<FakeAds*>(MenuServices::ads); }
    MainMenuManager& Nav() { return *MainMenuManager::Instance; }

    // The record as the save file holds it now.
    PlayerDataSerializeable SavedRecord() {
        PlayerDataSerializeable saved;
        std::string error;
        const std::vector<uint8_t> bytes = TempFolder::ReadBytes(dir.File("GameState.Gd"));
        EXPECT_TRUE(DecodeProgress(bytes, saved, error)) << error;
        return saved;
    }

    void PressBack() {
        input->InjectKey(engine::KeyCode::Escape, true);
        input->InjectKey(engine::KeyCode::Escape, false);
        engine->RunFrames(1);
    }
    // Enough frames for a delayed call of 0 s and a popup's 0.5 s wait.
    void Settle(float seconds = 0.6f) { engine->RunSeconds(seconds); }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is not on screen";
        button->Click();
    }

    bool Showing(engine::GameObject* screen) const { return screen && screen->activeInHierarchy(); }
    // The menus that are on screen, by MenuNames value.
    std::vector<MenuNames> VisibleMenus() {
        std::vector<MenuNames> shown;
        for (size_t i = 0; i < Nav().menusList.size(); ++i)
            if (Nav().menusList[i]->activeSelf()) shown.push_back(static_cast<MenuNames>(i));
        return shown;
    }
    std::vector<SubMenuNames> VisiblePopups() {
        std::vector<SubMenuNames> shown;
        for (size_t i = 0; i < Nav().subMenusList.size(); ++i)
            if (Nav().subMenusList[i]->activeSelf()) shown.push_back(static_cast<SubMenuNames>(i));
        return shown;
    }
};

}  // namespace menus_test
