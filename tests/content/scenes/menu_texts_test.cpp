// What the game's own menu scene says, read as a new player reads it: locked
// modes say which mode and how to open them, prices and balances name their
// currency, the out-of-cash popup says which currency is short and by how
// much, environments and vehicles go by their names, the garage shows how far
// a vehicle is upgraded, a switch that is off still shows its box, and share
// and leaderboard answer the tap.
#include "game_fixture.h"

#include "menus/environment_lock_controller.h"
#include "menus/mode_selection_menu.h"
#include "platform/io/device/share.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <vector>

using namespace scenes_test;

namespace {

class MenuTextsTest : public GameTest {
protected:
    void TearDown() override {
        engine::SetShareHandler(nullptr);
        GameTest::TearDown();
    }
    static std::string Caption(engine::Button* button) {
        engine::GameObject* caption = button->gameObject()->FindChild("Caption");
        return caption ? caption->GetComponent<engine::Text>()->text : "";
    }
    void OpenGarage() {
        Tap(menu.main.play);
        engine->RunFrames(1);
    }
    void OpenModes() {
        OpenGarage();
        Tap(menu.garage.play);
        engine->RunFrames(1);
    }
    void Settle() { engine->RunSeconds(0.6f); }
};

TEST_F(MenuTextsTest, LockedModesSayWhichModeAndHowManyLevelsOpenIt) {
    struct Lock {
        engine::Button* ModeSelectionScreen::*overlay;
        const char* caption;
    };
    // A new player has progress 1; the modes open at 3, 5, 8, 10 and 12.
    const Lock locks[] = {
        {&ModeSelectionScreen::stuntLock, "STUNT MODE\nUnlock 2 more levels\nin any mode to open it"},
        {&ModeSelectionScreen::raceLock, "MULTIPLAYER\nUnlock 4 more levels\nin any mode to open it"},
        {&ModeSelectionScreen::challengeLock, "CHALLENGE MODE\nUnlock 7 more levels\nin any mode to open it"},
        {&ModeSelectionScreen::megaRampLock, "MEGA RAMP\nUnlock 9 more levels\nin any mode to open it"},
        {&ModeSelectionScreen::freeLock, "FREE DRIVE\nUnlock 11 more levels\nin any mode to open it"},
    };
    BootIntoMenus();
    OpenModes();
    ASSERT_EQ(ModeSelectionMenu::Progress(), 1);
    for (const Lock& lock : locks) {
        engine::Button* overlay = menu.modes.*lock.overlay;
        EXPECT_TRUE(overlay->gameObject()->activeInHierarchy()) << lock.caption;
        EXPECT_EQ(Caption(overlay), lock.caption);
    }

    // Three levels further on (progress 4) the stunt mode is open and the race needs one more.
    Tap(menu.modes.back);
    engine->RunFrames(2);
    Record().LastUnlockedLevel = 4;
    Tap(menu.garage.play);
    engine->RunFrames(1);
    EXPECT_FALSE(menu.modes.stuntLock->gameObject()->activeInHierarchy());
    EXPECT_EQ(Caption(menu.modes.raceLock), "MULTIPLAYER\nUnlock 1 more level\nin any mode to open it");
}

TEST_F(MenuTextsTest, OutOfCashNamesTheShortCurrencyAndWhatIsMissing) {
    struct Case {
        const char* what;
        int gold, cash;
        bool upgrade;  // on vehicle 1; else buying vehicle 2 (3000 gold)
        const char *title, *price, *missing, *total;
    };
    const Case cases[] = {
        // Half the price: the figures are equal, and must not read as enough.
        {"buy for 3000 gold with 1500", 1500, 5000, false, "NOT ENOUGH GOLD", "3000 GOLD", "1500 GOLD", "1500 GOLD"},
        {"upgrade for 1500 cash with 1000", 9000, 1000, true, "NOT ENOUGH CASH", "1500 CASH", "500 CASH", "1000 CASH"},
    };
    BootIntoMenus();
    OpenGarage();
    for (const Case& c : cases) {
        Record().PlayerGold = c.gold;
        Record().PlayerCash = c.cash;
        if (!c.upgrade) {
            Tap(menu.garage.next);
            engine->RunSeconds(1.6f);
        }
        Tap(c.upgrade ? menu.garage.upgrade : menu.garage.buy);
        Settle();
        ASSERT_TRUE(PopupShown(SubMenuNames::OUT_OF_CASH)) << c.what;
        EXPECT_EQ(menu.outOfCash.title->text, c.title) << c.what;
        EXPECT_EQ(menu.outOfCash.price->text, c.price) << c.what;
        EXPECT_EQ(menu.outOfCash.missing->text, c.missing) << c.what;
        EXPECT_EQ(menu.outOfCash.total->text, c.total) << c.what;
        Tap(menu.outOfCash.ok);
        Settle();
        if (!c.upgrade) {
            Tap(menu.garage.previous);
            engine->RunSeconds(1.6f);
        }
    }
}

TEST_F(MenuTextsTest, PricesNameTheirCurrency) {
    BootIntoMenus();
    OpenGarage();
    EXPECT_EQ(menu.garage.upgradePrice->text, "1500 CASH");
    Tap(menu.garage.upgrade);
    Settle();
    EXPECT_EQ(menu.carUpgrade.price->text, "1500 CASH");
    Tap(menu.carUpgrade.cancel);
    Settle();
    Tap(menu.garage.next);
    engine->RunSeconds(1.6f);
    EXPECT_EQ(menu.garage.buyPrice->text, "3000 GOLD");
    Record().PlayerGold = 3000;
    Tap(menu.garage.buy);
    Settle();
    EXPECT_EQ(menu.carUnlock.price->text, "3000 GOLD");
    Tap(menu.carUnlock.cancel);
    Settle();
    Tap(menu.garage.previous);
    engine->RunSeconds(1.6f);

    Record().LastUnlockedLevel = 3;  // the stunt mode is open
    Tap(menu.garage.play);
    engine->RunFrames(1);
    Tap(menu.modes.modeButtons[2]);
    engine->RunFrames(1);
    EXPECT_EQ(menu.environments.environments[1]->priceText->text, "2500 GOLD");
    EXPECT_EQ(menu.environments.environments[2]->priceText->text, "6000 GOLD");
    Tap(menu.environments.lockButtons[1]);
    Settle();
    ASSERT_TRUE(PopupShown(SubMenuNames::ENV_UNLOCK_POPUP));
    EXPECT_EQ(menu.environmentUnlock.price->text, "2500 GOLD");
}

TEST_F(MenuTextsTest, EnvironmentsAndVehiclesGoByTheirNames) {
    BootIntoMenus();
    // The default data names the environments; a locked tile keeps the name.
    const std::vector<std::string> names = {"MEGA RAMPS", "ENDLESS TRACK", "SKY STUNTS"};
    ASSERT_EQ(menu.environments.selectButtons.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Caption(menu.environments.selectButtons[i]), names[i]);
        EXPECT_EQ(Caption(menu.environments.lockButtons[i]), names[i] + "\nLOCKED\nTAP TO UNLOCK");
    }

