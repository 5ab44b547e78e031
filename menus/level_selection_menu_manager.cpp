// Level selection: the scroll position, level taps, the 2 s (scaled) start
// of the chosen level and the unlock by rewarded video.
#include "menus/level_selection_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/level_ui_controller.h"
#include "menus/main_menu_manager.h"
#include "core/mode_progress.h"
#include "menus/services_bridge.h"
#include "platform/runtime/scene.h"

// Showing the screen copies the mode's saved selection into the run state and scrolls the list to
// it. Tapping an open level stores the choice, raises the loading popup and queues the scene load,
// while tapping the next locked one opens the unlock popup. UnlockLevel then moves the progress
// on, saves it and redraws the buttons.
void LevelSelectionMenuManager::Awake() {
    Instance = this;
    MenuServices::BindRewardScreens(this);
}

// The check keeps a screen destroyed late from clearing the pointer of one that has since replaced
// it.
void LevelSelectionMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelSelectionMenuManager::OnEnable() {
    playerData = PlayerDataController::Instance->playerData.get();
    if (ModeProgress p = ProgressOf(*playerData, MConstants::CurrentGameMode))
        MConstants::CurrentLevelNumber = LadderLevel(*p.selected);

    // The first seven buttons fit on screen with a small lead-in; from the
    // eighth on the list is scrolled to the level itself.
    const int L = MConstants::CurrentLevelNumber;
    // Float keeps L / M a fraction; integer division would give 0 for every level below the last.
    const float M = static_cast<float>(MConstants::MAX_LEVELS);
    if (ScrollViewContant)
        ScrollViewContant->SetHorizontalNormalizedPosition(L <= 7 ? L / M - 0.1f : L / M);
}

void LevelSelectionMenuManager::onLevelClick(LevelUIController* button) {
    playerData = PlayerDataController::Instance->playerData.get();
    ModeProgress p = ProgressOf(*playerData, MConstants::CurrentGameMode);
    if (!p || !button) return;
    // With 4 as the last unlocked level, buttons 1 to 4 start a run; a locked button other than
    // the next one does nothing.
    if (*p.lastUnlocked >= button->levelID) {
        *p.selected = button->levelID;  // saved by the results screen after the run
        MConstants::CurrentLevelNumber = button->levelID;
        SelectEnviornMent();
    } else if (button->levelID == LevelAfter(*p.lastUnlocked)) {
        menuManger->showSubMenu(SubMenuNames::LEVEL_UNLOCK_POPUP);
    }
}

// Uses the record pointer set by OnEnable or onLevelClick. The environment must be stored before
// the delay ends, because LoadLevel reads it back to choose the scene.
void LevelSelectionMenuManager::SelectEnviornMent() {
    const GAME_MODES mode = MConstants::CurrentGameMode;
    playerData->CurrentEnvironment = (mode == GAME_MODES::LEVEL || mode == GAME_MODES::FREE) ? 1 : 2;
    menuManger->showSubMenu(SubMenuNames::LOADING);
    Invoke(&LevelSelectionMenuManager::LoadLevel, 2.0f);
}

void LevelSelectionMenuManager::LoadLevel() {
    switch (PlayerDataController::Instance->playerData->CurrentEnvironment) {
        case 1: engine::SceneManager::LoadSceneAsync(MConstants::Env_1); break;
        case 2: engine::SceneManager::LoadSceneAsync(MConstants::Env_2); break;
        case 3: engine::SceneManager::LoadSceneAsync(MConstants::Env_3); break;
        default: break;
    }
}

void LevelSelectionMenuManager::UnlockLevelButtonClik() {
    MenuAdsService* ads = MenuServices::Ads();
    if (!ads) return;
    ads->SetRewardFlags(true, false, false);
    ads->ShowRewardedAdd();
}

void LevelSelectionMenuManager::UnlockLevel() {
    playerData = PlayerDataController::Instance->playerData.get();
    if (ModeProgress p = ProgressOf(*playerData, MConstants::CurrentGameMode)) {
        *p.lastUnlocked = LevelAfter(*p.lastUnlocked);
        *p.selected = LevelAfter(*p.selected);
        PlayerDataController::Instance->Save();
        MConstants::CurrentLevelNumber = LadderLevel(*p.selected);
    }
    // Redrawn last, since each button reads the progress just changed.
    for (LevelUIController* button : levelsList)
        if (button) button->RefreshState();
}
