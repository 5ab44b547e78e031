// The menu scene's navigator: one full-screen menu at a time with a history
// that the back key walks, one popup at a time shown and hidden 0.5 s (scaled)
// after the request (a popup takes no taps from the moment its close is asked
// for), the stored settings applied on every entry, and the
// return flags that gameplay scenes leave before loading the menu scene.
// The main menu's outward actions (share, rate, links, free gold, promotion)
// are operations of the same behaviour, in main_menu_actions.cpp.
#pragma once

#include "menus/menu_names.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/promo/promo_data_srialized.h"

#include <optional>
#include <string>
#include <vector>

class MainMenuManager : public engine::Behaviour {
public:
    // The navigator of the loaded menu scene; callers outside the menu scene
    // must check it is still alive (it is cleared when the navigator goes).
    static inline MainMenuManager* Instance = nullptr;
    // Return flags, process-wide and one-shot: the navigator clears each one it acts on.
    static inline bool isGoToGrage = false;
    static inline bool isgotolevel = false;
    static inline bool isRankUp = false;

    // Authored.
    std::vector<engine::GameObject*> menusList;     // one per MenuNames value
    std::vector<engine::GameObject*> subMenusList;  // one per SubMenuNames value, 0 to 20
    std::vector<engine::Text*> PlayerGoldText;
    engine::Prefab PlayerData;   // the progress store's template
    engine::Prefab adsManager;   // the advert services' template; may be empty
    engine::GameObject* promoIcon = nullptr;
    engine::Image* promoImage = nullptr;
    std::vector<std::string> promoSpriteList;  // picture names; promoted game n uses entry n - 1
    // A short notice at the foot of the main menu for the actions that leave
    // nothing else on screen (share, leaderboard); may be empty.
    engine::GameObject* notice = nullptr;
    engine::Text* noticeText = nullptr;
    static constexpr float kNoticeSeconds = 3;  // scaled time
    std::string subject = "Velmora";
    std::string body;

    // Run time.
    MenuNames currentMenuName = MenuNames::MAIN_MENU;
    MenuNames previousMenuName = MenuNames::MAIN_MENU;
    SubMenuNames currentSubMenu = SubMenuNames::SETTING_MENU;
    bool isSubMenuVisible = false;
    std::vector<MenuNames> menusStack;
    // The promotion entry picked last (a copy: the store's list may change);
    // empty until the first pick.
    std::optional<PromoDataSerializeableScript> promo;

    MainMenuManager();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void showMenu(MenuNames m);
    void showSubMenu(SubMenuNames s);
    void CloseSubMenu();
    // The advert policy's popups: the reward after a free-gold video, and the
    // notice that no video is loaded.
    void ShowCongratsPopup();
    void ShowNoVideoPopup();
    engine::Routine ShowSubMenuRoutine(SubMenuNames s);
    engine::Routine CloseSubMenuRoutine();
    void handleBackMenu();
    void HandleBackMenuRoutine();
    void QuitGame();
    void RefreshData();
    void ToggleSound(bool isOn);
    void ChangeController(int index);

    // Navigation bound to buttons.
    void StartMenuDrive();
    void openGameModesMenu();
    void BackToStartMenu();
    void openCarUnlockPopup();
    void openCarUpGradePopup();
    void openSettings();
    void OpenExitMenu();

    // Main menu actions and links.
    void shareText();
    void RateUs();
    void MoreGames(const std::string& URL);
    void FB();
    void youtubeSub();
    void PrivacyPolicyGame();
    void Openmoregames();
    void ShowLeaderBoard();
    void AdGold();
    void refreshPromoData();
    void PromoteGame();
    void ShowNotice(const std::string& text);
    void HideNotice();

private:
    void SetMenuActive(MenuNames m, bool active);
    void MendBalances();
    engine::GameObject* SubMenuObject(SubMenuNames s) const;
    // Lets a popup's buttons take taps, or stops them (while it closes).
    static void SetTakesTaps(engine::GameObject* popup, bool takesTaps);
};
