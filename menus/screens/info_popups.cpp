// The informational popups of the menu scene: free gold offer, level unlock
// offer, no video, more games, the advert curtain, mode lock information,
// privacy policy and the exit question.
#include "menus/level_selection_menu_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/popup_frame.h"
#include "menus/screens/widgets.h"
#include "menus/services_bridge.h"
#include "platform/ui/rect_transform.h"
#include "services/promo/promo_button.h"
#include "services/promo/promo_click_controller.h"

using namespace menu_widgets;

namespace {

// Composes simple popups: PopupFrame makes the panel with its title and message, each builder adds
// buttons, and the handles come back in an InfoPopup. Handlers capture the navigator and call its
// operations, closing through CloseSubMenu, so the navigator must outlive the popups. Where a
// popup has one plain closing button, this helper takes the struct by value, stores the button in
// cancel and returns the completed copy, leaving ok null even when the caption reads OK.
InfoPopup WithClose(InfoPopup p, MainMenuManager* nav, const std::string& caption = "CLOSE") {
    p.cancel = MakeButton(p.root, "Close", caption, {0, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

}  // namespace

InfoPopup BuildFreeGoldPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    InfoPopup p = PopupFrame(canvas, "FreeGold", "FREE GOLD", "Watch a video to earn free gold!");
    // The popup closes first, so a "no video" popup that follows is not closed with it.
    p.ok = MakeButton(p.root, "Watch", "WATCH", {-150, -160}, [nav] {
        nav->CloseSubMenu();
        // Without an advert service the pointer is null, and the tap then does nothing more than
        // close the popup.
        if (MenuAdsService* ads = MenuServices::Ads()) {
            // The flags are set before the video is requested, so values left by an earlier
            // request are overwritten first.
            ads->SetRewardFlags(false, false, false);
            ads->ShowRewardedAdd();
        }
    });
    p.cancel = MakeButton(p.root, "Close", "NO THANKS", {150, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

InfoPopup BuildLevelUnlockPopup(engine::GameObject* canvas, MainMenuManager* nav, LevelSelectionMenuManager* levels) {
    InfoPopup p = PopupFrame(canvas, "LevelUnlock", "UNLOCK LEVEL", "Watch a video to unlock the next level!");
    p.ok = MakeButton(p.root, "Watch", "WATCH", {-150, -160}, [nav, levels] {
        // Closing comes before the unlock for the same reason as in the free gold popup: a popup
        // opened by the call below would otherwise be the one that gets closed.
        nav->CloseSubMenu();
        levels->UnlockLevelButtonClik();
    });
    p.cancel = MakeButton(p.root, "Close", "NO THANKS", {150, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

InfoPopup BuildNoVideoPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    return WithClose(PopupFrame(canvas, "NoVideo", "NO VIDEO AVAILABLE", "No video is available right now. Please try again later."),
                     nav, "OK");
}

InfoPopup BuildMoreGamesPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    InfoPopup p = PopupFrame(canvas, "MoreGames", "MORE GAMES", "");
    // The maker's other games by application id; the content pass authors the list.
    const char* games[][2] = {{"Bike Stunts", "com.velmora.bikestunts"}, {"Sky Tracks", "com.velmora.skytracks"}};
    // The start and the step suit exactly two buttons: 300 wide at -170 and 170, they are centred
    // with a gap of 40. A third entry would land at 510, so a longer list needs a new start and
    // step.
    float x = -170;
    for (auto& game : games) {
        // The handler keeps its own copy of the id, because the loop's reference and the local
        // array are gone by the time of a tap.
        std::string id = game[1];
        MakeButton(p.root, std::string("Game_") + game[1], game[0], {x, 55}, [nav, id] { nav->MoreGames(id); },
                   {300, 120});
        x += 340;
    }
    // Below them, one of the maker's games by its wide picture.
    engine::Button* wide = MakeButton(p.root, "PromoButton", "", {0, -55}, nullptr, {320, 80});
    p.promoButton = wide->gameObject()->AddComponent<PromoButton>();
    p.promoButton->RectangleIcon = true;
    p.promoButton->button = wide;
    p.promoButton->myIconImage = wide->gameObject()->GetComponent<engine::Image>();
    return WithClose(p, nav);
}

InfoPopup BuildAdCurtain(engine::GameObject* canvas) {
    // The curtain has no buttons, so ok and cancel stay null and the player has no control on it
    // for closing it; code has to do that.
    InfoPopup p = PopupFrame(canvas, "ViewAds", "", "LOADING AD...");
    return p;
}

InfoPopup BuildUnlockModeInfo(engine::GameObject* canvas, MainMenuManager* nav) {
    return WithClose(PopupFrame(canvas, "UnlockModeInfo", "MODE LOCKED", "Unlock more levels to open this mode."), nav,
                     "OK");
}

InfoPopup BuildUnlockMegaModeInfo(engine::GameObject* canvas, MainMenuManager* nav, int megaRampUnlockLevel) {
    // The text counts the levels to unlock, one fewer than the level number passed in: a value of
    // 11 reads "Unlock 10 levels".
    return WithClose(PopupFrame(canvas, "UnlockMegaModeInfo", "MEGA RAMP LOCKED",
                                "Unlock " + std::to_string(megaRampUnlockLevel - 1) +
                                    " levels over all modes to open MEGA RAMP."),
                     nav, "OK");
}

InfoPopup BuildPrivacyPolicy(engine::GameObject* canvas, MainMenuManager* nav) {
    return WithClose(PopupFrame(canvas, "PrivacyPolicy", "PRIVACY POLICY",
                                "The game keeps your progress on this device only. Adverts and anonymous usage "
                                "reports help us improve the game."),
                     nav);
}

InfoPopup BuildExitMenu(engine::GameObject* canvas, MainMenuManager* nav) {
    InfoPopup p = PopupFrame(canvas, "ExitMenu", "EXIT", "Do you really want to leave the game?");
    // Moves the message up to make room for the link. At a height of 60 it spans 75 to 135, and
    // the link group below spans -85 to 55, which leaves a gap of 20.
    if (auto* rect = p.message->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0, 105};
        rect->sizeDelta = {680, 60};
    }
    // A promoted game the player has not opened yet; the link hides once
    // every game has been opened.
    engine::GameObject* link = Group(p.root, "PromoLink", {0, -15}, {640, 140});
    p.promoLink = link->AddComponent<PromoClickController>();
    // Takes the navigator's list as it is now, so the navigator must have its pictures before this
    // builder runs.
    p.promoLink->promoSpriteList = nav->promoSpriteList;
    PromoClickController* controller = p.promoLink;
    engine::Button* picture =
        MakeButton(link, "Picture", "", {-200, 0}, [controller] { controller->PromoteGame(); }, {130, 130});
    p.promoLink->promoImage = picture->gameObject()->GetComponent<engine::Image>();
    // The caption is a child of the picture, so it hides along with it. Its offset of 270 from the
    // picture at -200 puts its centre at 70 within the link.
    Label(picture->gameObject(), "Caption", "BEFORE YOU GO, TRY THIS GAME!", {270, 0}, {380, 60}, 24);
    p.ok = MakeButton(p.root, "Yes", "YES", {-150, -160}, [nav] { nav->QuitGame(); });
    p.cancel = MakeButton(p.root, "No", "NO", {150, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}
