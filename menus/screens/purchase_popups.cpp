// The popups of buying and rewards: vehicle buy and upgrade confirmations,
// environment unlock, out of cash, the video reward and the rank-up reward.
#include "menus/car_unlock_popup_menu.h"
#include "menus/congrats_popup.h"
#include "menus/enviornment_selection_menu.h"
#include "menus/environment_popup_manager.h"
#include "menus/level_up_menu_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/out_of_cash_menu.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/popup_frame.h"
#include "menus/screens/widgets.h"
#include "menus/vehicle_menu_manager.h"
#include "menus/vehicle_menu_manager_off_road.h"

using namespace menu_widgets;

// Builds the popups for spending and receiving currency. Each builder takes the shared frame, adds
// a menu component to its root, gives that component the text labels it works with, and returns
// the widgets in a struct. The amounts start as placeholders such as "0" and are not computed
// here. Button handlers hold raw pointers, so the navigator, garages and environment menu must
// live as long as the buttons can be tapped. Handlers that unlock, upgrade or give a reward do so
// first and close the popup through the navigator last.
PricePopup BuildCarUnlockPopup(engine::GameObject* canvas, MainMenuManager* nav, const GarageScreen& garage,
                               bool isUpgrade) {
    PricePopup p;
    InfoPopup frame = PopupFrame(canvas, isUpgrade ? "CarUpgradePopup" : "CarUnlockPopup",
                                 isUpgrade ? "UPGRADE VEHICLE" : "BUY VEHICLE",
                                 isUpgrade ? "Upgrade this vehicle for" : "Buy this vehicle for");
    p.root = frame.root;
    auto* menu = p.root->AddComponent<CarUnlockPopupMenu>();
    // The same flag picks the wording, the component's mode and the action of the confirm button,
    // so the three agree.
    menu->isUpgrade = isUpgrade;
    p.price = Label(p.root, "Price", "0", {0, -30}, {400, 60}, 40);
    menu->requiredCoins = p.price;
    // Copied out of the struct because the click handler runs long after this call; capturing the
    // garage reference could leave it dangling.
    VehicleMenuManager* g = garage.garage;
    VehicleMenuManagerOffRoad* offRoad = garage.offRoadGarage;
    p.confirm = MakeButton(p.root, "Confirm", isUpgrade ? "UPGRADE" : "BUY", {-150, -160}, [nav, g, offRoad, isUpgrade] {
        // An upgrade goes only to g, while a purchase takes g first and offRoad when g is null.
        // With isUpgrade true and g null no branch runs, and the popup just closes.
        if (isUpgrade && g) g->upgrade();
        else if (!isUpgrade && g) g->Unlock();
        else if (!isUpgrade && offRoad) offRoad->Unlock();
        nav->CloseSubMenu();
    });
    // The box is 460 high, so its lower edge is at -230; an 80 high button centred at -160 ends at
    // -200, which leaves a margin of 30.
    p.cancel = MakeButton(p.root, "Cancel", "CANCEL", {150, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

// Environments is used without a null check when the player confirms, so the caller must pass an
// existing menu. Cancel closes the popup without touching it.
PricePopup BuildEnvironmentUnlockPopup(engine::GameObject* canvas, MainMenuManager* nav,
                                       EnviornmentSelectionMenu* environments) {
    PricePopup p;
    InfoPopup frame = PopupFrame(canvas, "EnvironmentUnlockPopup", "UNLOCK ENVIRONMENT", "Unlock this environment for");
    p.root = frame.root;
    auto* popup = p.root->AddComponent<EnvironmentPopupManager>();
    p.price = Label(p.root, "Price", "0", {0, -30}, {400, 60}, 40);
    popup->requiredCoins = p.price;
    p.confirm = MakeButton(p.root, "Confirm", "UNLOCK", {-150, -160}, [nav, environments] {
        environments->UnlockEnviornment();
        nav->CloseSubMenu();
    });
    p.cancel = MakeButton(p.root, "Cancel", "CANCEL", {150, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

OutOfCashPopup BuildOutOfCashPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    OutOfCashPopup p;
    // The title names the currency that is short when the popup opens.
    InfoPopup frame = PopupFrame(canvas, "OutOfCash", "NOT ENOUGH GOLD", "");
    p.root = frame.root;
    // Kept in the result and given to the menu below, because this title changes with the
    // currency; the other builders here drop the frame's title.
    p.title = frame.title;
    auto* menu = p.root->AddComponent<OutOfCashMenu>();
    // The price, the balance, and last what is missing, each with its currency.
    Label(p.root, "PriceLabel", "PRICE", {-150, 90}, {260, 40});
    p.price = Label(p.root, "Price", "0", {150, 90}, {300, 50}, 32);
    Label(p.root, "TotalLabel", "YOU HAVE", {-150, 30}, {260, 40});
    p.total = Label(p.root, "Total", "0", {150, 30}, {300, 50}, 32);
    Label(p.root, "MissingLabel", "MISSING", {-150, -40}, {260, 40});
    p.missing = Label(p.root, "Missing", "0", {150, -40}, {300, 50}, 40);
    // The field requiredCoins gets the missing amount here, not the price, which has its own field
    // priceText. In the unlock popups the field of the same name shows the price.
    menu->requiredCoins = p.missing;
    menu->totalCoins = p.total;
    menu->priceText = p.price;
    menu->title = p.title;
    p.ok = MakeButton(p.root, "Ok", "OK", {0, -160}, [nav] { nav->CloseSubMenu(); });
    return p;
}

// The claim handler keeps a pointer to the CongratsPopup component, which sits on the same root as
// the button.
RewardPopup BuildCongratsPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    RewardPopup p;
    InfoPopup frame = PopupFrame(canvas, "Congrats", "CONGRATULATIONS", "You earned");
    p.root = frame.root;
    auto* popup = p.root->AddComponent<CongratsPopup>();
    p.reward = Label(p.root, "Reward", "0", {0, -30}, {400, 60}, 40);
    popup->requiredCoins = p.reward;
    // Claiming also redraws the gold labels, so the player sees the reward arrive.
    p.claim = MakeButton(p.root, "Claim", "CLAIM", {0, -160}, [nav, popup] {
        // The reward has to be given before RefreshData, or the labels would be redrawn with the
        // old balance.
        popup->giveReward();
        nav->RefreshData();
        nav->CloseSubMenu();
    });
    return p;
}

// Works like the congratulations popup but fills two values, the new rank and its reward. The
// component gets both labels, and claiming keeps the same order: give, refresh, close.
RewardPopup BuildLevelUpPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    RewardPopup p;
    InfoPopup frame = PopupFrame(canvas, "LevelUp", "RANK UP!", "New rank");
    p.root = frame.root;
    auto* popup = p.root->AddComponent<LevelUpMenuManager>();
    p.rank = Label(p.root, "Rank", "1", {0, 0}, {200, 60}, 40);
    p.reward = Label(p.root, "Reward", "0", {0, -70}, {400, 50}, 32);
    popup->rankText = p.rank;
    popup->requiredCoins = p.reward;
    p.claim = MakeButton(p.root, "Claim", "CLAIM", {0, -160}, [nav, popup] {
        popup->giveReward();
        nav->RefreshData();
        nav->CloseSubMenu();
    });
    return p;
}
