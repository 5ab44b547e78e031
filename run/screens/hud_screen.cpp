// Race HUD widgets. The top of the screen is the HUD's: the pause button in
// the top left corner with the race place and lap under it, the clock at the
// top centre, the health bar and the
// auto-assist switch in the top right, left of the reset button that the
// scene's content puts in that corner. The bottom corners are left to the
// driving controls; the speedometer sits between them at the bottom centre. Pop-ups come in under the clock; the end screens, the
// pause menu and the loading panel cover the whole screen.
#include "run/screens/hud_screen.h"

#include "effects/ui_effects_controller.h"
#include "menus/boot/loading.h"
#include "platform/ui/canvas.h"
#include "run/drive_controls_cover.h"
#include "run/hud_menu_manager.h"
#include "run/hud_readouts.h"
#include "run/pause_key.h"
#include "run/ready_to_go.h"
#include "run/screens/widgets.h"
#include "run/timer.h"

#include <algorithm>
#include <string>

using screens::Anchor;
using screens::Label;
using screens::Panel;
namespace colours = screens::colours;

namespace {

constexpr engine::Vec2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1}, kBottomCentre{0.5f, 0};
// The reset button takes the top right corner (90 units wide, 55 in from the
// edge); the HUD's own widgets there keep left of it.
constexpr float kRightMargin = 180;

void BuildClock(engine::GameObject& root, HudScreen& out) {
    engine::Image* back = screens::Box(root, "ClockBack", {0, 0}, {0, 0});
    Anchor(back->gameObject(), kTopCentre, {0, -12}, {240, 66});
    out.timer = root.AddComponent<Timer>();
    out.clock = out.timer->timerLabel = Label(root, "Clock", "00 : 00", 40);
    Anchor(out.clock->gameObject(), kTopCentre, {0, -12}, {240, 66});
}

// The speed in big figures over "KM/H", low in the middle where the eye
// falls between the thumbs.
void BuildSpeedometer(engine::GameObject& root, HudScreen& out) {
    engine::GameObject* box = screens::Box(root, "Speedometer", {0, 0}, {0, 0})->gameObject();
    Anchor(box, kBottomCentre, {0, 14}, {200, 104});
    out.speedometer = out.readouts->speedLabel = Label(*box, "Speed", "0", 60, {0, 12}, {200, 70});
    Label(*box, "Unit", "KM/H", 22, {0, -34}, {200, 30})->color = colours::kGold;
}

// In a race, the place ("2/3") and the lap ("LAP 1/2") under the pause button.
void BuildRaceStanding(engine::GameObject& root, HudScreen& out) {
    out.placeBox = out.readouts->raceBox = screens::Box(root, "RacePlace", {0, 0}, {0, 0})->gameObject();
    Anchor(out.placeBox, kTopLeft, {16, -100}, {168, 64});
    Label(*out.placeBox, "Caption", "POS", 20, {-52, 0}, {60, 30})->color = colours::kGold;
    out.place = out.readouts->placeLabel = Label(*out.placeBox, "Place", "1/1", 42, {22, 0}, {110, 60});
    out.placeBox->SetActive(false);
    out.lapBox = out.readouts->lapBox = screens::Box(root, "RaceLap", {0, 0}, {0, 0})->gameObject();
    Anchor(out.lapBox, kTopLeft, {16, -172}, {168, 50});
    out.lap = out.readouts->lapLabel = Label(*out.lapBox, "Lap", "LAP 1/1", 30, {0, 0}, {160, 46});
    out.lapBox->SetActive(false);
}

void BuildHealthBar(engine::GameObject& root, HudScreen& out) {
    engine::Text* caption = Label(root, "HealthCaption", "HEALTH", 22);
    Anchor(caption->gameObject(), kTopRight, {-kRightMargin - 224, -14}, {100, 32});
    engine::Image* back = screens::Box(root, "HealthBack", {0, 0}, {0, 0});
    Anchor(back->gameObject(), kTopRight, {-kRightMargin, -14}, {224, 32});
    out.health = out.hud->PlayerHealth = screens::Picture(root, "HealthBar", "health", {0, 0}, {0, 0}, colours::kHealth);
    out.health->raycastTarget = false;
    out.health->type = engine::Image::Type::Filled;
    out.health->fillMethod = engine::Image::FillMethod::Horizontal;
    out.health->fillOrigin = engine::Image::Left;
    Anchor(out.health->gameObject(), kTopRight, {-kRightMargin - 5, -19}, {214, 22});
}

