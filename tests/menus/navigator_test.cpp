// The menu navigator stepped frame by frame: the first screen and its
// history, the return flags, walking back through the menus, popups and the
// back key, the buy and upgrade gates, and what is applied on every entry.
#include "menu_fixture.h"

#include "platform/io/device/device_info.h"

using namespace menus_test;
using M = MenuNames;
using S = SubMenuNames;

namespace {

// The navigator keeps a stack of menus: opening a screen pushes it, and back removes the top one
// and shows the screen below. Popups appear over the current menu half a second after they are
// asked for, so the tests step time to look before and after that wait. Static return flags and
// device values are read when the scene is entered, and must therefore be set before EnterMenus or
// a reload.
class Navigator : public MenuTest {};

TEST_F(Navigator, FirstStartShowsTheMainMenuAndBackAsksToLeave) {
    EnterMenus();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});
    EXPECT_EQ(Nav().menusStack, std::vector<M>{M::MAIN_MENU});
    EXPECT_EQ(menu.main.gold->text, "1000");
    // The store was made by the navigator and saved the first record at once.
    EXPECT_EQ(SavedRecord().PlayerGold, 1000);
    // Entry tells the advert policy that this is not gameplay and then hides the native advert, in
    // that order and once each.
    EXPECT_EQ(Ads().calls, (std::vector<std::string>{"setPosition(false)", "ShowHideNativeAd(false)"}));

    // The main menu is the only entry in the history, so back has nothing to return to and asks
    // about leaving instead.
    PressBack();
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::EXIT_MENU});
    EXPECT_TRUE(Nav().isSubMenuVisible);
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});

    Tap(menu.exitMenu.ok);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(Navigator, GarageReturnFlagOpensTheGarageWithTheMainMenuBelow) {
    // Set after SetUp, which clears the flag, and before the navigator reads it on entry.
    MainMenuManager::isGoToGrage = true;
    EnterMenus();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::VEHICLE_MENU});
    EXPECT_EQ(Nav().menusStack, (std::vector<M>{M::MAIN_MENU, M::VEHICLE_MENU}));
    // The flag is used up by the entry, so the next one starts at the main menu again.
    EXPECT_FALSE(MainMenuManager::isGoToGrage);

    // The main menu was put below the garage, so the first back lands there. Only the second, at
    // the bottom of the stack, opens the exit popup.
    PressBack();
    Settle();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});
    EXPECT_TRUE(VisiblePopups().empty());
    PressBack();
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::EXIT_MENU});
}

TEST_F(Navigator, GarageAndLevelFlagsOpenEnvironmentSelection) {
    MainMenuManager::isGoToGrage = true;
    MainMenuManager::isgotolevel = true;
    EnterMenus();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::ENVIORNMENT_SELECTION});
    // With both flags set, the garage is not pushed at all, so back from here would lead straight
    // to the main menu.
    EXPECT_EQ(Nav().menusStack, (std::vector<M>{M::MAIN_MENU, M::ENVIORNMENT_SELECTION}));
    EXPECT_FALSE(MainMenuManager::isGoToGrage);
    EXPECT_FALSE(MainMenuManager::isgotolevel);
}

TEST_F(Navigator, FourScreenWalkAndBackThreeTimes) {
    EnterMenus();
    Tap(menu.main.play);
    Tap(menu.garage.play);
    Tap(menu.modes.modeButtons[1]);  // LEVEL
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::LEVEL_SELECTION});
    EXPECT_EQ(Nav().menusStack, (std::vector<M>{M::MAIN_MENU, M::VEHICLE_MENU, M::MODE_SELCT_MENU, M::LEVEL_SELECTION}));
    EXPECT_EQ(analytics.Count("MainMenuPlay"), 1);
    EXPECT_EQ(analytics.Count("VehicleMenuPlay"), 1);

    const std::vector<M> expected = {M::MODE_SELCT_MENU, M::VEHICLE_MENU, M::MAIN_MENU};
    for (M screen : expected) {
        PressBack();
        Settle();
        EXPECT_EQ(VisibleMenus(), std::vector<M>{screen});
        EXPECT_EQ(Nav().currentMenuName, screen);
        // Walking back sets the previous name to the screen now shown, the same as the current
        // one, and not to the screen just left.
        EXPECT_EQ(Nav().previousMenuName, screen);
    }
    EXPECT_EQ(Nav().menusStack, std::vector<M>{M::MAIN_MENU});
    EXPECT_TRUE(VisiblePopups().empty());
}

