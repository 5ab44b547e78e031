// Buying, upgrading, unlocking and claiming in the game's own menu scene, the
// way a player's finger does it: a second tap on the confirm or claim button
// while the popup is closing acts on nothing, a charge is made only while the
// balance covers it, and the save file holds the balance the player sees.
#include "game_fixture.h"

#include "core/progress_codec.h"

#include <ostream>
#include <string>
#include <vector>

using namespace scenes_test;

namespace {

using S = SubMenuNames;

class PurchaseTest : public GameTest {
public:
    // For the table's steps below.
    using GameTest::engine;
    using GameTest::Nav;
    using GameTest::Record;
    using GameTest::Tap;

    PlayerDataSerializeable SavedRecord() {
        PlayerDataSerializeable saved;
        std::string error;
        EXPECT_TRUE(DecodeProgress(TempFolder::ReadBytes(dir.File("GameState.Gd")), saved, error)) << error;
        return saved;
    }
    // Shows the popup a button asked for (its 0.5 s wait), or closes it.
    void Settle() { engine->RunSeconds(0.6f); }
    // Main menu -> garage, on vehicle `vehicle` (1-based).
    void OpenGarageOn(int vehicle) {
        Tap(menu.main.play);
        engine->RunFrames(1);
        for (int v = 1; v < vehicle; ++v) {
            Tap(menu.garage.next);
            engine->RunSeconds(1.6f);  // past the browse lock
        }
    }
    // Main menu -> garage -> mode selection -> the stunt mode's environments.
    void OpenStuntEnvironments() {
        Record().LastUnlockedLevel = 3;  // progress 3 opens the stunt mode
        Tap(menu.main.play);
        engine->RunFrames(1);
        Tap(menu.garage.play);
        engine->RunFrames(1);
        Tap(menu.modes.modeButtons[2]);  // button id 3: the stunt mode
        engine->RunFrames(1);
    }
};

// One row per way of paying or being paid in the menus.
struct Charge {
    const char* what;
    void (*open)(PurchaseTest&, MenuScene&);  // sets the balance and opens the popup
    S popup;
    engine::Button* (*confirm)(MenuScene&);
    int gold, cash;                                // the balances after one charge
    int (*goods)(const PlayerDataSerializeable&);  // counts what the charge buys
    int gained;                                    // ... one charge's worth
    std::vector<MenuNames> history;                // the navigator's history after it
};

void PrintTo(const Charge& c, std::ostream* os) { *os << c.what; }

int UnlockedVehicles(const PlayerDataSerializeable& r) {
    int n = 0;
    for (const PlayerCar& car : r.CarsList) n += !car.isLocked;
    return n;
}
int FirstVehicleUpgrades(const PlayerDataSerializeable& r) { return r.CarsList[0].UpgradeLevel; }
int UnlockedEnvironments(const PlayerDataSerializeable& r) {
    int n = 0;
    for (const PlayerEnvironment& env : r.envioronmentList) n += !env.isLocked;
    return n;
}
int Rank(const PlayerDataSerializeable& r) { return r.Rank; }
int NoGoods(const PlayerDataSerializeable&) { return 0; }

using M = MenuNames;

const Charge kCharges[] = {
    {"buy the 3000-gold vehicle 2 with 3000 gold",
     [](PurchaseTest& t, MenuScene& m) {
         t.OpenGarageOn(2);
         t.Record().PlayerGold = 3000;
         t.Tap(m.garage.buy);
     },
     S::CAR_UNLOCK_POPUP, [](MenuScene& m) { return m.carUnlock.confirm; }, 0, 5000, UnlockedVehicles, 1,
     {M::MAIN_MENU, M::VEHICLE_MENU}},
    {"upgrade vehicle 1 for 1500 cash with 1500 cash",
     [](PurchaseTest& t, MenuScene& m) {
         t.OpenGarageOn(1);
         t.Record().PlayerCash = 1500;
         t.Tap(m.garage.upgrade);
     },
     S::CAR_UPGRADE_POPUP, [](MenuScene& m) { return m.carUpgrade.confirm; }, 1500, 0, FirstVehicleUpgrades, 1,
     {M::MAIN_MENU, M::VEHICLE_MENU}},
    {"unlock the 2500-gold environment 2 with 2500 gold",
     [](PurchaseTest& t, MenuScene& m) {
         t.OpenStuntEnvironments();
         t.Record().PlayerGold = 2500;
         t.Tap(m.environments.lockButtons[1]);
     },
     S::ENV_UNLOCK_POPUP, [](MenuScene& m) { return m.environmentUnlock.confirm; }, 0, 5000, UnlockedEnvironments, 1,
     {M::MAIN_MENU, M::VEHICLE_MENU, M::MODE_SELCT_MENU, M::ENVIORNMENT_SELECTION, M::LEVEL_SELECTION}},
    {"claim the 50 gold of a watched video with no gold",
     [](PurchaseTest& t, MenuScene&) {
         t.Record().PlayerGold = 0;
         t.Nav().ShowCongratsPopup();  // what the advert policy does after a watched video
     },
     S::CONGRATS_POPUP, [](MenuScene& m) { return m.congrats.claim; }, 50, 5000, NoGoods, 0, {M::MAIN_MENU}},
    {"claim the 50 gold of a rank-up with no gold",
     [](PurchaseTest& t, MenuScene&) {
         t.Record().PlayerGold = 0;
         // A gameplay scene returning to the menus with a rank-up to hand out.
         MainMenuManager::isRankUp = true;
         engine::SceneManager::LoadScene(scenes::kMenuScene);
         t.engine->RunFrames(2);
     },
     S::LEVEL_UP, [](MenuScene& m) { return m.levelUp.claim; }, 50, 5000, Rank, 1, {M::MAIN_MENU}},
};

class DoubleTapTest : public PurchaseTest, public ::testing::WithParamInterface<Charge> {};

TEST_P(DoubleTapTest, TwoTapsOnTheConfirmButtonChargeOnce) {
    const Charge& c = GetParam();
    BootIntoMenus();
    c.open(*this, menu);
    Settle();
    ASSERT_TRUE(PopupShown(c.popup)) << c.what;
    const int goodsBefore = c.goods(Record());

    engine::Button* confirm = c.confirm(menu);
    Tap(confirm);
    engine->RunSeconds(0.1f);
    // The popup is still on screen, closing: the second tap lands on it.
    ASSERT_TRUE(confirm->gameObject()->activeInHierarchy());
    Tap(confirm);
    Settle();

    EXPECT_FALSE(Nav().isSubMenuVisible) << c.what;
    EXPECT_EQ(Record().PlayerGold, c.gold) << c.what;
    EXPECT_EQ(Record().PlayerCash, c.cash) << c.what;
    EXPECT_EQ(c.goods(Record()) - goodsBefore, c.gained) << c.what;
    EXPECT_EQ(Nav().menusStack, c.history) << c.what;
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_EQ(saved.PlayerGold, c.gold) << c.what;
    EXPECT_EQ(saved.PlayerCash, c.cash) << c.what;
    EXPECT_EQ(c.goods(saved) - goodsBefore, c.gained) << c.what;
    // The gold labels show the balance as it is.
    EXPECT_EQ(menu.main.gold->text, std::to_string(c.gold)) << c.what;
}

std::string ChargeName(const ::testing::TestParamInfo<Charge>& info) {
    static const char* const names[] = {"Buy", "Upgrade", "EnvironmentUnlock", "VideoRewardClaim", "RankUpClaim"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(MenuScene, DoubleTapTest, ::testing::ValuesIn(kCharges), ChargeName);

// The balance is checked when the price is charged, not only when the popup
// opened: gold spent in between (here by a second buy popup that was open at
// the same time) leaves the first confirm without effect.
TEST_F(PurchaseTest, AChargeTheBalanceNoLongerCoversBuysNothing) {
    BootIntoMenus();
    OpenGarageOn(2);
    Record().PlayerGold = 3000;
    Tap(menu.garage.buy);
    Settle();
    ASSERT_TRUE(PopupShown(S::CAR_UNLOCK_POPUP));
    Record().PlayerGold = 2999;  // spent since the popup opened
    Tap(menu.carUnlock.confirm);
    Settle();
    EXPECT_EQ(Record().PlayerGold, 2999);
    EXPECT_TRUE(Record().CarsList[1].isLocked);
    EXPECT_EQ(menu.garage.buy->gameObject()->activeInHierarchy(), true) << "the vehicle is still for sale";
}

// The back key closes a confirmation like its cancel button: a tap on the
// confirm button while it closes buys nothing.
TEST_F(PurchaseTest, AConfirmWhileTheBackKeyClosesThePopupBuysNothing) {
    BootIntoMenus();
    OpenGarageOn(2);
    Record().PlayerGold = 3000;
    Tap(menu.garage.buy);
    Settle();
    ASSERT_TRUE(PopupShown(S::CAR_UNLOCK_POPUP));
    systems.input->InjectKey(engine::KeyCode::Escape, true);
    systems.input->InjectKey(engine::KeyCode::Escape, false);
    engine->RunSeconds(0.1f);
    Tap(menu.carUnlock.confirm);
    Settle();
    EXPECT_FALSE(Nav().isSubMenuVisible);
    EXPECT_EQ(Record().PlayerGold, 3000);
    EXPECT_TRUE(Record().CarsList[1].isLocked);
}

// A save left with a debt by the old double charge is mended when the menus open.
TEST_F(PurchaseTest, ABalanceSavedBelowZeroIsSetBackToZero) {
    BootIntoMenus();
    Record().PlayerGold = -7000;
    Record().PlayerCash = -300;
    PlayerDataController::Instance->Save();
    engine::SceneManager::LoadScene(scenes::kMenuScene);
    engine->RunFrames(2);
    EXPECT_EQ(Record().PlayerGold, 0);
    EXPECT_EQ(Record().PlayerCash, 0);
    EXPECT_EQ(SavedRecord().PlayerGold, 0);
    EXPECT_EQ(SavedRecord().PlayerCash, 0);
    // A reward now shows in full.
    Nav().ShowCongratsPopup();
    Settle();
    Tap(menu.congrats.claim);
    Settle();
    EXPECT_EQ(menu.main.gold->text, "50");
}

// A popup that closed and opened again takes taps again: the next purchase goes through.
TEST_F(PurchaseTest, APopupOpenedAgainTakesTapsAgain) {
    BootIntoMenus();
    OpenGarageOn(1);
    Record().PlayerCash = 3000;
    for (int upgrade = 1; upgrade <= 2; ++upgrade) {
        Tap(menu.garage.upgrade);
        Settle();
        ASSERT_TRUE(PopupShown(S::CAR_UPGRADE_POPUP));
        Tap(menu.carUpgrade.confirm);
        Settle();
        EXPECT_EQ(Record().CarsList[0].UpgradeLevel, upgrade);
    }
    EXPECT_EQ(Record().PlayerCash, 0);
    EXPECT_EQ(SavedRecord().PlayerCash, 0);
}

}  // namespace
