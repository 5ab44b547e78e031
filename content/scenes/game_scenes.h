// The game's scenes by name: the splash scene the game opens with, the menu
// scene "UIScene", and the gameplay scenes, which their own builders add
// through the hook below.
#pragma once

#include "content/data/default_data.h"
#include "content/data/promoted_games.h"
#include "content/scenes/ad_services.h"
#include "platform/runtime/scene.h"

#include <functional>
#include <string>

struct MenuScene;

namespace scenes {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "UIScene";
// Frames a second a window draws the splash and the menus at (a run: 60).
inline constexpr int kMenuFrameRate = 30;

struct GameScenesOptions {
    // The connectivity probe fails at once instead of reaching out (headless
    // runs, tests, a developer's machine with no network).
    bool offline = true;
    AdServicesSettings adServices;
    content::DefaultData defaultData;      // a new player's record
    content::PromotedGames promotedGames;  // house adverts and promotion links
    // Filled with the menu scene's handles each time "UIScene" is built (tools and tests).
    MenuScene* menuOut = nullptr;
};

// ---- Hook for the gameplay scenes ----------------------------------------
// The builders of "MegaRampLevels_New", "EndlessMode" and "Sky_Stunts_Levels"
// add a registrar here before RegisterGameScenes runs; each registrar calls
// engine::SceneManager::RegisterScene for its scenes. Until one is added the
// menus can be browsed but choosing a level loads nothing.
using SceneRegistrar = std::function<void(const GameScenesOptions&)>;
void AddGameplaySceneRegistrar(SceneRegistrar registrar);
void ClearGameplaySceneRegistrars();

// The options with the data files shipped with the game (ad services,
// default data, promoted games); what cannot be read is logged and replaced
// as each loader says.
GameScenesOptions ShippedGameScenesOptions();

// Registers every scene of the game with the current engine. The splash scene
// is the one to load first.
void RegisterGameScenes(const GameScenesOptions& options);

// What the player is looking at, in a line: the scene, and in the menu scene
// the menu and the popup on screen and a full-screen advert over them.
std::string DescribeScreen();

}  // namespace scenes