TEST_F(Navigator, BackToStartMenuPushesAndBackReturnsToTheGarage) {
    EnterMenus();
    Tap(menu.main.play);
    Nav().BackToStartMenu();
    // The stack is not unwound: a second MAIN_MENU goes on top, which makes three entries. That is
    // why back from this main menu returns to the garage and does not open the exit popup.
    EXPECT_EQ(Nav().menusStack, (std::vector<M>{M::MAIN_MENU, M::VEHICLE_MENU, M::MAIN_MENU}));
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});
    PressBack();
    Settle();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::VEHICLE_MENU});
    PressBack();
    Settle();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});
}

TEST_F(Navigator, BackInsideAPopupsWaitWalksTheHistory) {
    EnterMenus();
    Tap(menu.main.play);
    Nav().openSettings();
    engine->RunSeconds(0.2f);
    EXPECT_FALSE(Nav().isSubMenuVisible);
    // At 0.2 s the popup is requested but not visible, so the key acts on the menus and removes
    // the garage. The pending popup is not cancelled by this.
    PressBack();
    engine->RunFrames(2);
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::MAIN_MENU});
    Settle();
    // The popup still opens once its own wait is over.
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::SETTING_MENU});
}

TEST_F(Navigator, BackWithAPopupVisibleClosesItHalfASecondLater) {
    EnterMenus();
    Tap(menu.main.play);
    Tap(menu.garage.back);  // a screen's own back button walks the history like the key
    Settle();
    Tap(menu.main.play);
    Nav().openSettings();
    Settle();
    ASSERT_EQ(VisiblePopups(), std::vector<S>{S::SETTING_MENU});
    // A visible popup takes the key for itself. It is still up after 0.3 s, gone by 0.6 s, and the
    // garage behind it stays.
    PressBack();
    engine->RunSeconds(0.3f);
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::SETTING_MENU});
    engine->RunSeconds(0.3f);
    EXPECT_TRUE(VisiblePopups().empty());
    EXPECT_FALSE(Nav().isSubMenuVisible);
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::VEHICLE_MENU});
}

TEST_F(Navigator, OverlappingPopupRequestsLeaveTheLastOne) {
    EnterMenus();
    Nav().openSettings();
    // The settings popup is due at 0.5 s and the exit popup, asked for at 0.2 s, at 0.7 s. The
    // checks fall at 0.6 s, between the two, and at 0.9 s, when the later one must have replaced
    // the first.
    engine->RunSeconds(0.2f);
    Nav().OpenExitMenu();
    Settle(0.4f);
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::SETTING_MENU});
    Settle(0.3f);
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::EXIT_MENU});
}

TEST_F(Navigator, BuyGateComparesGoldWithThePrice) {
    struct Case {
        int gold;
        S popup;
    };
    // The vehicle costs 500 gold. Exactly 500 is enough, while 499 is one short and leads to the
    // out-of-cash popup.
    for (Case c : {Case{500, S::CAR_UNLOCK_POPUP}, Case{499, S::OUT_OF_CASH}}) {
        FreshStart();
        EnterMenus();
        Record().PlayerGold = c.gold;
        Tap(menu.main.play);
        Tap(menu.garage.next);  // vehicle 2: 500 gold, locked
        Tap(menu.garage.buy);
        Settle();
        EXPECT_EQ(VisiblePopups(), std::vector<S>{c.popup}) << c.gold;
        EXPECT_EQ(OutOfCashMenu::isCarBuy, c.popup == S::OUT_OF_CASH);
    }
}

