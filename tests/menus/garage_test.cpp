// The garage as the player uses it: buying through the confirmation popup,
// upgrades and their bars, browsing with the departure drive and the browse
// lock, the cash balance, the out-of-cash figures and the free-gold video.
#include "menu_fixture.h"

#include "menus/vehicle_menu_manager.h"
#include "platform/render/animator.h"

using namespace menus_test;
using S = SubMenuNames;

namespace {

// Plays the garage by tapping the built menu's buttons, then compares what is on screen, the live
// record from Record(), the stored one from SavedRecord() and the logged analytics events.
// OpenGarage enters the menus and taps play; Confirm opens a popup and accepts it, with a Settle
// after each tap so that the popup change is over before the next step. Starting balances must be
// set before OpenGarage. Vehicle numbers count from 1 but CarsList and the models from 0, so
// vehicle 2 is CarsList[1].
class Garage : public MenuTest {
protected:
    void OpenGarage() {
        EnterMenus();
        Tap(menu.main.play);
    }
    // Opens the popup behind a garage button and taps its confirm button.
    void Confirm(engine::Button* opener, engine::Button* confirm) {
        Tap(opener);
        Settle();
        Tap(confirm);
        Settle();
    }
    // Takes the parents into account: a button that is on under a hidden panel counts as off.
    bool On(engine::GameObject* o) const { return o->activeInHierarchy(); }
};

TEST_F(Garage, BuyingWithExactlyThePriceLeavesNoGoldAndSaves) {
    // The boundary case: a balance equal to the price must be enough, 500 - 500 = 0.
    defaultGold = 500;
    OpenGarage();
    Tap(menu.garage.next);  // vehicle 2, 500 gold
    EXPECT_TRUE(On(menu.garage.carLock));
    EXPECT_EQ(menu.garage.buyPrice->text, "500 GOLD");
    Confirm(menu.garage.buy, menu.carUnlock.confirm);

    EXPECT_EQ(Record().PlayerGold, 0);
    EXPECT_FALSE(Record().CarsList[1].isLocked);
    EXPECT_EQ(menu.garage.gold->text, "0");
    EXPECT_TRUE(On(menu.garage.upgrade->gameObject()));
    EXPECT_FALSE(On(menu.garage.buy->gameObject()));
    EXPECT_FALSE(On(menu.garage.carLock));
    EXPECT_TRUE(VisiblePopups().empty());
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_EQ(saved.PlayerGold, 0);
    EXPECT_FALSE(saved.CarsList[1].isLocked);
    // Buying stores the whole record, including the selection that browsing had changed only in
    // memory.
    EXPECT_EQ(saved.CurrentSelectedVehicle, 2);
    EXPECT_EQ(analytics.events.back(), (Event{"Unlock", {{"CarId", "2"}}}));
}

TEST_F(Garage, OneGoldShortShowsWhatIsMissingAndBuysNothing) {
    defaultGold = 499;
    OpenGarage();
    Tap(menu.garage.next);
    // Not done through Confirm: with too little gold the out-of-cash popup comes up in place of
    // the unlock popup.
    Tap(menu.garage.buy);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::OUT_OF_CASH});
    EXPECT_EQ(menu.outOfCash.missing->text, "1 GOLD");
    EXPECT_EQ(menu.outOfCash.total->text, "499 GOLD");
    EXPECT_TRUE(Record().CarsList[1].isLocked);
    EXPECT_EQ(SavedRecord().PlayerGold, 499);
    Tap(menu.outOfCash.ok);
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
}

