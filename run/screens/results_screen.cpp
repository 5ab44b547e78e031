// Results screen widgets.
#include "run/screens/results_screen.h"

#include "effects/stars_vfx_controller.h"
#include "run/game_over_menu_manager.h"
#include "run/screens/widgets.h"
#include "run/try_vehicle_controller.h"

#include <string>

using screens::ButtonWithCaption;
using screens::Label;
using screens::Panel;

std::unique_ptr<engine::GameObject> BuildResultsScreen(ResultsScreen& out, int vehicles) {
    // The display stage lives beside the screen, not in it: it is set up at
    // scene start, before the screen is first shown.
    auto results = std::make_unique<engine::GameObject>("Results");
    results->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* root = Panel(*results, "GameOverMenu", false);
    out.root = root;
    GameOverMenuManager* m = root->AddComponent<GameOverMenuManager>();
    out.manager = m;

    engine::GameObject* win = Panel(*root, "WinUI", false);
    Label(*win, "Title", "Level Complete!", 56);
    m->positionData = Panel(*win, "PositionData", false);
    out.positionNum = m->positionNum = Label(*m->positionData, "PositionNum", "1st", 48);
    m->winButtons = Panel(*win, "WinButtons", false);
    out.winRetry = ButtonWithCaption(*m->winButtons, "Retry", "RETRY", [m] { m->Retry(); });
    out.nextLevel = ButtonWithCaption(*m->winButtons, "Next", "NEXT", [m] { m->NextLevel(); });
    out.winMenu = ButtonWithCaption(*m->winButtons, "Menu", "MENU", [m] { m->Continue(); });
    m->WinUI = win;

    engine::GameObject* fail = Panel(*root, "FailUI", false);
    Label(*fail, "Title", "Level Failed!", 56);
    out.reasonToFail = m->reasonToFail = Label(*fail, "ReasonToFail", "", 40);
    m->FailPositionData = Panel(*fail, "FailPositionData", false);
    out.failPosition = m->playerPosition = Label(*m->FailPositionData, "PlayerPosition", "", 36);
    m->failButtons = Panel(*fail, "FailButtons", false);
    out.failRetry = ButtonWithCaption(*m->failButtons, "Retry", "RETRY", [m] { m->Retry(); });
    out.failMenu = ButtonWithCaption(*m->failButtons, "Menu", "MENU", [m] { m->Continue(); });
    m->skipButton = ButtonWithCaption(*m->failButtons, "Skip", "SKIP LEVEL", [m] { m->skipButtonClick(); })
                        ->gameObject();
    m->skipButton->SetActive(false);
    out.skip = m->skipButton->GetComponent<engine::Button>();
    m->FailUI = fail;

    // The win view's retry and menu buttons: hidden on the first levels of
    // LEVEL, so a new player is led on to the next level.
    m->retryBtn = out.winRetry->gameObject();
    m->menuBtn = out.winMenu->gameObject();

    m->failReward = Panel(*root, "Reward");
    Label(*m->failReward, "GoldCaption", "Gold", 28);
    out.goldReward = m->goldReward = Label(*m->failReward, "GoldReward", "0", 40);

    m->SkipUI = Panel(*root, "SkipUI", false);
    Label(*m->SkipUI, "Question", "Skip this level for 500 gold?", 36);
    out.skipYes = ButtonWithCaption(*m->SkipUI, "Yes", "YES", [m] { m->skipLevelYesClick(); });
    out.skipNo = ButtonWithCaption(*m->SkipUI, "No", "NO", [m] { m->skipLevelNoClick(); });

    m->RateUsUI = Panel(*root, "RateUsUI", false);
    Label(*m->RateUsUI, "Question", "Enjoying the game? Rate us!", 36);
    out.rateNow = ButtonWithCaption(*m->RateUsUI, "Rate", "RATE", [m] { m->RateUSURL(); });
    out.rateLater = ButtonWithCaption(*m->RateUsUI, "Close", "LATER", [m] { m->closeRateUs(); });
    out.rateNever = ButtonWithCaption(*m->RateUsUI, "Never", "NEVER", [m] { m->NeverShoRateUS(); });

    m->ModeCompleteUI = Panel(*root, "ModeCompleteUI", false);
    out.modeName = m->modeName = Label(*m->ModeCompleteUI, "ModeName", "", 48);
    Label(*m->ModeCompleteUI, "Completed", "COMPLETED", 40);

    m->ViewAdvertisment = Panel(*root, "ViewAdvertisment", false);
    Label(*m->ViewAdvertisment, "Caption", "Advertisement", 40);
    m->CustomNativeAd = Panel(*root, "CustomNativeAd", false);

    m->VehicleMenu = Panel(*root, "VehicleMenu", false);
    Label(*m->VehicleMenu, "Offer", "Try this vehicle for 2 levels!", 36);
    out.watchForTrial =
        ButtonWithCaption(*m->VehicleMenu, "Watch", "WATCH VIDEO", [m] { m->ShowRewardedAdForVehicle(); });
    m->VehicleUnlockMenu = Panel(*root, "VehicleUnlockMenu", false);
    Label(*m->VehicleUnlockMenu, "Announcement", "New vehicle unlocked!", 40);
    out.driveGift = ButtonWithCaption(*m->VehicleUnlockMenu, "DriveNow", "DRIVE NOW", [m] { m->OnDriveNow(); });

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
    engine::GameObject* starsObject = Panel(*root, "StarsVfx", false);
    out.stars = starsObject->AddComponent<StarsVfxController>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* fx = screens::Picture(*starsObject, "Star" + std::to_string(i), "star")->gameObject();
        fx->SetActive(false);
        out.stars->starFx01Effects.push_back(fx);
    }
    trial->StarsVfx = starsObject;
    return results;
}
