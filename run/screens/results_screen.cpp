// Results screen widgets. The win and failure views are one centred box over
// the dimmed game: the title at the top, the stars under it (grey slots that
// the reveal lights in gold), the race place or the reason of the loss, the
// gold line, and the view's buttons in a row at the bottom. The skip and
// rate questions are modal boxes over it; the mode-complete banner and the
// gift card cover the middle of the box but leave its buttons free; the
// trial offer and the native advert placeholder share the strip under it
// (only one of them shows).
#include "run/screens/results_screen.h"

#include "effects/stars_vfx_controller.h"
#include "run/game_over_menu_manager.h"
#include "run/screens/widgets.h"
#include "run/try_vehicle_controller.h"

#include <string>

using screens::Box;
using screens::ButtonWithCaption;
using screens::Label;
using screens::Panel;
namespace colours = screens::colours;

namespace {

// The box of the win and failure views, and the rows inside it (canvas
// units from the screen's centre).
constexpr engine::Vec2 kFrameAt{0, 40}, kFrameSize{840, 540};
constexpr float kTitleRow = 255, kStarsRow = 165, kLineRow = 85, kSecondLineRow = 35, kGoldRow = -30,
                kButtonRow = -165;
constexpr engine::Vec2 kButton{240, 80};
constexpr float kButtonPitch = 270;
// The strip under the box.
constexpr engine::Vec2 kStripAt{0, -305}, kStripSize{840, 96};

// A modal question: a dim over the results and a box in the middle.
engine::GameObject* Question(engine::GameObject& parent, const std::string& name, const std::string& text) {
    engine::GameObject* panel = Panel(parent, name, false);
    screens::Backdrop(panel);
    Box(*panel, "Frame", {0, 20}, {660, 320}, colours::kFrame);
    Label(*panel, "Question", text, 36, {0, 90}, {600, 110});
    return panel;
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildResultsScreen(ResultsScreen& out, int vehicles) {
    // The display stage lives beside the screen, not in it: it is set up at
    // scene start, before the screen is first shown.
    auto results = std::make_unique<engine::GameObject>("Results");
    results->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* root = Panel(*results, "GameOverMenu", false);
    screens::Backdrop(root);
    out.root = root;
    GameOverMenuManager* m = root->AddComponent<GameOverMenuManager>();
    out.manager = m;

    engine::GameObject* win = Panel(*root, "WinUI", false);
    Box(*win, "Frame", kFrameAt, kFrameSize, colours::kScreen);
    Label(*win, "Title", "Level Complete!", 56, {0, kTitleRow}, {760, 80});
    m->positionData = Panel(*win, "PositionData", false);
    out.positionNum = m->positionNum = Label(*m->positionData, "PositionNum", "1st", 48, {0, kLineRow}, {300, 70});
    out.positionNum->color = colours::kGold;
    m->winButtons = Panel(*win, "WinButtons", false);
    out.winRetry =
        ButtonWithCaption(*m->winButtons, "Retry", "RETRY", [m] { m->Retry(); }, {-kButtonPitch, kButtonRow}, kButton);
    out.nextLevel =
        ButtonWithCaption(*m->winButtons, "Next", "NEXT", [m] { m->NextLevel(); }, {0, kButtonRow}, kButton);
    out.winMenu = ButtonWithCaption(*m->winButtons, "Menu", "MENU", [m] { m->Continue(); },
                                    {kButtonPitch, kButtonRow}, kButton, colours::kSecondary);
    m->WinUI = win;

    engine::GameObject* fail = Panel(*root, "FailUI", false);
    Box(*fail, "Frame", kFrameAt, kFrameSize, colours::kScreen);
    Label(*fail, "Title", "Level Failed!", 56, {0, kTitleRow}, {760, 80});
    out.reasonToFail = m->reasonToFail = Label(*fail, "ReasonToFail", "", 40, {0, kLineRow}, {700, 60});
    m->FailPositionData = Panel(*fail, "FailPositionData", false);
    out.failPosition = m->playerPosition =
        Label(*m->FailPositionData, "PlayerPosition", "", 36, {0, kSecondLineRow}, {700, 50});
    m->failButtons = Panel(*fail, "FailButtons", false);
    out.failRetry = ButtonWithCaption(*m->failButtons, "Retry", "RETRY", [m] { m->Retry(); },
                                      {-kButtonPitch, kButtonRow}, kButton);
    out.failMenu = ButtonWithCaption(*m->failButtons, "Menu", "MENU", [m] { m->Continue(); }, {0, kButtonRow},
                                     kButton, colours::kSecondary);
    m->skipButton = ButtonWithCaption(*m->failButtons, "Skip", "SKIP LEVEL", [m] { m->skipButtonClick(); },
                                      {kButtonPitch, kButtonRow}, kButton)
                        ->gameObject();
    m->skipButton->SetActive(false);
    out.skip = m->skipButton->GetComponent<engine::Button>();
    m->FailUI = fail;

    // The win view's retry and menu buttons: hidden on the first levels of
    // LEVEL, so a new player is led on to the next level.
    m->retryBtn = out.winRetry->gameObject();
    m->menuBtn = out.winMenu->gameObject();

    // The gold line, in the box of either view: the caption left of the amount.
    m->failReward = Panel(*root, "Reward");
    Box(*m->failReward, "Line", {0, kGoldRow}, {420, 70}, colours::kFrame);
    Label(*m->failReward, "GoldCaption", "Gold", 30, {-110, kGoldRow}, {160, 60})->color = colours::kGold;
    out.goldReward = m->goldReward = Label(*m->failReward, "GoldReward", "0", 44, {70, kGoldRow}, {200, 60});
    out.goldReward->color = colours::kGold;

    // Three grey slots in a row under the title; the reveal lights a gold
    // star over a slot for every star collected.
    engine::GameObject* starsObject = Panel(*root, "StarsVfx", false);
    out.stars = starsObject->AddComponent<StarsVfxController>();
    constexpr float kStarPitch = 120, kStarSize = 64;
    for (int i = 0; i < 3; ++i)
        screens::Star(*starsObject, "Slot" + std::to_string(i), {kStarPitch * float(i - 1), kStarsRow}, kStarSize,
                      colours::kEmptyStar);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* fx = screens::Star(*starsObject, "Star" + std::to_string(i),
                                               {kStarPitch * float(i - 1), kStarsRow}, kStarSize, colours::kGold);
        fx->SetActive(false);
        out.stars->starFx01Effects.push_back(fx);
    }

    m->SkipUI = Question(*root, "SkipUI", "Skip this level for 500 gold?");
    out.skipYes = ButtonWithCaption(*m->SkipUI, "Yes", "YES", [m] { m->skipLevelYesClick(); }, {-140, -60}, kButton);
    out.skipNo = ButtonWithCaption(*m->SkipUI, "No", "NO", [m] { m->skipLevelNoClick(); }, {140, -60}, kButton,
                                   colours::kSecondary);

    m->RateUsUI = Question(*root, "RateUsUI", "Enjoying the game? Rate us!");
    constexpr engine::Vec2 kSmall{190, 80};
    out.rateNow = ButtonWithCaption(*m->RateUsUI, "Rate", "RATE", [m] { m->RateUSURL(); }, {-205, -60}, kSmall);
    out.rateLater = ButtonWithCaption(*m->RateUsUI, "Close", "LATER", [m] { m->closeRateUs(); }, {0, -60}, kSmall,
                                      colours::kSecondary);
    out.rateNever = ButtonWithCaption(*m->RateUsUI, "Never", "NEVER", [m] { m->NeverShoRateUS(); }, {205, -60},
                                      kSmall, colours::kSecondary);

    // Over the title and the stars of the win view; its buttons stay free.
    m->ModeCompleteUI = Panel(*root, "ModeCompleteUI", false);
    Box(*m->ModeCompleteUI, "Banner", {0, 190}, {760, 190}, colours::kFrame);
    out.modeName = m->modeName = Label(*m->ModeCompleteUI, "ModeName", "", 48, {0, 225}, {700, 70});
    out.modeName->color = colours::kGold;
    Label(*m->ModeCompleteUI, "Completed", "COMPLETED", 40, {0, 155}, {700, 60});

    m->ViewAdvertisment = Panel(*root, "ViewAdvertisment", false);
    screens::Backdrop(m->ViewAdvertisment, {0.02f, 0.02f, 0.03f, 1});
    Label(*m->ViewAdvertisment, "Caption", "Advertisement", 40, {0, 0}, {600, 80});
    m->CustomNativeAd = Panel(*root, "CustomNativeAd", false);
    Box(*m->CustomNativeAd, "Placeholder", kStripAt, kStripSize, colours::kAdvert);
    Label(*m->CustomNativeAd, "Caption", "SPONSORED", 30, kStripAt, {400, 60});

    m->VehicleMenu = Panel(*root, "VehicleMenu", false);
    Box(*m->VehicleMenu, "Strip", kStripAt, kStripSize, colours::kFrame);
    Label(*m->VehicleMenu, "Offer", "Try this vehicle for 2 levels!", 32, kStripAt + engine::Vec2{-140, 0},
          {520, 60});
    out.watchForTrial = ButtonWithCaption(*m->VehicleMenu, "Watch", "WATCH VIDEO", [m] { m->ShowRewardedAdForVehicle(); },
                                          kStripAt + engine::Vec2{270, 0}, {260, 72});
    m->VehicleUnlockMenu = Panel(*root, "VehicleUnlockMenu", false);
    Box(*m->VehicleUnlockMenu, "Card", {0, 40}, {640, 220}, colours::kFrame);
    Label(*m->VehicleUnlockMenu, "Announcement", "New vehicle unlocked!", 40, {0, 90}, {600, 70})->color =
        colours::kGold;
    out.driveGift = ButtonWithCaption(*m->VehicleUnlockMenu, "DriveNow", "DRIVE NOW", [m] { m->OnDriveNow(); },
                                      {0, -5}, {280, 80});

    // The display stage of offered and gifted vehicles, with the star reveal.
    engine::GameObject* stage = results->CreateChild("TryVehicle");
    TryVehicleController* trial = stage->AddComponent<TryVehicleController>();
    out.trial = trial;
    trial->Camera = stage->CreateChild("StageCamera");
    trial->Effects = stage->CreateChild("StageEffects");
    for (int id = 2; id < 2 + vehicles; ++id) {
        trial->VehicleIDsList.push_back(id);
        trial->VehicleObjectList.push_back(stage->CreateChild("Offer" + std::to_string(id)));
        trial->UnlockVehicleIDsList.push_back(id);
        trial->UnlockVehicleObjectList.push_back(stage->CreateChild("Gift" + std::to_string(id)));
    }
    trial->StarsVfx = starsObject;
    return results;
}