TEST_F(Garage, OutOfCashFiguresFollowWhatWasShort) {
    struct Case {
        const char* what;
        int gold, cash;
        int vehicleSteps;  // taps on next before trying
        bool upgrade;
        const char* title;  // names the currency that is short
        const char* missing;
        const char* total;
    };
    // The missing figure is price minus balance: 5000 - 3200 = 1800 gold, and 100 - 40 = 60 cash.
    // The second case has plenty of gold, so its title must go by the currency of the price.
    const Case cases[] = {
        {"vehicle 4 costs 5000 gold", 3200, 2000, 3, false, "NOT ENOUGH GOLD", "1800 GOLD", "3200 GOLD"},
        {"an upgrade of vehicle 1 costs 100 cash", 3200, 40, 0, true, "NOT ENOUGH CASH", "60 CASH", "40 CASH"},
    };
    for (const Case& c : cases) {
        // Each case starts over, and its balances are set before the menus open.
        FreshStart();
        defaultGold = c.gold;
        defaultCash = c.cash;
        OpenGarage();
        for (int i = 0; i < c.vehicleSteps; ++i) {
            Tap(menu.garage.next);
            // Outlasts the 1.5 s browse lock. Without the wait the next tap would be ignored and
            // the loop would stop short of vehicle 4.
            engine->RunSeconds(1.6f);
        }
        Tap(c.upgrade ? menu.garage.upgrade : menu.garage.buy);
        Settle();
        EXPECT_EQ(VisiblePopups(), std::vector<S>{S::OUT_OF_CASH}) << c.what;
        EXPECT_EQ(menu.outOfCash.title->text, c.title) << c.what;
        EXPECT_EQ(menu.outOfCash.missing->text, c.missing) << c.what;
        EXPECT_EQ(menu.outOfCash.total->text, c.total) << c.what;
    }
}

TEST_F(Garage, FiveUpgradesCompoundAndEndFullyUpgraded) {
    OpenGarage();
    EXPECT_EQ(menu.garage.upgradePrice->text, "100 CASH");
    EXPECT_EQ(menu.garage.cash->text, "2000");
    for (int i = 1; i <= 5; ++i) {
        Confirm(menu.garage.upgrade, menu.carUpgrade.confirm);
        EXPECT_EQ(Record().CarsList[0].isFullyUpgraded, i == 5) << "after upgrade " << i;
    }
    const PlayerCar& car = Record().CarsList[0];
    EXPECT_EQ(car.UpgradeLevel, 5);
    // Each upgrade multiplies the current value by 1.1, so five give 1.1^5 = 1.61051, not the 1.5
    // of five equal steps. The divisors are the starting values; speed goes from 100 to about
    // 161.05. The tolerance covers float rounding.
    EXPECT_NEAR(car.Speed / 100, 1.61051, 1e-4);
    EXPECT_NEAR(car.Acceleration / 25, 1.61051, 1e-4);
    EXPECT_NEAR(car.Control / 50, 1.61051, 1e-4);
    EXPECT_NEAR(car.N2O / 40, 1.61051, 1e-4);
    // Five upgrades at 100 each: 2000 - 500 = 1500.
    EXPECT_EQ(Record().PlayerCash, 1500);  // every upgrade costs the same
    EXPECT_EQ(menu.garage.cash->text, "1500");
    EXPECT_TRUE(On(menu.garage.fullyUpgraded));
    EXPECT_FALSE(On(menu.garage.upgrade->gameObject()));
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_TRUE(saved.CarsList[0].isFullyUpgraded);
    EXPECT_EQ(saved.PlayerCash, 1500);
    EXPECT_EQ(analytics.Count("Upgrade"), 5);
}

TEST_F(Garage, BarsShowTheValueAndTheNextUpgrade) {
    OpenGarage();
    VehicleMenuManager& g = *menu.garage.garage;
    // Bar 1 is the current value and bar 0 the value after one more upgrade, each as a share of
    // the full scale: 220 for speed, 50 for acceleration. At the start that is 100 and 110 of 220.
    EXPECT_FLOAT_EQ(g.SpeedBars[1]->fillAmount, 100.0f / 220);
    EXPECT_FLOAT_EQ(g.SpeedBars[0]->fillAmount, 110.0f / 220);
    EXPECT_FLOAT_EQ(g.AccBars[1]->fillAmount, 25.0f / 50);
    Confirm(menu.garage.upgrade, menu.carUpgrade.confirm);
    EXPECT_FLOAT_EQ(Record().CarsList[0].Speed, 110);
    EXPECT_FLOAT_EQ(g.SpeedBars[1]->fillAmount, 110.0f / 220);
    // The preview builds on the upgraded value: 110 * 1.1 = 121.
    EXPECT_FLOAT_EQ(g.SpeedBars[0]->fillAmount, 121.0f / 220);
}

