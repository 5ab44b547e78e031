// The whole game booted headless the way the main program boots it: a fresh
// data folder, the game's engine systems in their order, the game's scenes,
// and the splash scene loaded first. Helpers step frames (with a little real
// time for the ad network's thread), tap buttons and read what is on screen.
#pragma once

#include "content/scenes/ad_services.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/game_systems.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "menus/out_of_cash_menu.h"
#include "menus/screens/menu_scene.h"
#include "platform/io/device/device_info.h"
#include "platform/io/device/open_address.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ads_manager.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace scenes_test {

class GameTest : public ::testing::Test {
protected:
    TempFolder dir;
    scenes::GameScenesOptions options;
    MenuScene menu;
    std::unique_ptr<engine::Engine> engine;
    scenes::GameSystems systems;
    std::vector<std::string> opened;  // addresses handed to the device

    void SetUp() override {
        engine::SetPersistentDataPath(dir.path());
        engine::SystemInfo::SetOverride(engine::DeviceInfo{8192, 2048, "Linux test", 0.9f});
        engine::SetOpenUrlHandler([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        MainMenuManager::isGoToGrage = MainMenuManager::isgotolevel = MainMenuManager::isRankUp = false;
        OutOfCashMenu::isCarBuy = OutOfCashMenu::isCashShort = false;
        AdConstants::limitAds = AdConstants::isLowEndDevice = AdConstants::sawCompleteRewardedAd = false;
        AdsManager::isUnLockLevel = AdsManager::isRevive = AdsManager::TryVehicle = false;
        MConstants::ISNATIVE_AD_LOADED = false;
        test_support::LogCapture log;
        options = scenes::ShippedGameScenesOptions();
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "a data file of the game cannot be read";
        options.offline = true;
        options.menuOut = &menu;
    }

    void TearDown() override {
        engine.reset();
        scenes::ClearGameplaySceneRegistrars();
        engine::SetOpenUrlHandler(nullptr);
        engine::SystemInfo::SetOverride(std::nullopt);
        engine::SetPersistentDataPath("");
    }

    // Builds the engine like the game does (`render` picks the backend) and
    // opens the splash scene.
    void Boot(engine::RenderOptions render = Headless()) {
        engine = std::make_unique<engine::Engine>();
        systems = scenes::AddGameSystems(*engine, render, options.adServices);
        systems.input->pollPlatform = !systems.render->headless();
        engine::Random::InitState(11);
        scenes::RegisterGameScenes(options);
        engine::SceneManager::LoadScene(scenes::kSplashScene);
        engine->RunFrames(1);
    }

    static engine::RenderOptions Headless() {
        engine::RenderOptions o;
        o.backend = engine::RenderBackendKind::Null;
        o.imgui = false;  // nothing is drawn headless; the widgets keep their state
        return o;
    }

    std::string SceneName() const { return engine::SceneManager::GetActiveScene().name(); }

    // Boots and waits for the splash's hand-over to the menus.
    void BootIntoMenus(engine::RenderOptions render = Headless()) {
        Boot(render);
        ASSERT_TRUE(engine->RunUntil([this] { return SceneName() == scenes::kMenuScene; }, 5 * 60));
        engine->RunFrames(2);
        ASSERT_NE(MainMenuManager::Instance, nullptr);
    }

    // Frames of 1/60 s until `done`, sleeping a little between them so the ad
    // network's thread gets real time too; false when `maxSeconds` of real time pass.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (std::chrono::steady_clock::now() < end) {
            engine->Frame(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Steps frames for about `seconds` of real time.
    void StepRealSeconds(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        StepUntil([end] { return std::chrono::steady_clock::now() >= end; }, seconds + 5);
    }

    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is not on screen";
        button->Click();
    }

    MainMenuManager& Nav() { return *MainMenuManager::Instance; }
    PlayerDataSerializeable& Record() { return *PlayerDataController::Instance->playerData; }
    bool PopupShown(SubMenuNames popup) {
        return Nav().isSubMenuVisible && Nav().currentSubMenu == popup &&
               Nav().subMenusList[static_cast<size_t>(popup)]->activeSelf();
    }
};

}  // namespace scenes_test
