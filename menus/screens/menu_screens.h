// Builders of the menu scene's screens and popups. Each makes a screen's
// objects and widgets, puts its behaviour on it with the authored fields
// wired, binds its buttons to the behaviours' operations, and returns the
// handles the content pass (layout, pictures) and the tests use.
// Screens and popups are built inactive: the navigator shows them.
#pragma once

#include "menus/menu_names.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <memory>
#include <string>
#include <vector>

class CarUnlockPopupMenu;
class CongratsPopup;
class EnviornmentSelectionMenu;
class EnvironmentLockController;
class EnvironmentPopupManager;
class LevelSelectionMenuManager;
class LevelUIController;
class LevelUpMenuManager;
class Loading;
class MainMenuManager;
class ModeSelectionMenu;
class NoVideoAlertDialogManager;
class OrbitCamera;
class OutOfCashMenu;
class PromoButton;
class PromoClickController;
class RateUIMenuManager;
class SettingMenuManger;
class VehicleMenuManager;
class VehicleMenuManagerOffRoad;

struct MainMenuScreen {
    engine::GameObject* root = nullptr;
    engine::Text* gold = nullptr;
    engine::Button *play = nullptr, *settings = nullptr, *share = nullptr, *rateUs = nullptr,
                   *moreGames = nullptr, *freeGold = nullptr, *privacyPolicy = nullptr, *facebook = nullptr,
                   *youtube = nullptr, *leaderboard = nullptr, *promo = nullptr, *exit = nullptr;
    engine::Text* notice = nullptr;  // the short notice after share or leaderboard
};
MainMenuScreen BuildMainMenu(engine::GameObject* canvas, MainMenuManager* navigator);

struct GarageScreen {
    engine::GameObject* root = nullptr;
    VehicleMenuManager* garage = nullptr;                // the driving-off garage, or
    VehicleMenuManagerOffRoad* offRoadGarage = nullptr;  // the in-place garage
    OrbitCamera* orbitCamera = nullptr;
    std::vector<engine::GameObject*> models;
    engine::GameObject* exitPoint = nullptr;
    engine::Text *gold = nullptr, *buyPrice = nullptr, *upgradePrice = nullptr, *cash = nullptr,
                 *vehicleName = nullptr, *upgradeLevel = nullptr;
    engine::Button *next = nullptr, *previous = nullptr, *buy = nullptr, *upgrade = nullptr, *play = nullptr,
                   *freeGold = nullptr, *back = nullptr;
    engine::GameObject *fullyUpgraded = nullptr, *carLock = nullptr;
};
// `stage` holds the 3D vehicle models and the garage camera.
// `names` are the vehicles' names (vehicle n is entry n - 1); missing ones read "VEHICLE n".
GarageScreen BuildGarage(engine::GameObject* canvas, engine::GameObject* stage, MainMenuManager* navigator,
                         int vehicles, bool offRoad, const std::vector<std::string>& names = {});

struct ModeSelectionScreen {
    engine::GameObject* root = nullptr;
    ModeSelectionMenu* menu = nullptr;
    std::vector<engine::Button*> modeButtons;  // button ids 1 to 6, in that order
    engine::Button *stuntLock = nullptr, *raceLock = nullptr, *challengeLock = nullptr, *megaRampLock = nullptr,
                   *freeLock = nullptr, *back = nullptr;
    // The captions on the locks, in the order of the locks above.
    std::vector<engine::Text*> lockCaptions;
    PromoButton* promo = nullptr;  // a small promotion button with a game's icon
};
ModeSelectionScreen BuildModeSelection(engine::GameObject* canvas, MainMenuManager* navigator);

struct EnvironmentSelectionScreen {
    engine::GameObject* root = nullptr;
    EnviornmentSelectionMenu* menu = nullptr;
    std::vector<EnvironmentLockController*> environments;  // environment n is entry n - 1
    std::vector<engine::Button*> selectButtons;
    std::vector<engine::Button*> lockButtons;
    std::vector<std::string> names;  // the names the tiles show, environment n at n - 1
    engine::Text* gold = nullptr;
    engine::Button* back = nullptr;
};
// `names` are the environments' names (environment n is entry n - 1); missing ones read "ENVIRONMENT n".
EnvironmentSelectionScreen BuildEnvironmentSelection(engine::GameObject* canvas, MainMenuManager* navigator,
                                                     int environments, const std::vector<std::string>& names = {});

struct LevelSelectionScreen {
    engine::GameObject* root = nullptr;
    LevelSelectionMenuManager* menu = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<LevelUIController*> levels;  // level n is entry n - 1
    engine::Text* gold = nullptr;
    engine::Button* back = nullptr;
};
LevelSelectionScreen BuildLevelSelection(engine::GameObject* canvas, MainMenuManager* navigator, int levels);

