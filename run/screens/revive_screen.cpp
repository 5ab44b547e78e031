// Revive offer widgets.
#include "run/screens/revive_screen.h"

#include "run/reset_ad_script.h"
#include "run/revive_menu_manager.h"
#include "run/screens/widgets.h"

std::unique_ptr<engine::GameObject> BuildReviveScreen(ReviveScreen& out) {
    auto root = std::make_unique<engine::GameObject>("ReviveMenu");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->SetActive(false);
    out.root = root.get();
    ReviveMenuManager* m = out.manager = root->AddComponent<ReviveMenuManager>();
    screens::Label(*root, "Title", "Continue?", 56);
    screens::Label(*root, "Offer", "Watch a video to continue from the last checkpoint", 32);
    out.yes = screens::ButtonWithCaption(*root, "Yes", "REVIVE", [m] { m->YesRevive(); });
    out.no = screens::ButtonWithCaption(*root, "No", "NO THANKS", [m] { m->NoRevive(); });
    out.countdown = screens::Panel(*root, "Countdown");
    out.countdownScript = out.countdown->AddComponent<ResetAdScript>();
    out.countdownText = out.countdownScript->timerText = screens::Label(*out.countdown, "TimerText", "4", 64);
    return root;
}