TEST_F(Garage, BrowsingWrapsAndIgnoresTapsInsideTheLock) {
    OpenGarage();
    std::vector<engine::GameObject*>& models = menu.garage.models;
    // Going back from vehicle 1 wraps round to the last one, vehicle 5.
    Tap(menu.garage.previous);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 5);
    EXPECT_EQ(menu.garage.buyPrice->text, "9000 GOLD");  // the new figures show at once
    // The old model drives off first; the new one comes in when it is near the exit.
    EXPECT_TRUE(models[0]->activeSelf());
    EXPECT_FALSE(models[4]->activeSelf());
    Tap(menu.garage.next);  // inside the 1.5 s lock
    EXPECT_EQ(Record().CurrentSelectedVehicle, 5);

    // Long enough for the lock to end and for the two models to change places.
    engine->RunSeconds(1.6f);
    EXPECT_FALSE(models[0]->activeSelf());
    // The model that drove off is put back at the parking spot, not left at the exit.
    EXPECT_NEAR(models[0]->transform.position().x, VehicleMenuManager::kParkingPosition.x, 1e-4);
    EXPECT_TRUE(models[4]->activeSelf());
    EXPECT_TRUE(models[4]->GetComponent<engine::Animator>()->enabled());

    Tap(menu.garage.next);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    // Browsing changes the selection in memory; the save file keeps the old one.
    EXPECT_EQ(SavedRecord().CurrentSelectedVehicle, 1);
    engine->RunSeconds(1.6f);
    // After the wrap to vehicle 1 the memory and the file agree by chance. Going back to 5 makes
    // them differ, which shows that browsing did not save.
    Tap(menu.garage.previous);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 5);
    EXPECT_EQ(SavedRecord().CurrentSelectedVehicle, 1);
}

TEST_F(Garage, LeavingWhileAModelDrivesOffParksIt) {
    OpenGarage();
    Tap(menu.garage.next);
    // No time runs between the two taps, so model 0 is still driving off and model 1 has not come
    // in yet.
    Tap(menu.garage.back);
    Settle();
    EXPECT_FALSE(menu.garage.models[0]->activeSelf());
    EXPECT_FALSE(menu.garage.models[1]->activeSelf());
    Tap(menu.main.play);
    // The selection made before leaving still holds, so vehicle 2 is shown although its entrance
    // was cut short.
    EXPECT_TRUE(menu.garage.models[1]->activeSelf());
    EXPECT_FALSE(menu.garage.models[0]->activeSelf());
}

TEST_F(Garage, FreeGoldVideoPaysTheRewardOnClaim) {
    OpenGarage();
    // All three flags start on, so the check below fails if the gold request leaves one of them
    // set.
    Ads().SetRewardFlags(true, true, true);  // left over from earlier requests
    Tap(menu.garage.freeGold);
    EXPECT_FALSE(Ads().isUnLockLevelFlag || Ads().isReviveFlag || Ads().tryVehicleFlag);
    EXPECT_EQ(analytics.events.back(), (Event{"ShowRewardedAdd", {{"Positon", "Garage"}}}));
    Ads().FinishVideo(true);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::CONGRATS_POPUP});
    EXPECT_EQ(menu.congrats.reward->text, "50 GOLD");
    Tap(menu.congrats.claim);
    // The reward is added to the starting gold, 1000 + 50, and the claim also saves it.
    EXPECT_EQ(Record().PlayerGold, 1050);
    EXPECT_EQ(menu.garage.gold->text, "1050");
    EXPECT_EQ(SavedRecord().PlayerGold, 1050);
}

TEST_F(Garage, NoVideoLoadedShowsTheNoVideoPopup) {
    OpenGarage();
    Ads().videoLoaded = false;
    Tap(menu.garage.freeGold);
    Settle();
    EXPECT_EQ(VisiblePopups(), std::vector<S>{S::NO_VIDEO_POPUP});
    // With no video to watch, the balance stays at its starting value.
    EXPECT_EQ(Record().PlayerGold, 1000);
}

}  // namespace