// A popup with a title, a message and its buttons.
struct InfoPopup {
    engine::GameObject* root = nullptr;
    engine::Text *title = nullptr, *message = nullptr;
    engine::Button *ok = nullptr, *cancel = nullptr;
    // The promotion on the popup, where it has one: a button with a game's
    // wide picture (more games), a link to a game not opened yet (exit).
    PromoButton* promoButton = nullptr;
    PromoClickController* promoLink = nullptr;
};

struct SettingsPopup {
    engine::GameObject* root = nullptr;
    SettingMenuManger* settings = nullptr;
    engine::Toggle *sound = nullptr, *quality = nullptr;  // each with its "Box", shown on and off
    engine::Button *buttons = nullptr, *tilt = nullptr, *steering = nullptr, *close = nullptr;
};
SettingsPopup BuildSettingsPopup(engine::GameObject* canvas, MainMenuManager* navigator);

struct PricePopup {
    engine::GameObject* root = nullptr;
    engine::Text* price = nullptr;
    engine::Button *confirm = nullptr, *cancel = nullptr;
};
// CAR_UNLOCK_POPUP or CAR_UPGRADE_POPUP; confirm calls the garage's Unlock() or upgrade().
PricePopup BuildCarUnlockPopup(engine::GameObject* canvas, MainMenuManager* navigator, const GarageScreen& garage,
                               bool isUpgrade);
PricePopup BuildEnvironmentUnlockPopup(engine::GameObject* canvas, MainMenuManager* navigator,
                                       EnviornmentSelectionMenu* environments);

struct OutOfCashPopup {
    engine::GameObject* root = nullptr;
    engine::Text *title = nullptr, *price = nullptr, *missing = nullptr, *total = nullptr;
    engine::Button* ok = nullptr;
};
OutOfCashPopup BuildOutOfCashPopup(engine::GameObject* canvas, MainMenuManager* navigator);

struct RewardPopup {
    engine::GameObject* root = nullptr;
    engine::Text *reward = nullptr, *rank = nullptr;
    engine::Button* claim = nullptr;
};
RewardPopup BuildCongratsPopup(engine::GameObject* canvas, MainMenuManager* navigator);
RewardPopup BuildLevelUpPopup(engine::GameObject* canvas, MainMenuManager* navigator);

struct LoadingPopup {
    engine::GameObject* root = nullptr;
    Loading* loading = nullptr;
    engine::GameObject* raceHint = nullptr;
    std::vector<engine::Text*> hints;
    engine::GameObject* nativeAdPlaceholder = nullptr;
};
// The loading panel; `withRaceHint` adds the race hint the menus' popup has.
LoadingPopup BuildLoadingPanel(engine::GameObject* parent, const std::string& name, bool withRaceHint);

InfoPopup BuildFreeGoldPopup(engine::GameObject* canvas, MainMenuManager* navigator);
InfoPopup BuildLevelUnlockPopup(engine::GameObject* canvas, MainMenuManager* navigator,
                                LevelSelectionMenuManager* levels);
InfoPopup BuildNoVideoPopup(engine::GameObject* canvas, MainMenuManager* navigator);
InfoPopup BuildMoreGamesPopup(engine::GameObject* canvas, MainMenuManager* navigator);
InfoPopup BuildAdCurtain(engine::GameObject* canvas);
InfoPopup BuildUnlockModeInfo(engine::GameObject* canvas, MainMenuManager* navigator);
InfoPopup BuildUnlockMegaModeInfo(engine::GameObject* canvas, MainMenuManager* navigator, int megaRampUnlockLevel);
InfoPopup BuildPrivacyPolicy(engine::GameObject* canvas, MainMenuManager* navigator);
// The exit question, with a link to a promoted game the player has not opened yet.
InfoPopup BuildExitMenu(engine::GameObject* canvas, MainMenuManager* navigator);

// The stand-alone "no video" dialog, a detached tree of its own.
struct NoVideoDialog {
    std::unique_ptr<engine::GameObject> root;
    NoVideoAlertDialogManager* dialog = nullptr;
    engine::Button* ok = nullptr;
};
NoVideoDialog BuildNoVideoAlertDialog();

// The results screen's two-step rate prompt, under `parent`.
struct RatePrompt {
    engine::GameObject* root = nullptr;
    RateUIMenuManager* prompt = nullptr;
    engine::Button *yes = nullptr, *no = nullptr, *rate = nullptr, *later = nullptr, *never = nullptr;
};
RatePrompt BuildRatePrompt(engine::GameObject* parent);
