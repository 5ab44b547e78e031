// Assembly of the menu scene: the navigator, its menus and popups in index
// order, the reserved popup slots, and the garage stage.
#include "menus/screens/menu_scene.h"

#include "menus/main_menu_manager.h"
#include "menus/mode_selection_menu.h"
#include "menus/screens/widgets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

// Builds the navigator and its whole tree, then returns the detached root, which the caller owns;
// the pointers in out are valid only while that root lives. Screens are made first, because
// several popups need a finished garage, environment menu, level menu or mode menu. The navigator
// then receives two lists whose positions serve as the menu and popup numbers, so their order is
// part of the contract.
std::unique_ptr<engine::GameObject> BuildMenuNavigator(const MenuSceneSetup& setup, MenuScene& out) {
    auto root = std::make_unique<engine::GameObject>("MenuNavigator");
    MainMenuManager* nav = root->AddComponent<MainMenuManager>();
    // These fields must be filled while the tree is still detached, as the templates are used on
    // attaching. The picture list is needed even sooner, because BuildExitMenu reads it.
    nav->PlayerData = setup.playerDataTemplate;
    nav->adsManager = setup.adsManagerTemplate;
    nav->promoSpriteList = setup.promoSpriteList;
    out.navigator = nav;

    engine::GameObject* canvas = root->CreateChild("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    // The stage is a sibling of the canvas, so the 3D models stay out of the interface's layout.
    engine::GameObject* stage = root->CreateChild("GarageStage");

    out.main = BuildMainMenu(canvas, nav);
    out.garage = BuildGarage(canvas, stage, nav, setup.vehicles, setup.offRoadGarage, setup.vehicleNames);
    out.modes = BuildModeSelection(canvas, nav);
    out.environments = BuildEnvironmentSelection(canvas, nav, setup.environments, setup.environmentNames);
    out.levels = BuildLevelSelection(canvas, nav, setup.levels);
    // The position is the menu's number: main is 0, garage 1, modes 2, environments 3 and levels
    // 4. An entry inserted in the middle would shift all that follow.
    nav->menusList = {out.main.root, out.garage.root, out.modes.root, out.environments.root, out.levels.root};

    out.settings = BuildSettingsPopup(canvas, nav);
    // One builder serves both popups; the last argument selects buying (false) or upgrading
    // (true).
    out.carUnlock = BuildCarUnlockPopup(canvas, nav, out.garage, false);
    out.carUpgrade = BuildCarUnlockPopup(canvas, nav, out.garage, true);
    out.outOfCash = BuildOutOfCashPopup(canvas, nav);
    out.environmentUnlock = BuildEnvironmentUnlockPopup(canvas, nav, out.environments.menu);
    out.loading = BuildLoadingPanel(canvas, "Loading", true);
    out.congrats = BuildCongratsPopup(canvas, nav);
    out.freeGold = BuildFreeGoldPopup(canvas, nav);
    out.levelUp = BuildLevelUpPopup(canvas, nav);
    out.levelUnlock = BuildLevelUnlockPopup(canvas, nav, out.levels.menu);
    out.noVideo = BuildNoVideoPopup(canvas, nav);
    out.moreGames = BuildMoreGamesPopup(canvas, nav);
    out.viewAds = BuildAdCurtain(canvas);
    out.unlockModeInfo = BuildUnlockModeInfo(canvas, nav);
    // The level is read once here, so a later change to the mode menu's value does not alter the
    // popup's text.
    out.unlockMegaModeInfo = BuildUnlockMegaModeInfo(canvas, nav, out.modes.menu->megaRampUnlockLevel);
    out.privacyPolicy = BuildPrivacyPolicy(canvas, nav);
    out.exitMenu = BuildExitMenu(canvas, nav);

    // These fifteen roots take numbers 0 to 14, which is why the reserved slots have to follow
    // directly.
    nav->subMenusList = {out.settings.root,   out.carUnlock.root,   out.carUpgrade.root, out.outOfCash.root,
                         out.environmentUnlock.root, out.loading.root, out.congrats.root, out.freeGold.root,
                         out.levelUp.root,    out.levelUnlock.root, out.noVideo.root,    out.moreGames.root,
                         out.viewAds.root,    out.unlockModeInfo.root, out.unlockMegaModeInfo.root};
    // Slots 15 to 18 are reserved numbers that are never shown.
    for (int reserved = 15; reserved <= 18; ++reserved) {
        // Real inactive objects stand in these places rather than null pointers, so code that
        // walks the list finds an object at each index.
        engine::GameObject* slot = menu_widgets::Group(canvas, "Reserved" + std::to_string(reserved));
        slot->SetActive(false);
        nav->subMenusList.push_back(slot);
    }
    // After the four reserved entries the privacy policy lands on 19 and the exit question on 20.
    nav->subMenusList.push_back(out.privacyPolicy.root);
    nav->subMenusList.push_back(out.exitMenu.root);
    return root;
}
