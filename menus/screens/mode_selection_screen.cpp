// The mode selection screen: six mode buttons and the lock overlays over five of them.
#include "menus/main_menu_manager.h"
#include "menus/mode_selection_menu.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"
#include "platform/ui/rect_transform.h"
#include "services/promo/promo_button.h"

#include <string>

using namespace menu_widgets;

ModeSelectionScreen BuildModeSelection(engine::GameObject* canvas, MainMenuManager* nav) {
    ModeSelectionScreen s;
    s.root = Panel(canvas, "ModeSelection");
    auto* menu = s.root->AddComponent<ModeSelectionMenu>();
    s.menu = menu;
    Label(s.root, "Title", "SELECT MODE", {0, 300}, {600, 70}, 48);
    s.back = MakeButton(s.root, "Back", "BACK", {-560, 320}, [nav] { nav->handleBackMenu(); }, {140, 70});

    // Button ids 1 to 6 in screen order; the id is not the mode's number.
    const char* captions[] = {"FREE", "LEVEL", "STUNT MODE", "MULTIPLAYER", "CHALLENGE MODE", "MEGA RAMP"};
    const engine::Vec2 places[] = {{-400, 100}, {0, 100}, {400, 100}, {-400, -150}, {0, -150}, {400, -150}};
    for (int id = 1; id <= 6; ++id) {
        s.modeButtons.push_back(MakeButton(s.root, std::string("Mode") + std::to_string(id), captions[id - 1],
                                           places[id - 1], [menu, id] { menu->SelectMode(id); }, {340, 200}));
    }
    // A lock overlay covers its mode's button and catches its taps.
    // Its padlock says it is locked; its caption names the mode and, once
    // the screen opens, how to open it, below the padlock.
    auto overlay = [&](int id, const char* name, std::function<void()> onTap) {
        engine::Button* lock =
            MakeButton(s.root, name, captions[id - 1], places[id - 1], std::move(onTap), {340, 200});
        lock->gameObject()->GetComponent<engine::Image>()->sprite = "ui/mode_lock";
        engine::GameObject* caption = lock->gameObject()->FindChild("Caption");
        caption->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -22};
        caption->GetComponent<engine::Text>()->fontSize = 26;
        return lock;
    };
    s.freeLock = overlay(1, "FreeModeLock", [menu] { menu->showEndlessLockInfo(); });
    s.stuntLock = overlay(3, "StuntModeLock", [menu] { menu->showEndlessLockInfo(); });
    s.raceLock = overlay(4, "MultiPlayerLock", [menu] { menu->showEndlessLockInfo(); });
    s.challengeLock = overlay(5, "ChallengeModeLock", [menu] { menu->showEndlessLockInfo(); });
    s.megaRampLock = overlay(6, "MegaRampLock", [menu] { menu->showMegaRampLockInfo(); });
    menu->FreeModeLock = s.freeLock->gameObject();
    menu->stuntModeLock = s.stuntLock->gameObject();
    menu->multiPlayerLock = s.raceLock->gameObject();
    menu->challengeMode = s.challengeLock->gameObject();
    menu->MegaRampLock = s.megaRampLock->gameObject();
    for (engine::Button* lock : {s.stuntLock, s.raceLock, s.challengeLock, s.megaRampLock, s.freeLock})
        s.lockCaptions.push_back(lock->gameObject()->FindChild("Caption")->GetComponent<engine::Text>());
    menu->stuntLockText = s.lockCaptions[0];
    menu->multiPlayerLockText = s.lockCaptions[1];
    menu->challengeLockText = s.lockCaptions[2];
    menu->MegaRampLockText = s.lockCaptions[3];
    menu->FreeModeLockText = s.lockCaptions[4];

    // A small promotion button in the top corner: one of the maker's games,
    // a new one 2 s after each tap.
    engine::Button* promo = MakeButton(s.root, "PromoButton", "", {545, 280}, nullptr, {110, 110});
    s.promo = promo->gameObject()->AddComponent<PromoButton>();
    s.promo->button = promo;
    s.promo->myIconImage = promo->gameObject()->GetComponent<engine::Image>();
    Label(promo->gameObject(), "Caption", "TRY THIS GAME", {0, -72}, {160, 30}, 18);
    return s;
}
