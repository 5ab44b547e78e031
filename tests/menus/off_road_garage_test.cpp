// The off-road garage: models shown in place, browsing that wraps at the
// number of models with its short lock, the percentage figures, buying, the
// locked selection never left behind, and the orbiting garage camera.
#include "menu_fixture.h"

#include "menus/orbit_camera.h"
#include "menus/vehicle_menu_manager_off_road.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

using namespace menus_test;

namespace {

// Two groups of tests share this class. The garage tests open the menu scene with the off-road
// garage, tap its buttons and compare the record with the models on show. The camera tests skip
// the menus and place an OrbitCamera straight into the engine, then inject touches, wheel steps or
// keys and run frames to let it react.
class OffRoadGarage : public MenuTest {
protected:
    // The model count and the store's vehicles are both taken from the vehicles list during this
    // call, so a test must change that list beforehand.
    void OpenGarage() {
        setup.offRoadGarage = true;
        setup.vehicles = static_cast<int>(vehicles.size());
        EnterMenus();
        Tap(menu.main.play);
    }
    VehicleMenuManagerOffRoad& G() { return *menu.garage.offRoadGarage; }
    // Browsing switches models on and off in place, so a count of 1 proves that the one left
    // behind was hidden.
    int ModelsShown() {
        int n = 0;
        for (engine::GameObject* m : menu.garage.models) n += m->activeSelf();
        return n;
    }
};

TEST_F(OffRoadGarage, LockedSelectionShowsVehicleOneInstead) {
    // The first entry creates the record so that a locked vehicle can be selected in it. The scene
    // builder reads setup again on each load, so the reload brings in the off-road garage.
    EnterMenus();
    Record().CurrentSelectedVehicle = 3;  // locked
    setup.offRoadGarage = true;
    engine::SceneManager::LoadScene("UIScene");
    engine->RunFrames(2);
    Tap(menu.main.play);
    // The record itself is moved to vehicle 1, not just the picture.
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    EXPECT_TRUE(menu.garage.models[0]->activeSelf());
    EXPECT_EQ(ModelsShown(), 1);
    EXPECT_TRUE(menu.garage.orbitCamera->enabled());
    EXPECT_TRUE(Showing(menu.garage.freeGold->gameObject()));
}

TEST_F(OffRoadGarage, BrowsingWrapsAtTheNumberOfModels) {
    // Two more make seven vehicles, so a wrap fixed at the usual five would be caught.
    vehicles.push_back({100, 0, true, 90, 20, 40, 0});
    vehicles.push_back({200, 0, true, 95, 21, 45, 0});
    OpenGarage();
    EXPECT_EQ(G().maxCars, 7);
    Tap(menu.garage.previous);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 7);
    EXPECT_TRUE(menu.garage.models[6]->activeSelf());
    EXPECT_EQ(ModelsShown(), 1);
    EXPECT_NEAR(menu.garage.models[6]->transform.position().y, 0.2f, 1e-5);  // shown 0.2 units higher
    // 0.15 s is inside the 0.2 s lock, so the next tap is ignored. A further 0.1 s makes 0.25 s,
    // and the tap then wraps from 7 to 1. After that, 0.2 s is still inside the 0.25 s lock of
    // next, and 0.3 s is past it.
    engine->RunSeconds(0.15f);
    Tap(menu.garage.next);  // previous locks browsing for 0.2 s
    EXPECT_EQ(Record().CurrentSelectedVehicle, 7);
    engine->RunSeconds(0.1f);
    Tap(menu.garage.next);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    engine->RunSeconds(0.2f);
    Tap(menu.garage.next);  // next locks browsing for 0.25 s
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    engine->RunSeconds(0.1f);
    Tap(menu.garage.next);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 2);
}

TEST_F(OffRoadGarage, PercentagesKeepOrDropTheirFraction) {
    struct Case {
        float speed, acceleration, control;
        const char *speedText, *accText, *ctrlText;
    };
    // Speed is measured against 220, acceleration against 50 and control against 100. In the
    // second case 100 / 220 is 45.45 and is cut to 45, while 22.7 / 50 keeps its fraction as 45.4.
    const Case cases[] = {
        {110, 25, 50, "50 %", "50 %", "50 %"},
        {100, 22.7f, 61.5f, "45 %", "45.4 %", "61.5 %"},
    };
    for (const Case& c : cases) {
        FreshStart();
        vehicles[0].speed = c.speed;
        vehicles[0].acceleration = c.acceleration;
        vehicles[0].control = c.control;
        OpenGarage();
        EXPECT_EQ(G().speedPercentage->text, c.speedText);
        EXPECT_EQ(G().accelerationPercentage->text, c.accText);
        EXPECT_EQ(G().controlPercentage->text, c.ctrlText);
        EXPECT_FLOAT_EQ(G().SpeedBars->fillAmount, c.speed / 220);
    }
}

