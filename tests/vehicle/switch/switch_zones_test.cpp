// The two kinds of vehicle switch zone: the random zone's different vehicle
// and sky, the fixed zone's hand-over to a placed vehicle, and that neither
// reacts to an opponent.
#include "switch_scene.h"

#include "platform/render/render_settings.h"
#include "vehicle/switch/fixed_switch_zone.h"
#include "vehicle/switch/player_follow_target.h"
#include "vehicle/switch/random_switch_zone.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// Drives cars through a random zone (Vehicleswitcher) and a fixed zone (VehicleSwitcher), whose
// class names differ only in the case of one letter. Tests build a SwitchScene, whose constructor
// already runs the frame that spawns the player, then add a zone at z = 20 and let Drive step a
// car across it. The outcome is read back from the manager, the camera, the controls and the
// record. RandomZone places its marker away from the course and turned 90 degrees, so a vehicle
// left where the old one stood fails the position and rotation checks.
Vehicleswitcher* RandomZone(SwitchScene& s, Transform*& marker) {
    GameObject* zone = s.Zone("RandomSwitchZone");
    auto* switcher = zone->AddComponent<Vehicleswitcher>();
    GameObject* m = CreateGameObject("SwitchMarker");
    m->transform.SetPosition({50, 1, 40});
    m->transform.SetEulerAngles({0, 90, 0});
    marker = &m->transform;
    switcher->Target = marker;
    return switcher;
}

TEST(Vehicleswitcher, GivesADifferentVehicleAtTheMarkerAndADifferentSkyEveryTime) {
    std::set<int> vehiclesSeen, skiesSeen;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Seeds 1 to 24 start from each of the twelve pairs of vehicle and sky twice; seed 5, for
        // example, starts with Car2 under sky 2.
        const int before = 1 + int(seed % 4);
        SwitchScene s(3, 4, before);
        // Set after the scene is built, because the SwitchScene constructor puts the sky back to
        // 0.
        MConstants::CurrentEnvSkyID = int(seed % 3);
        const int skyBefore = MConstants::CurrentEnvSkyID;
        Transform* marker = nullptr;
        Vehicleswitcher* zone = RandomZone(s, marker);
        // A weak handle reads empty once the zone has destroyed the car, which the plain pointer
        // in s.player could not tell.
        Weak<GameObject> oldCar(s.player);

        s.Drive(*s.player, {0, 1, 25});

        // A different sky, shown.
        EXPECT_NE(MConstants::CurrentEnvSkyID, skyBefore);
        // These two assertions stop the test before a bad sky number is used as an index into
        // Skyboxes.
        ASSERT_GE(MConstants::CurrentEnvSkyID, 0);
        ASSERT_LT(MConstants::CurrentEnvSkyID, 3);
        EXPECT_EQ(RenderSettings::Current()->skybox, s.levels->Skyboxes[size_t(MConstants::CurrentEnvSkyID)]);
        skiesSeen.insert(MConstants::CurrentEnvSkyID);

        // A different vehicle at rest at the marker, lent for this run: the
        // record keeps the player's own choice.
        const int after = s.manager->selectedCarIndex + 1;
        // The manager's index counts from 0 and the record from 1, hence the + 1 above: index 2 is
        // Car3 and compares with record value 3.
        EXPECT_NE(after, before);
        EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, before);
        vehiclesSeen.insert(after);
        EXPECT_FALSE(oldCar);
        GameObject* car = s.manager->PlayerVehicle;
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name, "Car" + std::to_string(after));
        EXPECT_EQ(car->transform.position(), marker->position());
        EXPECT_LT(Quat::Angle(car->transform.rotation(), marker->rotation()), 0.1f);
        EXPECT_TRUE(car->GetComponent<VehicleController>()->canControl);
        EXPECT_EQ(s.chase->playerCar(), &car->transform);
        EXPECT_TRUE(s.Controls(car));
        // The opponent is not the player's: it stays.
        EXPECT_TRUE(s.opponent->activeInHierarchy());
        // Once per run.
        EXPECT_FALSE(zone->gameObject()->activeSelf());
    }
    // Checked over all seeds together, so a draw that always picks, say, the next vehicle or sky
    // would pass too; what fails is one that never reaches some of them.
    EXPECT_EQ(vehiclesSeen.size(), 4u);
    EXPECT_EQ(skiesSeen.size(), 3u);
}

TEST(Vehicleswitcher, TheLentVehicleIsNotTheGaragesChoiceAfterTheNextSave) {
    Random::InitState(4);
    SwitchScene s(3, 4, 1);
    Transform* marker = nullptr;
    RandomZone(s, marker);
    s.Drive(*s.player, {0, 1, 25});
    // Record value 1 is index 0, so any other index proves a switch; without one, the saved value
    // below would be 1 anyway and prove nothing.
    ASSERT_NE(s.manager->selectedCarIndex, 0) << "the zone did not switch";
    PlayerDataController::Instance->Save();
    auto saved = s.store.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->CurrentSelectedVehicle, 1);
}

