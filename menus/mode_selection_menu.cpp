// Mode selection: the locks by progress, the interstitial offer behind its
// curtain, and what each mode button leads to.
#include "menus/mode_selection_menu.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/main_menu_manager.h"
#include "menus/services_bridge.h"
#include "platform/runtime/scene.h"

#include <string>

// Turns stored progress into locked or open mode buttons and routes the taps on them. Each time
// the screen is shown, one figure summed over five ladders is compared with five thresholds, and
// an advert may be offered behind a popup. A tap goes through SelectMode to LoadLevel, which
// stores the mode in MConstants before it opens the next menu or loads a scene. The player record
// and the navigator must already exist.
int ModeSelectionMenu::Progress() {
    const PlayerDataSerializeable& r = *PlayerDataController::Instance->playerData;
    // Five ladders standing at 1 sum to 5, and taking off 4 leaves 1; ladders at 3, 2, 1, 1 and 1
    // give 4.
    return LadderLevel(r.LastUnlockedLevel) + LadderLevel(r.LastUnlockedLevelStuntMode) +
           LadderLevel(r.LastUnlockedLevelMultiPlayer) + LadderLevel(r.LastUnlockedChalllengeLevel) +
           LadderLevel(r.LastUnlockedLevelMegaRamp) - 4;
}

void ModeSelectionMenu::OnEnable() {
    const int P = Progress();
    // Every level unlocked in any mode adds 1 to P, so the caption can say how
    // many more levels open the mode.
    auto lock = [P](engine::GameObject* overlay, engine::Text* caption, int threshold, const char* mode) {
        // Set both ways, so a mode reached since the last visit loses its overlay. With P at 4 and
        // the default thresholds, stunt (3) opens while multiplayer (5) stays locked and asks for
        // 1 more level.
        if (overlay) overlay->SetActive(P < threshold);
        if (caption && P < threshold) {
            const int more = threshold - P;
            caption->text = std::string(mode) + "\nUnlock " + std::to_string(more) +
                            (more == 1 ? " more level" : " more levels") + "\nin any mode to open it";
        }
    };
    lock(stuntModeLock, stuntLockText, stuntUnlockLevel, "STUNT MODE");
    lock(multiPlayerLock, multiPlayerLockText, MultiUnlockLevel, "MULTIPLAYER");
    lock(challengeMode, challengeLockText, challengeModeUnlock, "CHALLENGE MODE");
    lock(MegaRampLock, MegaRampLockText, megaRampUnlockLevel, "MEGA RAMP");
    lock(FreeModeLock, FreeModeLockText, freeUnlockLevel, "FREE DRIVE");

    MenuAdsService* ads = MenuServices::Ads();
    if (!isAdShown && ads && ads->isMenuAdReadyToShow()) {
        MainMenuManager::Instance->showSubMenu(SubMenuNames::viewads);
        // The wait matches the navigator's 0.5 s popup delay, so the advert is asked for about
        // when the curtain appears; closing it takes another 0.5 s.
        Invoke(&ModeSelectionMenu::showAd, 0.5f);
    }
}

void ModeSelectionMenu::showAd() {
    isAdShown = true;
    if (MenuAdsService* ads = MenuServices::Ads()) ads->showChartBoostInterstial();
    MainMenuManager::Instance->CloseSubMenu();
}

void ModeSelectionMenu::SelectMode(int id) {
    LoadLevel(id);
    MenuServices::Report("SelectMode", {{"GameMode", std::to_string(id)}});
}

// Thresholds are not tested here: the overlays keep taps off locked modes. An id outside 1 to 6
// changes nothing, though SelectMode still reports it.
void ModeSelectionMenu::LoadLevel(int id) {
    MainMenuManager& menus = *MainMenuManager::Instance;
    switch (id) {
        case 1:
            MConstants::CurrentGameMode = GAME_MODES::FREE;
            menus.showSubMenu(SubMenuNames::LOADING);
            // Free drive skips environment selection, so the record is set here to match the scene
            // being loaded.
            PlayerDataController::Instance->playerData->CurrentEnvironment = 1;
            engine::SceneManager::LoadSceneAsync(MConstants::Env_1);
            break;
        case 2:
            MConstants::CurrentGameMode = GAME_MODES::LEVEL;
            menus.showMenu(MenuNames::LEVEL_SELECTION);
            break;
        case 3:
            MConstants::CurrentGameMode = GAME_MODES::STUNTMODE;
            menus.showMenu(MenuNames::ENVIORNMENT_SELECTION);
            break;
        case 4:
            MConstants::CurrentGameMode = GAME_MODES::MULTIPLAYER;
            menus.showMenu(MenuNames::ENVIORNMENT_SELECTION);
            break;
        case 5:
            MConstants::CurrentGameMode = GAME_MODES::CHALLENGE_MODE;
            menus.showMenu(MenuNames::ENVIORNMENT_SELECTION);
            break;
        case 6:
            MConstants::CurrentGameMode = GAME_MODES::MEGARAMP;
            menus.showMenu(MenuNames::ENVIORNMENT_SELECTION);
            break;
        default:
            break;
    }
}

void ModeSelectionMenu::showMegaRampLockInfo() {
    MainMenuManager::Instance->showSubMenu(SubMenuNames::UNLOCK_Mega_MODE_INFO);
}

// The other lock overlays only catch the taps of their locked mode.
void ModeSelectionMenu::showEndlessLockInfo() {}
