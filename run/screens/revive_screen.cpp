// Revive offer widgets: a box in the middle of the dimmed game with the
// question, the offer, the count of the countdown panel and the two answers
// side by side, the accept button in the game's orange.
#include "run/screens/revive_screen.h"

#include "run/reset_ad_script.h"
#include "run/revive_menu_manager.h"
#include "run/screens/widgets.h"

std::unique_ptr<engine::GameObject> BuildReviveScreen(ReviveScreen& out) {
    namespace colours = screens::colours;
    auto root = std::make_unique<engine::GameObject>("ReviveMenu");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->SetActive(false);
    out.root = root.get();
    ReviveMenuManager* m = out.manager = root->AddComponent<ReviveMenuManager>();
    screens::Backdrop(root.get());
    screens::Box(*root, "Frame", {0, 0}, {780, 480}, colours::kScreen);
    screens::Label(*root, "Title", "Continue?", 56, {0, 175}, {700, 80});
    screens::Label(*root, "Offer", "Watch a video to continue from the last checkpoint", 32, {0, 95}, {700, 90});
    out.yes = screens::ButtonWithCaption(*root, "Yes", "REVIVE", [m] { m->YesRevive(); }, {-170, -165}, {300, 90});
    out.no = screens::ButtonWithCaption(*root, "No", "NO THANKS", [m] { m->NoRevive(); }, {170, -165}, {300, 90},
                                        colours::kSecondary);
    // The count sits in a gold ring between the offer and the answers.
    out.countdown = screens::Panel(*root, "Countdown");
    screens::Box(*out.countdown, "Ring", {0, -20}, {120, 120}, colours::kGold);
    screens::Box(*out.countdown, "Face", {0, -20}, {104, 104}, colours::kFrame);
    out.countdownScript = out.countdown->AddComponent<ResetAdScript>();
    out.countdownText = out.countdownScript->timerText =
        screens::Label(*out.countdown, "TimerText", "4", 64, {0, -20}, {120, 120});
    out.countdownText->color = colours::kGold;
    return root;
}