void BuildAutoAssist(engine::GameObject& root, HudScreen& out) {
    HudMenuManager* hud = out.hud;
    engine::GameObject* assist = root.CreateChild("AutoAssist");
    assist->AddComponent<engine::RectTransform>();
    Anchor(assist, kTopRight, {-kRightMargin, -58}, {224, 56});
    assist->AddComponent<engine::Image>()->color = colours::kPanel;
    out.autoAssist = hud->autoAssist = assist->AddComponent<engine::Toggle>();
    // The box at the right end is ticked while the assist is on.
    screens::Box(*assist, "CheckBack", {84, 0}, {40, 40}, colours::kSecondary);
    engine::Image* check = screens::Box(*assist, "Checkmark", {84, 0}, {28, 28}, colours::kCheck);
    out.autoAssist->graphic = check;
    Label(*assist, "Caption", "AUTO ASSIST", 24, {-24, 0}, {176, 56});
    out.autoAssist->onValueChanged.AddListener([hud](bool) { hud->OnToggleAutoAssist(); });
}

void BuildPopups(engine::GameObject& root, HudScreen& out) {
    engine::GameObject* popups = root.CreateChild("Popups");
    popups->AddComponent<engine::RectTransform>()->Stretch();
    out.popups = popups->AddComponent<UIEffectsController>();
    out.popups->checkPointImage =
        screens::Picture(*popups, "CheckPointImage", "checkpoint", {0, 200}, {380, 80}, colours::kPanel);
    out.popups->checkPointImage->raycastTarget = false;
    Label(*out.popups->checkPointImage->gameObject(), "Text", "CHECKPOINT", 40, {0, 0}, {380, 80})->color =
        colours::kHealth;
    out.checkPointBadge = out.popups->checkPointImage->gameObject();
    out.checkPointBadge->SetActive(false);
    out.popups->wowImage = screens::Picture(*popups, "WowImage", "wow", {0, 110}, {280, 100}, colours::kButton);
    out.popups->wowImage->raycastTarget = false;
    Label(*out.popups->wowImage->gameObject(), "Text", "WOW!", 48, {0, 0}, {280, 100});
    out.jumpBadge = out.popups->wowImage->gameObject();
    out.jumpBadge->SetActive(false);
}

void BuildOverlays(engine::GameObject& root, HudScreen& out) {
    HudMenuManager* hud = out.hud;
    out.winScreenFx = hud->winScreenFx = Panel(root, "WinScreenFx", false);
    screens::Box(*out.winScreenFx, "Banner", {0, 180}, {1280, 130});
    Label(*out.winScreenFx, "Text", "YOU WIN!", 72, {0, 180}, {800, 120})->color = colours::kGold;
    hud->CameraTutorial = Panel(root, "CameraTutorial", false);
    screens::Box(*hud->CameraTutorial, "Back", {0, -130}, {520, 64});
    Label(*hud->CameraTutorial, "Text", "Drag to look around", 32, {0, -130}, {520, 64});
    hud->BlackCurtain = Panel(root, "BlackCurtain", false);
    screens::Backdrop(hud->BlackCurtain, engine::Color::black());
}

// The driving controls' icons and captions: dark on the light face, so they
// read over the sky and the road alike.
constexpr engine::Color kControlInk{0.08f, 0.10f, 0.20f, 0.92f};
// The faces are square; pictures and captions are placed in fractions of the side.
float SideOf(engine::Button& button) { return std::max(1.0f, screens::RectOf(button.gameObject())->sizeDelta.y); }

void AddIcon(engine::Button& button, const std::string& sprite, float scale, float up = 0) {
    const float side = SideOf(button);
    engine::Image* icon = screens::Picture(*button.gameObject(), "Icon", sprite, {0, up * side},
                                           {side * scale, side * scale}, kControlInk);
    icon->raycastTarget = false;
}

void AddCaption(engine::Button& button, const std::string& text, float fontScale, float up = 0) {
    const float side = SideOf(button);
    engine::Text* caption = Label(*button.gameObject(), "Caption", text, int(side * fontScale), {0, up * side},
                                  {side * 0.9f, side * fontScale * 2.4f});
    caption->color = kControlInk;
    caption->wrap = false;
}

void RoundFace(engine::Button* button) {
    if (auto* face = button->gameObject()->GetComponent<engine::Image>()) face->sprite = "hud/control";
}