TEST_F(Navigator, PlayWithALockedVehicleTakesTheBuyPath) {
    EnterMenus();
    Tap(menu.main.play);
    Tap(menu.garage.next);
    Tap(menu.garage.play);
    // The default 1000 gold covers the price of 500, so play ends at the unlock popup. The menu
    // does not change and no play report is sent.
    Settle();
    EXPECT_EQ(VisibleMenus(), std::vector<M>{M::VEHICLE_MENU});
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::CAR_UNLOCK_POPUP});
    EXPECT_EQ(menu.carUnlock.price->text, "500 GOLD");
    EXPECT_EQ(analytics.Count("VehicleMenuPlay"), 0);
}

TEST_F(Navigator, RankUpFlagShowsTheRewardPopupOnEntry) {
    MainMenuManager::isRankUp = true;
    EnterMenus();
    EXPECT_TRUE(VisiblePopups().empty());
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::LEVEL_UP});
    EXPECT_FALSE(MainMenuManager::isRankUp);
    EXPECT_EQ(menu.levelUp.rank->text, "2");
    EXPECT_EQ(menu.levelUp.reward->text, "50 GOLD");
    // Claiming adds the 50 to the default 1000 and writes the record. The gold label follows
    // without another frame being run.
    Tap(menu.levelUp.claim);
    EXPECT_EQ(Record().PlayerGold, 1050);
    EXPECT_EQ(Record().Rank, 2);
    EXPECT_EQ(menu.main.gold->text, "1050");
    EXPECT_EQ(SavedRecord().Rank, 2);
}

TEST_F(Navigator, DeviceMemoryDecidesTheLowEndSetting) {
    struct Case {
        int memory;
        bool lowEnd;
    };
    // 2500 is the last value that counts as low-end; 2501 is the first that does not.
    for (Case c : {Case{2500, true}, Case{2501, false}, Case{1024, true}}) {
        engine::DeviceInfo info;
        info.systemMemorySize = c.memory;
        engine::SystemInfo::SetOverride(info);
        MConstants::LowDeviceSetting = !c.lowEnd;
        FreshStart();
        EnterMenus();
        EXPECT_EQ(MConstants::LowDeviceSetting, c.lowEnd) << c.memory;
    }
    // The override is not tied to this fixture. Left in place, later tests would still see the
    // 1024 of the last case.
    engine::SystemInfo::SetOverride(std::nullopt);
}

TEST_F(Navigator, EnteringTheMenusAgainKeepsOneStoreAndOneAdPolicy) {
    EnterMenus();
    PlayerDataController* store = PlayerDataController::Instance;
    MenuAdsService* ads = MenuServices::ads;
    // The save file still holds 1000, so a store created anew by the reload would show that and
    // not 4321.
    Record().PlayerGold = 4321;  // in memory only
    engine::SceneManager::LoadScene("UIScene");
    engine->RunFrames(2);
    EXPECT_EQ(PlayerDataController::Instance, store);
    EXPECT_EQ(MenuServices::ads, ads);
    // The kept pointers alone would not reveal a second copy alive in the scene, so the objects
    // are counted too.
    EXPECT_EQ(engine::FindObjectsOfType<PlayerDataController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<FakeAds>().size(), 1u);
    EXPECT_EQ(menu.main.gold->text, "4321");
}

TEST_F(Navigator, StoredSteeringChoiceIsAppliedOnEntry) {
    struct Case {
        int control;
        bool tilt, wheel;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        FreshStart();
        EnterMenus();
        Record().SelectedControl = c.control;
        // Both switches are set to the opposite of what is expected, so only applying the stored
        // choice on entry can make them right. The scene is loaded a second time because the
        // record exists only after the first entry.
        SetSteering(!c.tilt, !c.wheel);
        engine::SceneManager::LoadScene("UIScene");
        engine->RunFrames(2);
        EXPECT_EQ(engine::VehicleSettings::useAccelerometerForSteering, c.tilt) << c.control;
        EXPECT_EQ(engine::VehicleSettings::useSteeringWheelForSteering, c.wheel) << c.control;
    }
}

}  // namespace
