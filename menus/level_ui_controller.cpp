// Level button: its look from the mode's progress, and its stars.
#include "menus/level_ui_controller.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "core/mode_progress.h"
#include "menus/services_bridge.h"

#include <string>

namespace {

void Show(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void LevelUIController::OnEnable() {
    if (levelNoText) {
        levelNoText->text = std::to_string(levelID);
        levelNoText->gameObject()->SetActive(true);
    }
    RefreshState();
}

void LevelUIController::RefreshState() {
    PlayerDataSerializeable& record = *PlayerDataController::Instance->playerData;
    ModeProgress p = ProgressOf(record, MConstants::CurrentGameMode);
    if (!p) return;
    const int U = *p.lastUnlocked;
    const int C = *p.selected;
    engine::GameObject* number = levelNoText ? levelNoText->gameObject() : nullptr;
    if (U < levelID) {
        // The free-unlock look depends on a video being loaded right now; it is
        // not refreshed when one finishes loading later.
        MenuAdsService* ads = MenuServices::Ads();
        const bool offerVideo = levelID == LevelAfter(U) && ads && ads->isAdReady();
        Show(freeLockedImage, offerVideo);
        Show(lockImage, !offerVideo);
        Show(levelButton, false);
        Show(levelButtonCurrent, false);
        Show(number, false);
    } else {
        Show(freeLockedImage, false);
        Show(lockImage, false);
        Show(levelButtonCurrent, levelID == C);
        Show(levelButton, levelID != C);
        Show(number, true);
    }
    Setstars();
}

void LevelUIController::Setstars() {
    PlayerDataSerializeable& record = *PlayerDataController::Instance->playerData;
    ModeProgress p = ProgressOf(record, MConstants::CurrentGameMode);
    const std::vector<int>& S = p ? *p.stars : record.StarsList;
    const size_t entry = static_cast<size_t>(levelID - 1);
    // A button past the end of the star list (an authoring slip) shows empty stars.
    const int earned = levelID >= 1 && entry < S.size() ? S[entry] : 0;
    for (size_t i = 0; i < starsList.size(); ++i) {
        engine::Image* star = starsList[i];
        if (!star) continue;
        star->gameObject()->SetActive(true);
        const size_t picture = static_cast<int>(i) < earned ? 0 : 1;
        if (picture < starsSpriteList.size()) star->sprite = starsSpriteList[picture];
    }
}

void LevelUIController::starsOFf() {
    for (engine::Image* star : starsList)
        if (star) star->gameObject()->SetActive(false);
}
