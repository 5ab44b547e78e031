// The vehicle trial offer's choice of vehicle and its display stage.
#include "run/try_vehicle_controller.h"

#include "platform/runtime/runtime.h"
#include "run_store.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;

namespace {

// Plain pointers into the scene tree, usable only while the engine lives. In both lists index i
// stands for vehicle i + 2.
struct Stage {
    TryVehicleController* trial = nullptr;
    std::vector<GameObject*> offered, gifted;
    GameObject* camera = nullptr;
};

// A results-screen stage offering vehicles 2..5 and gifting vehicles 2..5.
Stage MakeStage() {
    Stage s;
    auto object = std::make_unique<GameObject>("TryVehicle");
    s.trial = object->AddComponent<TryVehicleController>();
    s.camera = object->CreateChild("StageCamera");
    s.trial->Camera = s.camera;
    s.trial->Effects = object->CreateChild("StageEffects");
    for (int id = 2; id <= 5; ++id) {
        // The ID and object lists are matched by index, so each ID must be pushed together with
        // its model.
        s.trial->VehicleIDsList.push_back(id);
        s.offered.push_back(object->CreateChild("Offer" + std::to_string(id)));
        s.trial->VehicleObjectList.push_back(s.offered.back());
        s.trial->UnlockVehicleIDsList.push_back(id);
        s.gifted.push_back(object->CreateChild("Gift" + std::to_string(id)));
        s.trial->UnlockVehicleObjectList.push_back(s.gifted.back());
    }
    // The tree joins the scene only now, with the lists already filled. Moving the owner leaves
    // the objects where they are, so the pointers in the stage stay good.
    engine::Instantiate(std::move(object));
    return s;
}

// Counts each model's own switch, whatever the state of its parents.
int ShownCount(const std::vector<GameObject*>& models) {
    int n = 0;
    for (auto* m : models) n += m->activeSelf();
    return n;
}

TEST(TryVehicleController, CreationHidesTheStage) {
    Engine engine;
    Stage s = MakeStage();
    EXPECT_EQ(TryVehicleController::instance, s.trial);
    // MakeStage switches nothing off, so the hidden camera and models are the work of the
    // controller's own set-up.
    EXPECT_FALSE(s.camera->activeSelf());
    EXPECT_EQ(ShownCount(s.offered) + ShownCount(s.gifted), 0);
}

TEST(TryVehicleController, OfferedOnlyWhileAListedVehicleIsLocked) {
    // Declared before the engine so that it is destroyed after it.
    RunStore store;
    Engine engine;
    store.Create(5);
    Stage s = MakeStage();
    EXPECT_TRUE(s.trial->IsToShowTryVehicle());
    // Index i holds vehicle i + 1, so this unlocks 2 to 5, the whole offer list.
    for (int i = 1; i < 5; ++i) RunStore::Record().CarsList[i].isLocked = false;
    EXPECT_FALSE(s.trial->IsToShowTryVehicle());
}

TEST(TryVehicleController, PicksTheOneLockedVehicle) {
    RunStore store;
    Engine engine;
    store.Create(5);
    Stage s = MakeStage();
    for (int i = 1; i < 5; ++i) RunStore::Record().CarsList[i].isLocked = i == 3;  // only vehicle 4
    int picked4 = 0;
    for (int run = 0; run < 50; ++run) {
        // A fixed seed per pass makes the picks repeatable.
        engine::Random::InitState(run);
        // Clears the previous pass's pick, so the count below sees only the new one.
        for (auto* m : s.offered) m->SetActive(false);
        s.trial->SetVehicles();
        picked4 += TryVehicleController::SelectedVehicle == 4;
        // Holds on a miss too: some listed model is shown, and it matches the selected ID. At
        // about 1.8% misses, 50 passes expect roughly one, well within the five allowed.
        EXPECT_EQ(ShownCount(s.offered), 1);
        EXPECT_TRUE(s.offered[TryVehicleController::SelectedVehicle - 2]->activeSelf());
    }
    // 14 misses in a row at 3/4 each happen about 1.8% of the time.
    EXPECT_GE(picked4, 45);
    EXPECT_TRUE(s.camera->activeSelf());
}

TEST(TryVehicleController, GiftEntryIsShownAndSelected) {
    Engine engine;
    Stage s = MakeStage();
    // An offer left on beforehand, to show that choosing a gift clears the offered models as well.
    s.offered[0]->SetActive(true);
    // The argument is an index into the gift lists, not a vehicle ID: entry 2 is vehicle 4.
    s.trial->SetVehicles(2);
    EXPECT_EQ(TryVehicleController::SelectedVehicle, 4);
    EXPECT_TRUE(s.gifted[2]->activeSelf());
    EXPECT_EQ(ShownCount(s.gifted) + ShownCount(s.offered), 1);
    s.trial->SetVehicles(9);  // no such entry: the stage stays empty
    EXPECT_EQ(ShownCount(s.gifted) + ShownCount(s.offered), 0);
    // An index past the four entries hides the models but keeps the earlier selection.
    EXPECT_EQ(TryVehicleController::SelectedVehicle, 4);
}

}  // namespace