void BuildLoading(engine::GameObject& root, HudScreen& out) {
    out.loading = out.hud->loading = Panel(root, "Loading", false);
    screens::Backdrop(out.loading, {0.03f, 0.05f, 0.12f, 1});
    Label(*out.loading, "Text", "Loading...", 48, {0, 60}, {600, 80});
    auto* loading = out.loading->AddComponent<Loading>();
    // One hint shows at a time, all in the same place under the title.
    constexpr engine::Vec2 kHint{0, -20}, kHintSize{1000, 50};
    loading->hint = Label(*out.loading, "RaceHint", "Use nitro on the straights to get ahead!", 28, kHint, kHintSize)
                        ->gameObject();
    loading->hints.push_back(Label(*out.loading, "Hint1", "Collect every star for the best result!", 28, kHint,
                                   kHintSize));
    loading->hints.push_back(Label(*out.loading, "Hint2", "Land straight to keep your speed!", 28, kHint, kHintSize));
    loading->CustomNativeAd = Panel(*out.loading, "CustomNativeAd", false);
    screens::Box(*loading->CustomNativeAd, "Placeholder", {0, -220}, {640, 160}, colours::kAdvert);
    Label(*loading->CustomNativeAd, "Caption", "SPONSORED", 30, {0, -220}, {400, 60});
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildHudScreen(HudScreen& out) {
    auto root = std::make_unique<engine::GameObject>("HUD");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    out.root = root.get();
    out.hud = root->AddComponent<HudMenuManager>();

    BuildClock(*root, out);
    out.readouts = root->AddComponent<HudReadouts>();
    BuildSpeedometer(*root, out);
    BuildRaceStanding(*root, out);
    BuildHealthBar(*root, out);
    BuildAutoAssist(*root, out);
    BuildPopups(*root, out);
    BuildOverlays(*root, out);

    // The pause button goes under the pause menu it opens, so the menu's dim covers it.
    out.pause = screens::ButtonWithCaption(*root, "PauseButton", "II", nullptr, {0, 0}, {96, 76}, colours::kButton, 40);
    Anchor(out.pause->gameObject(), kTopLeft, {16, -12}, {96, 76});
    root->AddChild(BuildCountdownScreen(out.countdown));
    engine::GameObject* pauseMenu = root->AddChild(BuildPauseScreen(out.pauseMenu));
    out.pause->onClick.AddListener([pauseMenu] { pauseMenu->SetActive(true); });
    out.countdown.ready->gameplayButtons.push_back(out.pause->gameObject());

    root->AddChild(BuildResultsScreen(out.results));
    out.hud->gameOverMenu = out.results.root;
    root->AddChild(BuildReviveScreen(out.revive));
    out.hud->reviveMenu = out.revive.root;

    BuildLoading(*root, out);

    out.pauseKey = root->AddComponent<PauseKey>();
    out.pauseKey->pauseButton = out.pause->gameObject();
    out.pauseKey->pauseMenu = out.pauseMenu.manager;
    out.controlsCover = root->AddComponent<DriveControlsCover>();
    out.controlsCover->covers = {out.results.root, out.revive.root, out.pauseMenu.root, out.countdown.missionInfo,
                                 out.loading};
    return root;
}

void DressDriveControls(const DriveControlFaces& c) {
    for (engine::Button* b : {c.left, c.right, c.gas, c.brake, c.handbrake, c.nitro, c.reset})
        if (b) RoundFace(b);
    if (c.left) AddIcon(*c.left, "hud/steer_left", 0.6f);
    if (c.right) AddIcon(*c.right, "hud/steer_right", 0.6f);
    if (c.gas) {
        AddIcon(*c.gas, "hud/gas", 0.5f, 0.1f);
        AddCaption(*c.gas, "GAS", 0.16f, -0.3f);
    }
    if (c.brake) {
        AddIcon(*c.brake, "hud/brake", 0.5f, 0.1f);
        AddCaption(*c.brake, "BRAKE", 0.16f, -0.3f);
    }
    if (c.handbrake) AddCaption(*c.handbrake, "HAND\nBRAKE", 0.2f);
    if (c.nitro) {
        // The gauge goes round the button as the nitro refills; the bar above it fills along.
        if (engine::GameObject* ring = c.nitro->gameObject()->FindChild("Gauge")) {
            auto* gauge = ring->GetComponent<engine::Image>();
            gauge->sprite = "hud/nitro_ring";
            gauge->fillMethod = engine::Image::FillMethod::Radial360;
            gauge->fillOrigin = engine::Image::RadialTop;
        }
        if (engine::GameObject* bar = c.nitro->gameObject()->FindChild("GaugeBar"))
            bar->GetComponent<engine::Image>()->sprite = "ui/bar";
        AddCaption(*c.nitro, "NOS", 0.3f);
    }
    if (c.reset) {
        if (engine::GameObject* highlight = c.reset->gameObject()->FindChild("Highlight"))
            if (auto* glow = highlight->GetComponent<engine::Image>()) glow->sprite = "hud/control";
        AddIcon(*c.reset, "hud/reset", 0.66f);
    }
}
