// The navigator: creation, entry into the menu scene, menus and their
// history, popups, the back key and the settings applied on every entry.
#include "menus/main_menu_manager.h"

#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "menus/out_of_cash_menu.h"
#include "menus/services_bridge.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/input_system.h"
#include "platform/io/device/device_info.h"
#include "platform/render/quality_settings.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene.h"
#include "platform/ui/canvas.h"

#include <string>

namespace {

// The vehicle kit's two steering inputs; both off means the on-screen buttons.
void SetSteering(bool accelerometer, bool steeringWheel) {
    engine::VehicleSettings::useAccelerometerForSteering = accelerometer;
    engine::VehicleSettings::useSteeringWheelForSteering = steeringWheel;
}

PlayerDataSerializeable& Record() { return *PlayerDataController::Instance->playerData; }

PlayerCar& SelectedCar() {
    PlayerDataSerializeable& r = Record();
    return r.CarsList.at(static_cast<size_t>(r.CurrentSelectedVehicle - 1));
}

}  // namespace

MainMenuManager::MainMenuManager() {
    body = "Free Download Quillfire from Google Play Store. " + MConstants::RATE_US;
}

void MainMenuManager::Awake() {
    // The store loads (or creates) the record while it is created, so the
    // record is there before the first menu is shown.
    if (!PlayerDataController::Instance && PlayerData)
        engine::Instantiate(PlayerData, engine::Vec3::zero(), engine::Quat::identity());
    if (!MenuServices::Ads() && adsManager)
        engine::Instantiate(adsManager, engine::Vec3::zero(), engine::Quat::identity());
    Instance = this;
    MenuServices::BindRewardScreens(this);
}

void MainMenuManager::OnEnable() {
    MendBalances();
    RefreshData();
    menusStack.clear();
    showMenu(MenuNames::MAIN_MENU);
    ToggleSound(Record().isSoundOn);
    ChangeController(Record().SelectedControl);
    if (isGoToGrage) {
        if (isgotolevel) {
            isGoToGrage = false;
            isgotolevel = false;
            showMenu(MenuNames::ENVIORNMENT_SELECTION);
        } else {
            isGoToGrage = false;
            showMenu(MenuNames::VEHICLE_MENU);
        }
    }
    if (isRankUp) {
        isRankUp = false;
        StartCoroutine(ShowSubMenuRoutine(SubMenuNames::LEVEL_UP));
    }
}

void MainMenuManager::Start() {
    if (MenuAdsService* ads = MenuServices::Ads()) {
        ads->setPosition(false);
        ads->ShowHideNativeAd(false);
    }
    // The house-advert button gets its first game here, so a game is picked
    // before the button can be tapped.
    refreshPromoData();
}

void MainMenuManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) handleBackMenu();
}

void MainMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainMenuManager::SetMenuActive(MenuNames m, bool active) {
    menusList.at(static_cast<size_t>(m))->SetActive(active);
}

engine::GameObject* MainMenuManager::SubMenuObject(SubMenuNames s) const {
    return subMenusList.at(static_cast<size_t>(s));
}

void MainMenuManager::showMenu(MenuNames m) {
    previousMenuName = currentMenuName;
    SetMenuActive(currentMenuName, false);
    SetMenuActive(m, true);
    menusStack.push_back(m);
    currentMenuName = m;
}

void MainMenuManager::showSubMenu(SubMenuNames s) { StartCoroutine(ShowSubMenuRoutine(s)); }

void MainMenuManager::ShowCongratsPopup() { showSubMenu(SubMenuNames::CONGRATS_POPUP); }

void MainMenuManager::ShowNoVideoPopup() { showSubMenu(SubMenuNames::NO_VIDEO_POPUP); }

void MainMenuManager::CloseSubMenu() { StartCoroutine(CloseSubMenuRoutine()); }

engine::Routine MainMenuManager::ShowSubMenuRoutine(SubMenuNames s) {
    co_await engine::WaitSeconds(0.5f);
    // Hiding every popup first keeps one on screen when two requests overlap:
    // the one whose wait ends last stays.
    for (engine::GameObject* popup : subMenusList)
        if (popup) popup->SetActive(false);
    isSubMenuVisible = true;
    currentSubMenu = s;
    SetTakesTaps(SubMenuObject(s), true);
    SubMenuObject(s)->SetActive(true);
}

