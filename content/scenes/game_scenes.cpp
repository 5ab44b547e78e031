// The scene registry and the one-line report of the screen on show.
#include "content/scenes/game_scenes.h"

#include "content/scenes/menu_scene_content.h"
#include "content/scenes/progress_defaults.h"
#include "content/scenes/promo_content.h"
#include "content/scenes/splash_scene.h"
#include "menus/main_menu_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

#include <vector>

namespace scenes {

namespace {

// Collects the gameplay scenes' registrars, loads the shipped options and registers the scene
// builders with the engine; it can also describe the current screen in words. Registrars wait in
// one process-wide list, created on first use, so adding one during static initialisation works.
// RegisterGameScenes runs that list once per call, which means a registrar added afterwards has no
// effect until the next call.
std::vector<SceneRegistrar>& Registrars() {
    static std::vector<SceneRegistrar> registrars;
    return registrars;
}

// The switch has no default, so a value outside the listed menus drops through to "unknown menu".
const char* MenuName(MenuNames m) {
    switch (m) {
        case MenuNames::MAIN_MENU: return "main menu";
        case MenuNames::VEHICLE_MENU: return "garage";
        case MenuNames::MODE_SELCT_MENU: return "mode selection";
        case MenuNames::ENVIORNMENT_SELECTION: return "environment selection";
        case MenuNames::LEVEL_SELECTION: return "level selection";
    }
    return "unknown menu";
}

}  // namespace

void AddGameplaySceneRegistrar(SceneRegistrar registrar) { Registrars().push_back(std::move(registrar)); }

void ClearGameplaySceneRegistrars() { Registrars().clear(); }

// Leaves `offline` at its default of true; a caller that wants the real probe must clear it.
GameScenesOptions ShippedGameScenesOptions() {
    GameScenesOptions options;
    std::string error;
    // Failure is not fatal: the options keep their default ad settings, with a network text that
    // starts no adapter.
    if (!LoadAdServicesSettings(DefaultAdServicesFile(), options.adServices, error))
        engine::Log::Error("ad services: " + error + "; no network advert will load");
    options.defaultData = LoadDefaultData(DefaultDataFile());
    options.promotedGames = LoadPromotedGames(PromotedGamesFile());
    return options;
}

// Each builder keeps its own copy of `options`, so the caller's may go away. The copy of menuOut
// still points at the caller's MenuScene, which must outlive every build of the menu scene.
void RegisterGameScenes(const GameScenesOptions& options) {
    // The splash and the menus move slowly (popups, an orbiting garage): 30
    // frames a second draw them smoothly at half the cost of a run's 60.
    engine::SceneManager::RegisterScene(kSplashScene, [options](engine::Scene& scene) {
        // Set inside the builder, so the rate changes when the scene is built and not when it is
        // registered.
        engine::Application::SetTargetFrameRate(kMenuFrameRate);
        BuildSplashScene(scene, options);
    });
    engine::SceneManager::RegisterScene(kMenuScene, [options](engine::Scene& scene) {
        engine::Application::SetTargetFrameRate(kMenuFrameRate);
        BuildMenuScene(scene, options);
    });
    for (const SceneRegistrar& registrar : Registrars()) registrar(options);
}

std::string DescribeScreen() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    std::string line = "scene \"" + scene + "\"";
    if (scene == kMenuScene && MainMenuManager::Instance) {
        const MainMenuManager& nav = *MainMenuManager::Instance;
        line += ": " + std::string(MenuName(nav.currentMenuName));
        line += ", history of " + std::to_string(nav.menusStack.size());
        // As a size_t, a negative value becomes huge and fails the bounds check below, so one
        // comparison covers both ends of the list.
        const auto popup = static_cast<size_t>(nav.currentSubMenu);
        if (nav.isSubMenuVisible && popup < nav.subMenusList.size() && nav.subMenusList[popup])
            line += ", popup \"" + nav.subMenusList[popup]->name + "\"";
    }
    // Outside the menu test, so an advert is reported over any scene.
    if (engine::ads::AdNetwork* network = engine::ads::AdNetwork::Current(); network && network->shownAd())
        line += ", under a full-screen advert";
    return line;
}

}  // namespace scenes
