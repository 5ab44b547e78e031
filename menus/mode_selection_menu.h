// The mode selection screen: six mode buttons, five of them behind a lock
// overlay until the player's progress over all modes reaches the mode's
// threshold, and one interstitial offer per entry into the menu scene.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

class ModeSelectionMenu : public engine::Behaviour {
public:
    // Progress needed for each mode (authored; these are the defaults).
    int stuntUnlockLevel = 3;
    int MultiUnlockLevel = 5;
    int challengeModeUnlock = 8;
    int megaRampUnlockLevel = 10;
    int freeUnlockLevel = 12;
    // Lock overlays over the mode buttons; they catch the taps of a locked mode.
    engine::GameObject* stuntModeLock = nullptr;
    engine::GameObject* multiPlayerLock = nullptr;
    engine::GameObject* challengeMode = nullptr;
    engine::GameObject* MegaRampLock = nullptr;
    engine::GameObject* FreeModeLock = nullptr;
    // The captions on those overlays: the mode's name and how many more levels
    // open it, written when the screen opens; may be empty.
    engine::Text* stuntLockText = nullptr;
    engine::Text* multiPlayerLockText = nullptr;
    engine::Text* challengeLockText = nullptr;
    engine::Text* MegaRampLockText = nullptr;
    engine::Text* FreeModeLockText = nullptr;

    // The interstitial has been offered on this screen (once per menu scene).
    bool isAdShown = false;

    // Levels unlocked over all modes, plus one: a new player has 1.
    static int Progress();

    void OnEnable() override;
    void showAd();
    void SelectMode(int id);
    void LoadLevel(int id);
    void showMegaRampLockInfo();
    void showEndlessLockInfo();
};