engine::Routine MainMenuManager::CloseSubMenuRoutine() {
    // A popup stays on screen for the 0.5 s of its close, but from the moment
    // the close is asked for it takes no more taps: a second tap on its
    // confirm or claim button would buy, upgrade, unlock or pay again.
    if (isSubMenuVisible) SetTakesTaps(SubMenuObject(currentSubMenu), false);
    co_await engine::WaitSeconds(0.5f);
    isSubMenuVisible = false;
    SubMenuObject(currentSubMenu)->SetActive(false);
}

void MainMenuManager::SetTakesTaps(engine::GameObject* popup, bool takesTaps) {
    if (!popup) return;
    auto* group = popup->GetComponent<engine::CanvasGroup>();
    if (!group) group = popup->AddComponent<engine::CanvasGroup>();
    group->interactable = takesTaps;
}

void MainMenuManager::handleBackMenu() { Invoke(&MainMenuManager::HandleBackMenuRoutine, 0); }

void MainMenuManager::HandleBackMenuRoutine() {
    if (isSubMenuVisible) {
        StartCoroutine(CloseSubMenuRoutine());
        return;
    }
    if (menusStack.size() > 1) {
        MenuNames top = menusStack.back();
        menusStack.pop_back();
        MenuNames below = menusStack.back();
        currentMenuName = below;
        previousMenuName = below;
        SetMenuActive(top, false);
        SetMenuActive(below, true);
        return;
    }
    StartCoroutine(ShowSubMenuRoutine(SubMenuNames::EXIT_MENU));
}

void MainMenuManager::QuitGame() { engine::Application::Quit(); }

// A save can hold a balance below 0, written by a version of the game whose
// confirm buttons charged on every tap. The gold labels would show "0" while
// rewards vanished into the debt; the balance is put back to 0 and saved.
void MainMenuManager::MendBalances() {
    PlayerDataSerializeable& r = Record();
    if (r.PlayerGold >= 0 && r.PlayerCash >= 0) return;
    if (r.PlayerGold < 0) r.PlayerGold = 0;
    if (r.PlayerCash < 0) r.PlayerCash = 0;
    PlayerDataController::Instance->Save();
}

void MainMenuManager::RefreshData() {
    const PlayerDataSerializeable& r = Record();
    const std::string gold = r.PlayerGold > 0 ? std::to_string(r.PlayerGold) : "0";
    for (engine::Text* label : PlayerGoldText)
        if (label) label->text = gold;
    if (r.isPromoClicked && promoIcon) promoIcon->SetActive(false);
}

void MainMenuManager::ToggleSound(bool isOn) {
    engine::AudioListener::volume = isOn ? 1.0f : 0.0f;
    engine::QualitySettings::SetQualityLevel(Record().isHighQuality ? 4 : 2, true);
    // A device that cannot report its memory keeps the last classification.
    const int memory = engine::SystemInfo::Get().systemMemorySize;
    if (memory > 0) MConstants::LowDeviceSetting = memory <= 2500;
}

void MainMenuManager::ChangeController(int index) {
    switch (index) {
        case 0: SetSteering(false, false); break;
        case 1: SetSteering(true, false); break;
        case 2: SetSteering(false, true); break;
        default: break;
    }
}

void MainMenuManager::StartMenuDrive() {
    showMenu(MenuNames::VEHICLE_MENU);
    MenuServices::Report("MainMenuPlay");
}

void MainMenuManager::openGameModesMenu() {
    if (SelectedCar().isLocked) {
        openCarUnlockPopup();
        return;
    }
    showMenu(MenuNames::MODE_SELCT_MENU);
    MenuServices::Report("VehicleMenuPlay");
}

void MainMenuManager::openCarUnlockPopup() {
    if (Record().PlayerGold < SelectedCar().UnlockPrice) {
        OutOfCashMenu::isCarBuy = true;
        OutOfCashMenu::isCashShort = false;
        showSubMenu(SubMenuNames::OUT_OF_CASH);
    } else {
        showSubMenu(SubMenuNames::CAR_UNLOCK_POPUP);
    }
}

void MainMenuManager::openCarUpGradePopup() {
    if (Record().PlayerCash < SelectedCar().UpgradePrice) {
        OutOfCashMenu::isCashShort = true;
        showSubMenu(SubMenuNames::OUT_OF_CASH);
    } else {
        showSubMenu(SubMenuNames::CAR_UPGRADE_POPUP);
    }
}

void MainMenuManager::BackToStartMenu() { showMenu(MenuNames::MAIN_MENU); }

void MainMenuManager::openSettings() { showSubMenu(SubMenuNames::SETTING_MENU); }

void MainMenuManager::OpenExitMenu() { showSubMenu(SubMenuNames::EXIT_MENU); }
