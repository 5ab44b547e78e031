// The title screen: play, settings and the main menu's actions and links.
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"

using namespace menu_widgets;

// Lays out the title screen and binds each button straight to one navigator operation, so the
// screen has no behaviour of its own here. Besides returning the handles, it fills the navigator's
// fields for the gold label, the promotion icon and the notice, which lets the navigator update
// those widgets later. The navigator must outlive the buttons, since their handlers keep its
// pointer.
MainMenuScreen BuildMainMenu(engine::GameObject* canvas, MainMenuManager* nav) {
    MainMenuScreen s;
    s.root = Panel(canvas, "MainMenu");
    Label(s.root, "Title", "MEGA RAMP STUNTS", {0, 250}, {800, 100}, 64);
    s.gold = Label(s.root, "Gold", "0", {520, 320}, {200, 50});
    s.play = MakeButton(s.root, "Play", "PLAY", {0, 60}, [nav] { nav->StartMenuDrive(); }, {360, 110});
    // The action buttons form two rows at y -120 and -240, in columns 280 apart from -420 to 420.
    s.settings = MakeButton(s.root, "Settings", "SETTINGS", {-420, -120}, [nav] { nav->openSettings(); });
    s.freeGold = MakeButton(s.root, "FreeGold", "FREE GOLD", {-140, -120}, [nav] { nav->AdGold(); });
    s.moreGames = MakeButton(s.root, "MoreGames", "MORE GAMES", {140, -120}, [nav] { nav->Openmoregames(); });
    s.rateUs = MakeButton(s.root, "RateUs", "RATE US", {420, -120}, [nav] { nav->RateUs(); });
    s.share = MakeButton(s.root, "Share", "SHARE", {-420, -240}, [nav] { nav->shareText(); });
    s.leaderboard = MakeButton(s.root, "Leaderboard", "LEADERBOARD", {-140, -240}, [nav] { nav->ShowLeaderBoard(); });
    s.privacyPolicy =
        MakeButton(s.root, "PrivacyPolicy", "PRIVACY POLICY", {140, -240}, [nav] { nav->PrivacyPolicyGame(); });
    s.exit = MakeButton(s.root, "Exit", "EXIT", {420, -240}, [nav] { nav->OpenExitMenu(); });
    s.facebook = MakeButton(s.root, "Facebook", "FB", {-560, 320}, [nav] { nav->FB(); }, {80, 80});
    s.youtube = MakeButton(s.root, "Youtube", "YOUTUBE", {-440, 320}, [nav] { nav->youtubeSub(); }, {120, 80});

    // The house-advert icon; its picture is the promoted game's.
    engine::GameObject* icon = Group(s.root, "PromoIcon", {540, 60}, {160, 160});
    s.promo = MakeButton(icon, "Promo", "", {0, 0}, [nav] { nav->PromoteGame(); }, {160, 160});
    // The navigator gets the group and the picture separately: the group can be hidden as a whole,
    // while the image is where the promoted game's picture goes.
    nav->promoIcon = icon;
    nav->promoImage = s.promo->gameObject()->GetComponent<engine::Image>();
    nav->PlayerGoldText.push_back(s.gold);

    // The notice after share or leaderboard, at the foot of the screen.
    engine::Image* notice = Picture(s.root, "Notice", "ui/panel", {0, -322}, {900, 56});
    // The notice is only for reading, so neither its panel nor its text may take taps from what
    // lies beneath.
    notice->raycastTarget = false;
    s.notice = Label(notice->gameObject(), "Text", "", {0, 0}, {880, 50}, 24);
    s.notice->raycastTarget = false;
    // Hidden at first; the text is a child of the panel, so showing or hiding the panel is enough
    // for both.
    notice->gameObject()->SetActive(false);
    nav->notice = notice->gameObject();
    nav->noticeText = s.notice;
    return s;
}