TEST_F(OffRoadGarage, BuyingAndLeavingWithALockedVehicle) {
    defaultGold = 600;
    OpenGarage();
    Tap(menu.garage.next);
    EXPECT_TRUE(Showing(menu.garage.carLock));
    Tap(menu.garage.buy);
    Settle();
    Tap(menu.carUnlock.confirm);
    // 600 gold less the price of 500 leaves 100. The unlock is then checked in memory, on the lock
    // picture and in the save file.
    EXPECT_EQ(Record().PlayerGold, 100);
    EXPECT_FALSE(Record().CarsList[1].isLocked);
    EXPECT_FALSE(Showing(menu.garage.carLock));
    EXPECT_FALSE(SavedRecord().CarsList[1].isLocked);
    Settle();
    engine->RunSeconds(0.3f);

    Tap(menu.garage.next);  // vehicle 3, locked
    Tap(menu.garage.back);
    Settle();
    // Going back with a locked vehicle on show resets the selection to vehicle 1, so play never
    // starts from one the player does not own.
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    EXPECT_TRUE(menu.garage.models[0]->activeSelf());  // stays on show behind the main menu
    EXPECT_EQ(ModelsShown(), 1);
    EXPECT_FALSE(menu.garage.orbitCamera->enabled());
}

TEST_F(OffRoadGarage, CameraTurnsWithADragAndStaysInsideItsLimits) {
    auto cam = std::make_unique<engine::GameObject>("Camera");
    engine::GameObject* target = engine::CreateGameObject("Target");
    auto* orbit = cam->AddComponent<OrbitCamera>();
    // The target is set while the camera is still outside the scene, so it already has something
    // to orbit on its first frame.
    orbit->target = &target->transform;
    engine::Instantiate(std::move(cam));
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, -20);  // -90 clamped to the yaw limit at once
    EXPECT_NEAR(engine::Vec3::Distance(orbit->transform().position(), target->transform.position()), 1.5f, 1e-4);

    input->InjectTouchDown(0, {600, 300});
    engine->RunFrames(1);
    input->InjectTouchMove(0, {700, 300});  // 100 px to the right
    engine->RunFrames(1);
    EXPECT_GT(orbit->rotationYAxis, -20);
    // Thirty more moves of 100 px carry the finger to x = 3700, far more than needed to reach the
    // limit, so the yaw must stop at exactly 80.
    for (int i = 0; i < 30; ++i) {
        input->InjectTouchMove(0, {700.0f + 100 * (i + 1), 300});
        engine->RunFrames(1);
    }
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, 80);
    input->InjectTouchUp(0, {4000, 300});
    input->InjectMouseWheel({0, 10});
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(orbit->distance, 1);  // zoomed in to the nearest distance
}

TEST_F(OffRoadGarage, AnObstacleBetweenVehicleAndCameraPullsTheCameraIn) {
    // The fixture adds no physics, and the camera needs it here to notice the wall.
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* target = engine::CreateGameObject("Target");
    engine::GameObject* wall = engine::CreateGameObject("Wall");
    wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 10, 10};
    auto* orbit = engine::CreateGameObject("Camera")->AddComponent<OrbitCamera>();
    orbit->target = &target->transform;
    orbit->xMinLimit = -180;  // the camera stays at yaw -90, on the +x side of the vehicle
    orbit->distanceMax = 10;
    orbit->distance = 3;
    engine->RunFrames(2);
    const float free = orbit->distance;
    EXPECT_FLOAT_EQ(free, 3);  // nothing in the way yet: the wall is off the line
    // The wall is 0.2 thick and centred at 1.5, so its near face is at 1.5 - 0.1 = 1.4.
    wall->transform.SetPosition({1.5f, 0, 0});
    orbit->collision = true;
    engine->RunFrames(3);
    // In front of the wall's near face (1.4 from the vehicle), and it stays there.
    EXPECT_NEAR(orbit->distance, 1.4f, 1e-3);
    // Once pulled in, the camera no longer has the wall between it and the vehicle. The extra
    // frames show that it does not spring back to 3 and flicker between the two distances.
    engine->RunFrames(10);
    EXPECT_NEAR(orbit->distance, 1.4f, 1e-3);
    // At yaw -90 the camera lies straight along +x from a target at the origin, so its x equals
    // the distance.
    EXPECT_NEAR(orbit->transform().position().x, 1.4f, 1e-3);
}

TEST_F(OffRoadGarage, RKeyTogglesTheCameraTurningByItself) {
    auto* orbit = engine::CreateGameObject("Camera")->AddComponent<OrbitCamera>();
    engine->RunFrames(1);
    EXPECT_FALSE(orbit->autoRotateOn);
    // Press and release arrive before the same frame, and the press must still count.
    input->InjectKey(engine::KeyCode::R, true);
    input->InjectKey(engine::KeyCode::R, false);
    engine->RunFrames(1);
    EXPECT_TRUE(orbit->autoRotateOn);
    EXPECT_TRUE(orbit->rkeyActive);
    input->InjectKey(engine::KeyCode::LeftShift, true);
    engine->RunFrames(1);
    // Holding shift raises the turning speed to 5, and letting go brings it back to 1.
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 5);
    input->InjectKey(engine::KeyCode::LeftShift, false);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 1);
    EXPECT_TRUE(orbit->autoRotateOn);  // the r key's choice stays
}

}  // namespace