    // The garage names the vehicle on show and counts its upgrades.
    OpenGarage();
    EXPECT_EQ(menu.garage.vehicleName->text, "STRIKER");
    EXPECT_EQ(menu.garage.upgradeLevel->text, "UPGRADE 0/5");
    Tap(menu.garage.upgrade);
    Settle();
    Tap(menu.carUpgrade.confirm);
    Settle();
    EXPECT_EQ(menu.garage.upgradeLevel->text, "UPGRADE 1/5");
    const std::vector<std::string> vehicles = {"VIPER", "TITAN", "DART", "RAPTOR", "STRIKER"};
    for (const std::string& vehicle : vehicles) {
        Tap(menu.garage.next);
        EXPECT_EQ(menu.garage.vehicleName->text, vehicle) << "named as soon as it is chosen";
        engine->RunSeconds(1.6f);
    }
    EXPECT_EQ(menu.garage.upgradeLevel->text, "UPGRADE 1/5");
}

TEST_F(MenuTextsTest, SwitchesShowTheirBoxWhenOff) {
    BootIntoMenus();
    Record().isHighQuality = false;
    Record().isSoundOn = true;
    Tap(menu.main.settings);
    Settle();
    ASSERT_TRUE(PopupShown(SubMenuNames::SETTING_MENU));
    struct Case {
        engine::Toggle* toggle;
        bool on;
    };
    for (const Case& c : {Case{menu.settings.quality, false}, Case{menu.settings.sound, true}}) {
        ASSERT_EQ(c.toggle->isOn(), c.on);
        engine::GameObject* box = c.toggle->gameObject()->FindChild("Box");
        ASSERT_NE(box, nullptr);
        auto* picture = box->GetComponent<engine::Image>();
        EXPECT_TRUE(box->activeInHierarchy() && picture->enabled()) << "on: " << c.on;
        EXPECT_GT(picture->color.a, 0.5f) << "on: " << c.on;
        // The tick is what tells on from off.
        EXPECT_EQ(c.toggle->graphic->enabled(), c.on);
    }
}

TEST_F(MenuTextsTest, ShareAndLeaderboardAnswerTheTap) {
    struct Case {
        const char* what;
        engine::Button* MainMenuScreen::*button;
        bool shareWorks;
        const char* notice;
    };
    const Case cases[] = {
        {"share, copied", &MainMenuScreen::share, true, "SHARE TEXT COPIED - PASTE IT TO SHARE THE GAME"},
        {"share, no clipboard", &MainMenuScreen::share, false, "SHARING IS NOT AVAILABLE ON THIS DEVICE"},
        {"leaderboard", &MainMenuScreen::leaderboard, true, "LEADERBOARDS NEED THE GAME ON A PHONE"},
    };
    BootIntoMenus();
    engine::GameObject* notice = menu.main.notice->gameObject()->parent();
    EXPECT_FALSE(notice->activeInHierarchy());
    for (const Case& c : cases) {
        std::vector<engine::ShareRequest> shared;
        engine::SetShareHandler([&shared, &c](const engine::ShareRequest& request) {
            shared.push_back(request);
            return c.shareWorks;
        });
        Tap(menu.main.*c.button);
        engine->RunFrames(1);
        EXPECT_TRUE(notice->activeInHierarchy()) << c.what;
        EXPECT_EQ(menu.main.notice->text, c.notice) << c.what;
        if (c.button == &MainMenuScreen::share) {
            ASSERT_EQ(shared.size(), 1u) << c.what;
            EXPECT_EQ(shared[0].subject, Nav().subject);
            EXPECT_EQ(shared[0].text, Nav().body);
        }
        // A short notice: gone a few seconds later, the menu unchanged.
        engine->RunSeconds(3.2f);
        EXPECT_FALSE(notice->activeInHierarchy()) << c.what;
        EXPECT_EQ(Nav().currentMenuName, MenuNames::MAIN_MENU);
        EXPECT_FALSE(Nav().isSubMenuVisible);
    }
}

}  // namespace
