// The popups of the game, top-most first, and the button that dismisses each.
#include "content/walkthrough/popups.h"

#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/ad_overlay_screen.h"
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "run/game_over_menu_manager.h"
#include "services/promo/cross_promotion.h"

#include <initializer_list>

namespace walkthrough {

namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
const engine::GameObject* ObjectOf(const engine::Button* b) { return b ? b->gameObject() : nullptr; }

// The declining button of a popup: cancel where it has one ("NO", "NO THANKS",
// "CANCEL", "CLOSE"), else its only button ("OK").
engine::Button* Declining(const InfoPopup& p) { return p.cancel ? p.cancel : p.ok; }

struct Candidate {
    const engine::GameObject* screen;  // the popup's object; it is up when active in the hierarchy
    const char* name;
    engine::Button* dismiss;
};

bool FirstShown(std::initializer_list<Candidate> candidates, Popup& out) {
    for (const Candidate& c : candidates) {
        if (Shown(c.screen)) {
            out = {c.name, c.dismiss};
            return true;
        }
    }
    return false;
}

// The menu popup on show, as the navigator has it (one at a time).
bool MenuPopup(const MenuScene& menu, Popup& out) {
    const MainMenuManager& nav = *menu.navigator;
    if (!nav.isSubMenuVisible) return false;
    const auto shown = static_cast<size_t>(nav.currentSubMenu);
    const engine::GameObject* popup = shown < nav.subMenusList.size() ? nav.subMenusList[shown] : nullptr;
    const struct {
        SubMenuNames id;
        const char* name;
        engine::Button* dismiss;
    } popups[] = {
        {SubMenuNames::SETTING_MENU, "the settings", menu.settings.close},
        {SubMenuNames::CAR_UNLOCK_POPUP, "the vehicle unlock offer", menu.carUnlock.cancel},
        {SubMenuNames::CAR_UPGRADE_POPUP, "the upgrade offer", menu.carUpgrade.cancel},
        {SubMenuNames::OUT_OF_CASH, "the out-of-cash notice", menu.outOfCash.ok},
        {SubMenuNames::ENV_UNLOCK_POPUP, "the environment unlock offer", menu.environmentUnlock.cancel},
        {SubMenuNames::LOADING, "the loading panel", nullptr},
        {SubMenuNames::CONGRATS_POPUP, "the reward popup", menu.congrats.claim},
        {SubMenuNames::FREE_GOLD_POPUP, "the free gold offer", Declining(menu.freeGold)},
        {SubMenuNames::LEVEL_UP, "the rank-up popup", menu.levelUp.claim},
        {SubMenuNames::LEVEL_UNLOCK_POPUP, "the level unlock offer", Declining(menu.levelUnlock)},
        {SubMenuNames::NO_VIDEO_POPUP, "the no-video notice", Declining(menu.noVideo)},
        {SubMenuNames::MoreGames, "the more-games popup", Declining(menu.moreGames)},
        {SubMenuNames::viewads, "the advert curtain", nullptr},
        {SubMenuNames::UNLOCK_MODE_INFO, "the mode lock notice", Declining(menu.unlockModeInfo)},
        {SubMenuNames::UNLOCK_Mega_MODE_INFO, "the mega ramp lock notice", Declining(menu.unlockMegaModeInfo)},
        {SubMenuNames::PRIVACY_POLICY, "the privacy policy", Declining(menu.privacyPolicy)},
        {SubMenuNames::EXIT_MENU, "the exit question", Declining(menu.exitMenu)},
    };
    for (const auto& p : popups) {
        if (p.id == nav.currentSubMenu && Shown(popup)) {
            out = {p.name, p.dismiss};
            return true;
        }
    }
    return false;
}

// The run's screens that stand in front of the results or the driving, top-most first.
bool RunPopup(const gameplay::GameplayScene& run, Popup& out) {
    const HudScreen& hud = run.hud;
    const GameOverMenuManager& results = *hud.results.manager;
    return FirstShown({{results.ViewAdvertisment, "the advert curtain", nullptr},
                       {results.RateUsUI, "the rate prompt", hud.results.rateLater},
                       {results.SkipUI, "the skip question", hud.results.skipNo},
                       // Handed out on the way to the next level; driving it is the way on.
                       {results.VehicleUnlockMenu, "the new vehicle card", hud.results.driveGift},
                       {hud.revive.root, "the revive offer", hud.revive.no},
                       {hud.pauseMenu.root, "the pause menu", hud.pauseMenu.resume},
                       {ObjectOf(hud.countdown.startButton), "the mission briefing", hud.countdown.startButton}},
                      out);
}

}  // namespace

bool FindPopup(const MenuScene* menu, const gameplay::GameplayScene* run, Popup& out) {
    // The network advert's cover sits over every canvas, and house adverts are
    // made on top of whatever scene is on show.
    const auto* overlay = engine::FindObjectOfType<scenes::AdOverlayScreen>();
    const auto* house = engine::FindObjectOfType<CrossPromotion>();
    const engine::GameObject* houseClose = house ? house->gameObject()->FindChild("Dim/Close") : nullptr;
    if (FirstShown({{overlay ? overlay->panel : nullptr, "the network advert", overlay ? overlay->close : nullptr},
                    {house ? house->gameObject() : nullptr, "the house advert",
                     houseClose ? houseClose->GetComponent<engine::Button>() : nullptr}},
                   out))
        return true;
    return (menu && MenuPopup(*menu, out)) || (run && RunPopup(*run, out));
}

}  // namespace walkthrough
