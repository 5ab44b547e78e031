// The menu scene's navigator with every menu and popup, in the order of
// MenuNames and SubMenuNames, under one canvas; the garage's models on a 3D
// stage beside it. Built detached: the caller attaches it to the scene, which
// creates the progress store and the advert services if they are missing.
#pragma once

#include "core/m_constants.h"
#include "menus/screens/menu_screens.h"
#include "platform/runtime/game_object.h"

#include <memory>
#include <string>
#include <vector>

struct MenuSceneSetup {
    engine::Prefab playerDataTemplate;  // the progress store's template
    engine::Prefab adsManagerTemplate;  // the advert services' template; may be empty
    int vehicles = 5;
    int environments = 3;
    int levels = MConstants::MAX_LEVELS;
    std::vector<std::string> vehicleNames;      // as the garage shows them; vehicle n at n - 1
    std::vector<std::string> environmentNames;  // as the tiles show them; environment n at n - 1
    bool offRoadGarage = false;  // the in-place garage instead of the driving-off one
    // Pictures of the promoted games; the game with id n uses entry n - 1.
    std::vector<std::string> promoSpriteList;
};

struct MenuScene {
    MainMenuManager* navigator = nullptr;
    MainMenuScreen main;
    GarageScreen garage;
    ModeSelectionScreen modes;
    EnvironmentSelectionScreen environments;
    LevelSelectionScreen levels;
    SettingsPopup settings;
    PricePopup carUnlock, carUpgrade, environmentUnlock;
    OutOfCashPopup outOfCash;
    LoadingPopup loading;
    RewardPopup congrats, levelUp;
    InfoPopup freeGold, levelUnlock, noVideo, moreGames, viewAds, unlockModeInfo, unlockMegaModeInfo, privacyPolicy,
        exitMenu;
};

std::unique_ptr<engine::GameObject> BuildMenuNavigator(const MenuSceneSetup& setup, MenuScene& out);
