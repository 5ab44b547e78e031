// The garage screen: the vehicle models on the stage, browsing, buying,
// upgrading, the statistic bars, free gold and play.
#include "menus/main_menu_manager.h"
#include "menus/orbit_camera.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"
#include "menus/vehicle_menu_manager.h"
#include "menus/vehicle_menu_manager_off_road.h"
#include "platform/render/animator.h"

using namespace menu_widgets;

namespace {

// Two images per statistic: the preview after one more upgrade behind, the
// current value (index 1) in front.
std::vector<engine::Image*> BarPair(engine::GameObject* parent, const std::string& name, float y) {
    Label(parent, name + "Label", name, {-560, y}, {160, 30}, 22);
    // Both bars sit at the same position, so their order matters twice: the braces are evaluated
    // left to right, which creates the preview first, and the vector keeps it at index 0.
    return {Bar(parent, name + "Preview", {-330, y}), Bar(parent, name, {-330, y})};
}

}  // namespace

// The widgets shared by both garages are made first, then offRoad picks which behaviour is added
// to the panel. Exactly one of garage and offRoadGarage is therefore set in the result, and the
// other stays null. The off-road branch returns early, so its upgrade, upgradePrice, cash,
// fullyUpgraded and upgradeLevel handles are null as well and callers must check before using
// them.
GarageScreen BuildGarage(engine::GameObject* canvas, engine::GameObject* stage, MainMenuManager* nav, int vehicles,
                         bool offRoad, const std::vector<std::string>& names) {
    GarageScreen s;
    s.root = Panel(canvas, "VehicleMenu");
    // The vehicle on show by name, above it.
    s.vehicleName = Label(s.root, "VehicleName", "", {0, 300}, {600, 70}, 48);
    s.gold = Label(s.root, "Gold", "0", {520, 320}, {200, 50});
    // The navigator holds one list of gold labels for all screens, and a screen whose label is not
    // added here is not in that list.
    nav->PlayerGoldText.push_back(s.gold);
    // A marker 12 units along x from the stage's origin. The driving-off garage takes it as its
    // target below, while the in-place garage leaves it unused.
    s.exitPoint = stage->CreateChild("ExitPoint");
    s.exitPoint->transform.SetLocalPosition({12, 0, 0});
    for (int i = 1; i <= vehicles; ++i) {
        engine::GameObject* model = stage->CreateChild("Vehicle" + std::to_string(i));
        // Each model starts hidden and with its animator off, so nothing is on show until a model
        // is activated.
        model->AddComponent<engine::Animator>()->SetEnabled(false);
        model->SetActive(false);
        // Object names count from 1 but the list from 0, so "Vehicle1" is models[0], matching the
        // names list.
        s.models.push_back(model);
    }

    s.carLock = Picture(s.root, "CarLock", "ui/lock", {0, 40}, {120, 120})->gameObject();
    // The button and its price share a group, and the behaviour gets the group as its BuyButton,
    // so hiding that hides the price too.
    engine::GameObject* buyGroup = Group(s.root, "Buy", {440, -160}, {300, 140});
    s.buy = MakeButton(buyGroup, "BuyButton", "BUY", {0, 20}, [nav] { nav->openCarUnlockPopup(); });
    s.buyPrice = Label(buyGroup, "BuyPrice", "0", {0, -50}, {260, 40});
    s.back = MakeButton(s.root, "Back", "BACK", {-560, 320}, [nav] { nav->handleBackMenu(); }, {140, 70});
    s.play = MakeButton(s.root, "Play", "PLAY", {440, -290}, [nav] { nav->openGameModesMenu(); });
    // Made without a handler because the garage behaviour does not exist yet; each branch below
    // adds its own listener once it has one.
    s.freeGold = MakeButton(s.root, "FreeGold", "FREE GOLD", {-440, -290}, nullptr);

    if (offRoad) {
        auto* g = s.root->AddComponent<VehicleMenuManagerOffRoad>();
        s.offRoadGarage = g;
        engine::GameObject* camera = stage->CreateChild("GarageCamera");
        s.orbitCamera = camera->AddComponent<OrbitCamera>();
        // Points at the stage's own transform, so the stage must live as long as the camera.
        s.orbitCamera->target = &stage->transform;
        // The camera starts switched off and is handed to the garage behaviour, which holds the
        // pointer needed to enable it.
        s.orbitCamera->SetEnabled(false);
        g->GarageCars = s.models;
        g->garageOrbitCamera = s.orbitCamera;
        g->freeGold = s.freeGold->gameObject();
        g->menuManger = nav;
        g->BuyButton = buyGroup;
        g->carLock = s.carLock;
        g->BuyPrice = s.buyPrice;
        g->VehicleNames = names;
        g->vehicleName = s.vehicleName;
        Label(s.root, "SpeedLabel", "SPEED", {-560, 180}, {160, 30}, 22);
        Label(s.root, "AccelerationLabel", "ACCELERATION", {-560, 130}, {160, 30}, 22);
        Label(s.root, "ControlLabel", "CONTROL", {-560, 80}, {160, 30}, 22);
        // This garage shows one bar and a percentage per statistic, with no preview bar behind it
        // and no nitro row.
        g->SpeedBars = Bar(s.root, "SpeedBar", {-330, 180});
        g->AccBars = Bar(s.root, "AccelerationBar", {-330, 130});
        g->CtrlBars = Bar(s.root, "ControlBar", {-330, 80});
        g->speedPercentage = Label(s.root, "SpeedPercentage", "0 %", {-120, 180}, {120, 30}, 22);
        g->accelerationPercentage = Label(s.root, "AccelerationPercentage", "0 %", {-120, 130}, {120, 30}, 22);
        g->controlPercentage = Label(s.root, "ControlPercentage", "0 %", {-120, 80}, {120, 30}, 22);
        // The handlers capture the behaviour's pointer, so the browse buttons can be made only
        // after AddComponent has returned it.
        s.next = MakeButton(s.root, "Next", ">", {560, 40}, [g] { g->loadNextCar(); }, {100, 100});
        s.previous = MakeButton(s.root, "Previous", "<", {-560, 40}, [g] { g->loadPreviousCar(); }, {100, 100});
        s.freeGold->onClick.AddListener([g] { g->ShowRewardedAdd(); });
        return s;
    }

    auto* g = s.root->AddComponent<VehicleMenuManager>();
    s.garage = g;
    engine::GameObject* upgradeGroup = Group(s.root, "Upgrade", {140, -160}, {300, 140});
    s.upgrade = MakeButton(upgradeGroup, "UpgradeButton", "UPGRADE", {0, 20}, [nav] { nav->openCarUpGradePopup(); });
    s.upgradePrice = Label(upgradeGroup, "UpgradePrice", "0", {0, -50}, {260, 40});
    // The cash balance next to the upgrade price.
    s.cash = Label(s.root, "Cash", "0", {140, -250}, {260, 40});
    // Placed at the same point as the upgrade group, (140, -160), so the two are alternatives for
    // one spot and should not be visible together.
    s.fullyUpgraded = Picture(s.root, "FullyUpgraded", "ui/fully_upgraded", {140, -160}, {260, 80})->gameObject();
    Label(s.fullyUpgraded, "Caption", "FULLY UPGRADED", {0, 0}, {260, 80}, 24);
    g->GarageCars = s.models;
    g->target = s.exitPoint;
    g->menuManger = nav;
    g->BuyButton = buyGroup;
    g->UpgradeButton = upgradeGroup;
    g->FullyUpgradedButton = s.fullyUpgraded;
    g->carLock = s.carLock;
    g->BuyPrice = s.buyPrice;
    g->UpgradePrice = s.upgradePrice;
    g->PlayerCashText = s.cash;
    g->VehicleNames = names;
    g->vehicleName = s.vehicleName;
    // How far the vehicle on show is upgraded, under its name.
    s.upgradeLevel = Label(s.root, "UpgradeLevel", "", {0, 245}, {400, 40}, 26);
    g->upgradeLevelText = s.upgradeLevel;
    // The rows step down by 50 units, from 180 to 30, and each field receives a pair in the order
    // preview, current value.
    g->SpeedBars = BarPair(s.root, "SPEED", 180);
    g->AccBars = BarPair(s.root, "ACCELERATION", 130);
    g->CtrlBars = BarPair(s.root, "CONTROL", 80);
    g->N2oBars = BarPair(s.root, "NITRO", 30);
    s.next = MakeButton(s.root, "Next", ">", {560, 40}, [g] { g->loadNextCar(); }, {100, 100});
    s.previous = MakeButton(s.root, "Previous", "<", {-560, 40}, [g] { g->loadPreviousCar(); }, {100, 100});
    s.freeGold->onClick.AddListener([g] { g->ShowRewardedAdd(); });
    return s;
}
