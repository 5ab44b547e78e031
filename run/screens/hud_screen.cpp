// Race HUD widgets.
#include "run/screens/hud_screen.h"

#include "effects/ui_effects_controller.h"
#include "menus/boot/loading.h"
#include "platform/ui/canvas.h"
#include "run/hud_menu_manager.h"
#include "run/ready_to_go.h"
#include "run/screens/widgets.h"
#include "run/timer.h"

using screens::Label;
using screens::Panel;

std::unique_ptr<engine::GameObject> BuildHudScreen(HudScreen& out) {
    auto root = std::make_unique<engine::GameObject>("HUD");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    out.root = root.get();
    HudMenuManager* hud = out.hud = root->AddComponent<HudMenuManager>();

    out.timer = root->AddComponent<Timer>();
    out.clock = out.timer->timerLabel = Label(*root, "Clock", "00 : 00", 40);

    out.health = hud->PlayerHealth = screens::Picture(*root, "HealthBar", "health");
    out.health->type = engine::Image::Type::Filled;

    engine::GameObject* assist = root->CreateChild("AutoAssist");
    assist->AddComponent<engine::RectTransform>()->sizeDelta = {200, 60};
    out.autoAssist = hud->autoAssist = assist->AddComponent<engine::Toggle>();
    Label(*assist, "Caption", "AUTO ASSIST", 24);
    out.autoAssist->onValueChanged.AddListener([hud](bool) { hud->OnToggleAutoAssist(); });

    engine::GameObject* popups = root->CreateChild("Popups");
    popups->AddComponent<engine::RectTransform>()->Stretch();
    out.popups = popups->AddComponent<UIEffectsController>();
    out.popups->checkPointImage = screens::Picture(*popups, "CheckPointImage", "checkpoint");
    Label(*out.popups->checkPointImage->gameObject(), "Text", "CHECKPOINT", 40);
    out.checkPointBadge = out.popups->checkPointImage->gameObject();
    out.checkPointBadge->SetActive(false);
    out.popups->wowImage = screens::Picture(*popups, "WowImage", "wow");
    Label(*out.popups->wowImage->gameObject(), "Text", "WOW!", 48);
    out.jumpBadge = out.popups->wowImage->gameObject();
    out.jumpBadge->SetActive(false);

    out.winScreenFx = hud->winScreenFx = Panel(*root, "WinScreenFx", false);
    Label(*out.winScreenFx, "Text", "YOU WIN!", 72);
    hud->CameraTutorial = Panel(*root, "CameraTutorial", false);
    Label(*hud->CameraTutorial, "Text", "Drag to look around", 32);
    hud->BlackCurtain = Panel(*root, "BlackCurtain", false);
    hud->BlackCurtain->AddComponent<engine::Image>()->color = engine::Color::black();

    root->AddChild(BuildCountdownScreen(out.countdown));
    engine::GameObject* pauseMenu = root->AddChild(BuildPauseScreen(out.pauseMenu));
    out.pause = screens::ButtonWithCaption(*root, "PauseButton", "II", [pauseMenu] { pauseMenu->SetActive(true); });
    out.countdown.ready->gameplayButtons.push_back(out.pause->gameObject());

    root->AddChild(BuildResultsScreen(out.results));
    hud->gameOverMenu = out.results.root;
    root->AddChild(BuildReviveScreen(out.revive));
    hud->reviveMenu = out.revive.root;

    out.loading = hud->loading = Panel(*root, "Loading", false);
    Label(*out.loading, "Text", "Loading...", 48);
    auto* loading = out.loading->AddComponent<Loading>();
    loading->hint = Label(*out.loading, "RaceHint", "Use nitro on the straights to get ahead!", 28)->gameObject();
    loading->hints.push_back(Label(*out.loading, "Hint1", "Collect every star for the best result!", 28));
    loading->hints.push_back(Label(*out.loading, "Hint2", "Land straight to keep your speed!", 28));
    loading->CustomNativeAd = Panel(*out.loading, "CustomNativeAd", false);
    return root;
}