// A second zone in the same run draws against the vehicle lent by the first.
TEST(Vehicleswitcher, ASecondZoneSwitchesAwayFromTheLentVehicle) {
    // With two vehicles the draws have one right answer each: index 1 from the first zone, then
    // index 0 from the second. A second zone that compared with the record, still at 1, would hand
    // out Car2 again.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        SwitchScene s(3, 2, 1);
        Transform* marker = nullptr;
        RandomZone(s, marker);
        s.Drive(*s.player, {0, 1, 25});
        ASSERT_EQ(s.manager->selectedCarIndex, 1);
        RandomZone(s, marker);
        // The lent car starts at the marker, (50, 1, 40), and heads back, crossing z = 20 at x =
        // 10.
        s.Drive(*s.manager->PlayerVehicle, {0, 1, 15});
        EXPECT_EQ(s.manager->selectedCarIndex, 0) << "the second zone handed out the vehicle already driven";
        EXPECT_EQ(s.manager->PlayerVehicle->name, "Car1");
    }
}

TEST(Vehicleswitcher, WithOneSkyAndOneVehicleKeepsThemInsteadOfDrawingForever) {
    test_support::LogCapture log;
    SwitchScene s(1, 1, 1);
    Transform* marker = nullptr;
    Vehicleswitcher* zone = RandomZone(s, marker);
    GameObject* car = s.player;
    s.Drive(*car, {0, 1, 25});
    EXPECT_EQ(s.manager->PlayerVehicle, car);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, 0);
    EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, 1);
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    // One message is expected for the sky and one for the vehicle, neither of which has an
    // alternative to draw.
    EXPECT_EQ(log.CountContaining("Vehicleswitcher"), 2);
}

TEST(VehicleSwitcher, HandsControlToThePlacedVehicleWithAFlash) {
    SwitchScene s(3, 4, 2);
    GameObject* placed = Instantiate(BuildTestCar("PlacedTruck"));
    placed->transform.SetPosition({-30, 1, 60});
    placed->GetComponent<VehicleController>()->canControl = false;
    placed->SetActive(false);
    GameObject* followerObject = CreateGameObject("PlayerFollower");
    auto* follower = followerObject->AddComponent<PlayerFollowTarget>();
    follower->SetEnabled(false);
    s.manager->PlayerFollower = follower;
    GameObject* zone = s.Zone("FixedSwitchZone");
    zone->AddComponent<VehicleSwitcher>()->currentCarController = placed->GetComponent<VehicleController>();
    s.controls->GetVehicles();
    // The counter goes up whenever the curtain is enabled, scene start-up included, so only the
    // difference from here counts.
    const int flashes = s.curtain->plays;
    GameObject* old = s.player;

    // The old car is switched off but not destroyed, so Drive's weak handle stays set and it is
    // moved all the way to z = 25.
    s.Drive(*old, {0, 1, 25});

    EXPECT_EQ(s.manager->PlayerVehicle, placed);
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_TRUE(placed->GetComponent<VehicleController>()->canControl);
    EXPECT_EQ(s.chase->playerCar(), &placed->transform);
    // The old vehicle stays behind, switched off.
    EXPECT_TRUE(old->alive());
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(follower->enabled());
    EXPECT_EQ(follower->target, &placed->transform);
    s.engine->RunFrames(1);
    EXPECT_EQ(followerObject->transform.position(), placed->transform.position());
    EXPECT_EQ(s.curtain->plays, flashes + 1);
    EXPECT_TRUE(s.curtain->gameObject()->activeSelf());
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(s.opponent->activeSelf());
    // The sky and the record are left as they were.
    EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, 2);
}

// The opponent keeps to x = 30 and covers the same 25 metres along z as the player does in the
// other tests, so it passes through the zone in both passes.
TEST(SwitchZones, AnOpponentDrivingThroughTriggersNeither) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        SwitchScene s(3, 4, 1);
        GameObject* zone = nullptr;
        Transform* marker = nullptr;
        GameObject* placed = Instantiate(BuildTestCar("PlacedTruck"));
        placed->GetComponent<VehicleController>()->canControl = false;
        if (fixed) {
            zone = s.Zone("FixedSwitchZone");
            zone->AddComponent<VehicleSwitcher>()->currentCarController = placed->GetComponent<VehicleController>();
        } else {
            zone = RandomZone(s, marker)->gameObject();
        }
        s.Drive(*s.opponent, {30, 1, 25});
        EXPECT_TRUE(zone->activeSelf());
        EXPECT_EQ(s.manager->PlayerVehicle, s.player);
        EXPECT_TRUE(s.player->activeSelf());
        EXPECT_EQ(RunStore::Record().CurrentSelectedVehicle, 1);
        EXPECT_EQ(MConstants::CurrentEnvSkyID, 0);
    }
}

}  // namespace
