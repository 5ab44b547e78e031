// The level selection screen: one button per level of the current mode in a
// horizontal scroll list. An open level starts (loading popup, scene load 2 s
// later); the first locked one can be unlocked by a rewarded video.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/ui/scroll_rect.h"

#include <vector>

class LevelUIController;
class MainMenuManager;
class PlayerDataSerializeable;

class LevelSelectionMenuManager : public engine::Behaviour {
public:
    // The screen; the advert policy calls UnlockLevel() back through it.
    static inline LevelSelectionMenuManager* Instance = nullptr;

    // Authored.
    MainMenuManager* menuManger = nullptr;
    engine::ScrollRect* ScrollViewContant = nullptr;
    std::vector<LevelUIController*> levelsList;

    // The record, taken from the store when the screen is shown.
    PlayerDataSerializeable* playerData = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void onLevelClick(LevelUIController* button);
    void SelectEnviornMent();
    void LoadLevel();
    void UnlockLevelButtonClik();
    void UnlockLevel();
};
